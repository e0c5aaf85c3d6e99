// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_VIEW_DCPAGECANVAS_H
#define TKV_VIEW_DCPAGECANVAS_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"
#include "page/pagepainter.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <utility>
#include <vector>

class TComponent;
class wxDC;

// The page canvas on a device context: screen, memory bitmap, printer or
// SVG file.
class TDCPageCanvas : public TPageCanvas
{
public:
    explicit TDCPageCanvas(wxDC& dc);

    TPageRect GetBounds() const override;

    // The font the page means by a TPageFont.
    static wxFont MakeFont(const TPageFont& font);

protected:
    void DoClear() override;
    void DoSetPen(const TPagePen& pen) override;
    void DoSetFont(const TPageFont& font) override;
    void DoDrawLine(int x1, int y1, int x2, int y2) override;
    void DoDrawLines(const std::vector<TPagePoint>& points) override;
    void DoDrawText(const wxString& text, int x, int y) override;
    void DoDrawEllipse(int x, int y, int width, int height) override;
    void DoDrawRectangle(int x, int y, int width, int height) override;
    TPageSize DoGetTextExtent(const wxString& text, const TPageFont* font) override;
    bool MeasuresDrawnText() const override { return false; }

private:
    wxFont Font(const TPageFont& font);

    wxDC& m_dc;
    // The few fonts of one paint, made once each.
    std::vector<std::pair<TPageFont, wxFont>> m_fonts;
};

// Lays the page out for a screen of the given size and draws it on dc.
void DrawPage(wxDC& dc, const TComponent& component, const TResults& results, const wxSize& screen,
              TPageGeometry* geometry, TPageKind kind = TPageKind::Graphical);
// The same, computing the results itself.
void DrawPage(wxDC& dc, const TComponent& component, const wxSize& screen, TPageGeometry* geometry,
              TPageKind kind = TPageKind::Graphical);

inline TPageSize ToPageSize(const wxSize& size)
{
    return TPageSize{size.x, size.y};
}

inline wxSize ToWxSize(const TPageSize& size)
{
    return wxSize(size.width, size.height);
}

inline wxRect ToWxRect(const TPageRect& rect)
{
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

// Lays the page out and measures it on dc, texts in the device's fonts,
// without drawing anything; dc keeps its font.
void MeasurePage(wxDC& dc, const TComponent& component, const wxSize& screen,
                 TPageGeometry* geometry, TPageKind kind = TPageKind::Graphical);

// The page on any canvas, for a screen size as the window library gives it.
void DrawPage(TPageCanvas& canvas, const TComponent& component, const wxSize& screen,
              TPageGeometry* geometry);

#endif
