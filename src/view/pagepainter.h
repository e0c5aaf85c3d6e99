#ifndef TKV_VIEW_PAGEPAINTER_H
#define TKV_VIEW_PAGEPAINTER_H

#include "view/pagegeometry.h"

#include <wx/gdicmn.h>

class TComponent;
class wxDC;

// Lays the page out for a screen of the given size and draws it on dc: both
// diagrams, their tables and the layer table. Nothing is drawn for a
// component that is not valid or has no layers. Fills *geometry with the
// coordinates of what was drawn.
void DrawPage(wxDC& dc, const TComponent& component, const wxSize& screen,
              TPageGeometry* geometry);

#endif
