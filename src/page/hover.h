// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_HOVER_H
#define TKV_PAGE_HOVER_H

#include "page/pagegeometry.h"

#include <wx/string.h>

class TComponent;
struct TGraphicalResult;

// Answers a mouse position (page coordinates, scrolling removed) against the
// hit regions of the last paint. The first region that strictly contains
// (x, y) wins; on a hit *text gets the tip text and *width the tip's line
// length. Regions exist only for what the last paint drew, and only when the
// picture matches the component's layer count.
bool FindHoverTip(const TPageGeometry& geometry, const TComponent& component,
                  const TGraphicalResult& result, int x, int y, wxString* text, int* width);

// True when the condensation points of the polyline (points 1..lastPoint-1,
// positions in samples on the layer axis) lie in one plane, false when they
// span a zone.
bool IsCondensationInPlane(const int* pointSamples, int lastPoint);

// "Wasserausfall in einem Punkt" or "Wasserausfall in einem Bereich" for a
// result of the graphical method.
const char* CondensationKindText(const TGraphicalResult& result);

enum class THoverAction
{
    Keep,  // leave the tip as it is
    Open,  // open a tip with the given text and width
    Close, // close the open tip, if it still exists
};

// What the view does with its tip window when the mouse moves. Knows no
// window: the view creates or destroys the tip as told.
class THoverState
{
public:
    // geometry is null until the first paint; component and result are null
    // without a document. On Open, *text and *width describe the tip.
    THoverAction Move(int x, int y, const TPageGeometry* geometry, const TComponent* component,
                      const TGraphicalResult* result, wxString* text, int* width);

    // The mouse left the page's window: it is in no region any more.
    THoverAction Leave();

    int GetMouseX() const { return m_mouseX; }
    int GetMouseY() const { return m_mouseY; }
    // A region is active: stays true while the mouse stays in regions, even
    // when the tip window closed itself meanwhile.
    bool IsTipShown() const { return m_tipShown; }

private:
    int m_mouseX = 0;
    int m_mouseY = 0;
    bool m_tipShown = false;
};

#endif
