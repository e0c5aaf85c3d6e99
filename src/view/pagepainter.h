#ifndef TKV_VIEW_PAGEPAINTER_H
#define TKV_VIEW_PAGEPAINTER_H

#include "view/pagegeometry.h"

#include <wx/gdicmn.h>

class TComponent;
class TPageCanvas;
class wxDC;

// Lays the page out for a screen of the given size and draws it on dc: both
// diagrams, their tables and the layer table. Nothing is drawn for a
// component that is not valid or has no layers. Fills *geometry with the
// coordinates of what was drawn.
void DrawPage(wxDC& dc, const TComponent& component, const wxSize& screen,
              TPageGeometry* geometry);

// The same page on any canvas (a recording one in the tests).
void DrawPage(TPageCanvas& canvas, const TComponent& component, const wxSize& screen,
              TPageGeometry* geometry);

// Size a scroll area or an image needs to hold the page last drawn into
// geometry: its right- and bottom-most drawn point plus a margin. 0 x 0 when
// nothing was drawn.
wxSize PageExtent(const TPageGeometry& geometry);

// Everything drawn, with the margin on every side. Some texts stand above
// the top of the page (the titles on screens under 1143 units high); an image
// of the whole page starts at this rectangle's top-left corner.
wxRect PageBounds(const TPageGeometry& geometry);

#endif
