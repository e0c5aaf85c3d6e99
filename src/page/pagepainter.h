// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_PAGEPAINTER_H
#define TKV_PAGE_PAGEPAINTER_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

class TComponent;

// Lays the page out for a screen of the given size and draws it on the
// canvas: both diagrams, their tables and the layer table. A component that
// cannot be computed (CheckComponent) gets the list of its faults instead.
// Nothing is drawn for a component that is not valid or has no layers.
// Fills *geometry with the coordinates of what was drawn.
void DrawPage(TPageCanvas& canvas, const TComponent& component, const TPageSize& screen,
              TPageGeometry* geometry);

// Size a scroll area or an image needs to hold the page last drawn into
// geometry: its right- and bottom-most drawn point plus a margin. 0 x 0 when
// nothing was drawn.
// What a page shows: the graphical method with its tables (the default) or
// the Glaser diagram of the moisture proof over sd.
enum class TPageKind
{
    Graphical,
    Glaser
};

// DrawPage for the chosen kind.
void DrawPage(TPageCanvas& canvas, const TComponent& component, const TPageSize& screen,
              TPageGeometry* geometry, TPageKind kind);

TPageSize PageExtent(const TPageGeometry& geometry);

// Everything drawn, with the margin on every side. Some texts stand above
// the top of the page (the titles on screens under 1143 units high); an image
// of the whole page starts at this rectangle's top-left corner.
TPageRect PageBounds(const TPageGeometry& geometry);

#endif
