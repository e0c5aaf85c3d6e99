// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/dcpagecanvas.h"

#include "page/pagepainter.h"

#include <wx/dc.h>
#include <wx/pen.h>

wxFont TDCPageCanvas::MakeFont(const TPageFont& font)
{
    wxFontInfo info = font.pointSize > 0 ? wxFontInfo(font.pointSize) : wxFontInfo();
    info.Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold(font.bold);
    return wxFont(info);
}

TDCPageCanvas::TDCPageCanvas(wxDC& dc)
    : m_dc(dc)
{
    // Circles and boxes are filled white and texts black on every device,
    // whatever colours a themed window would hand its paint context.
    m_dc.SetBrush(*wxWHITE_BRUSH);
    m_dc.SetTextForeground(*wxBLACK);
    if (!m_dc.GetFont().IsOk())
        m_dc.SetFont(*wxNORMAL_FONT);
    m_dc.ResetBoundingBox();
}

TPageRect TDCPageCanvas::GetBounds() const
{
    if (!HasBounds())
        return TPageRect();
    // The device's own box holds the texts' extents.
    return TPageCanvas::GetBounds().Union(
        TPageRect::FromCorners(m_dc.MinX(), m_dc.MinY(), m_dc.MaxX(), m_dc.MaxY()));
}

void TDCPageCanvas::DoClear()
{
    m_dc.Clear();
}

void TDCPageCanvas::DoSetPen(const TPagePen& pen)
{
    m_dc.SetPen(wxPen(wxColour(pen.red, pen.green, pen.blue), pen.width,
                      pen.dashed ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID));
}

wxFont TDCPageCanvas::Font(const TPageFont& font)
{
    for (const auto& f : m_fonts)
        if (f.first == font)
            return f.second;
    m_fonts.emplace_back(font, MakeFont(font));
    return m_fonts.back().second;
}

void TDCPageCanvas::DoSetFont(const TPageFont& font)
{
    m_dc.SetFont(Font(font));
    m_dc.SetTextForeground(wxColour(font.red, font.green, font.blue));
}

void TDCPageCanvas::DoDrawLine(int x1, int y1, int x2, int y2)
{
    m_dc.DrawLine(x1, y1, x2, y2);
}

void TDCPageCanvas::DoDrawLines(const std::vector<TPagePoint>& points)
{
    std::vector<wxPoint> wx;
    wx.reserve(points.size());
    for (const TPagePoint& p : points)
        wx.emplace_back(p.x, p.y);
    m_dc.DrawLines(static_cast<int>(wx.size()), wx.data());
}

void TDCPageCanvas::DoDrawText(const wxString& text, int x, int y)
{
    m_dc.DrawText(text, x, y);
}

void TDCPageCanvas::DoDrawEllipse(int x, int y, int width, int height)
{
    m_dc.DrawEllipse(x, y, width, height);
}

void TDCPageCanvas::DoDrawRectangle(int x, int y, int width, int height)
{
    m_dc.DrawRectangle(x, y, width, height);
}

TPageSize TDCPageCanvas::DoGetTextExtent(const wxString& text, const TPageFont* font)
{
    wxCoord w = 0, h = 0;
    if (!font) {
        m_dc.GetTextExtent(text, &w, &h);
    } else {
        const wxFont f = Font(*font);
        m_dc.GetTextExtent(text, &w, &h, nullptr, nullptr, &f);
    }
    return TPageSize{w, h};
}

void DrawPage(wxDC& dc, const TComponent& component, const TResults& results, const wxSize& screen,
              TPageGeometry* geometry, TPageKind kind)
{
    TDCPageCanvas canvas(dc);
    DrawPage(canvas, component, results, ToPageSize(screen), geometry, kind);
}

void DrawPage(wxDC& dc, const TComponent& component, const wxSize& screen, TPageGeometry* geometry,
              TPageKind kind)
{
    TDCPageCanvas canvas(dc);
    DrawPage(canvas, component, ToPageSize(screen), geometry, kind);
}

void DrawPage(TPageCanvas& canvas, const TComponent& component, const wxSize& screen,
              TPageGeometry* geometry)
{
    DrawPage(canvas, component, ToPageSize(screen), geometry);
}

void MeasurePage(wxDC& dc, const TComponent& component, const wxSize& screen,
                 TPageGeometry* geometry, TPageKind kind)
{
    // Texts drawn before the page's first font use the device's own.
    const wxFont initialFont = dc.GetFont();
    {
        TDCPageCanvas measuring(dc);
        TRecordingPageCanvas canvas(&measuring);
        DrawPage(canvas, component, ToPageSize(screen), geometry, kind);
    }
    if (initialFont.IsOk())
        dc.SetFont(initialFont);
}
