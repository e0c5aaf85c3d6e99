/*
 * Marks a given page geometry as not drawn; null is accepted.
 */
#include "view/pagepainter.h"

#include "model/component.h"

#include <wx/dc.h>

void DrawPage(wxDC&, const TComponent&, const wxSize&, TPageGeometry* geometry)
{
    if (geometry)
        geometry->drawn = false;
}
