#include "view/pagecanvas.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace {

bool Drawable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= TPageCanvas::kMaxCoord;
}

int Trunc(double v)
{
    return static_cast<int>(v);
}

wxFont MakeFont(const TPageFont& font)
{
    wxFontInfo info = font.pointSize > 0 ? wxFontInfo(font.pointSize) : wxFontInfo();
    info.Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Bold(font.bold);
    return wxFont(info);
}

} // namespace

void TPageCanvas::SetPen(const TPagePen& pen)
{
    m_penWidth = std::max(1, pen.width);
    DoSetPen(pen);
}

void TPageCanvas::SetFont(const TPageFont& font)
{
    DoSetFont(font);
}

void TPageCanvas::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!Drawable(x1) || !Drawable(y1) || !Drawable(x2) || !Drawable(y2))
        return;
    const int ix1 = Trunc(x1), iy1 = Trunc(y1), ix2 = Trunc(x2), iy2 = Trunc(y2);
    const int half = (m_penWidth + 1) / 2;
    AddBounds(std::min(ix1, ix2) - half, std::min(iy1, iy2) - half, std::max(ix1, ix2) + half,
              std::max(iy1, iy2) + half);
    DoDrawLine(ix1, iy1, ix2, iy2);
}

void TPageCanvas::DrawLines(const std::vector<double>& x, const std::vector<double>& y)
{
    const size_t count = std::min(x.size(), y.size());
    std::vector<wxPoint> run;
    run.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (Drawable(x[i]) && Drawable(y[i]))
            run.emplace_back(Trunc(x[i]), Trunc(y[i]));
        else
            FlushLines(run);
    }
    FlushLines(run);
}

void TPageCanvas::FlushLines(std::vector<wxPoint>& run)
{
    if (run.size() >= 2) {
        const int half = (m_penWidth + 1) / 2;
        for (const wxPoint& p : run)
            AddBounds(p.x - half, p.y - half, p.x + half, p.y + half);
        DoDrawLines(run);
    }
    run.clear();
}

void TPageCanvas::DrawText(const wxString& text, double x, double y)
{
    if (!Drawable(x) || !Drawable(y))
        return;
    const int ix = Trunc(x), iy = Trunc(y);
    const wxSize extent = MeasuresDrawnText() ? DoGetTextExtent(text, nullptr) : wxSize(0, 0);
    AddBounds(ix, iy, ix + extent.x, iy + extent.y);
    DoDrawText(text, ix, iy);
}

void TPageCanvas::DrawEllipse(double x, double y, double width, double height)
{
    if (!Drawable(x) || !Drawable(y) || !Drawable(width) || !Drawable(height))
        return;
    const int ix = Trunc(x), iy = Trunc(y), iw = Trunc(width), ih = Trunc(height);
    AddBounds(ix, iy, ix + iw, iy + ih);
    DoDrawEllipse(ix, iy, iw, ih);
}

void TPageCanvas::DrawRectangle(double x, double y, double width, double height)
{
    if (!Drawable(x) || !Drawable(y) || !Drawable(width) || !Drawable(height))
        return;
    const int ix = Trunc(x), iy = Trunc(y), iw = Trunc(width), ih = Trunc(height);
    AddBounds(ix, iy, ix + iw, iy + ih);
    DoDrawRectangle(ix, iy, iw, ih);
}

wxRect TPageCanvas::GetBounds() const
{
    if (!m_hasBounds)
        return wxRect();
    return wxRect(wxPoint(m_minX, m_minY), wxPoint(m_maxX, m_maxY));
}

void TPageCanvas::AddBounds(int x1, int y1, int x2, int y2)
{
    if (!m_hasBounds) {
        m_hasBounds = true;
        m_minX = x1;
        m_minY = y1;
        m_maxX = x2;
        m_maxY = y2;
        return;
    }
    m_minX = std::min(m_minX, x1);
    m_minY = std::min(m_minY, y1);
    m_maxX = std::max(m_maxX, x2);
    m_maxY = std::max(m_maxY, y2);
}

TDCPageCanvas::TDCPageCanvas(wxDC& dc) : m_dc(dc)
{
    // Circles and boxes are filled white and texts black on every device,
    // whatever colours a themed window would hand its paint context.
    m_dc.SetBrush(*wxWHITE_BRUSH);
    m_dc.SetTextForeground(*wxBLACK);
    if (!m_dc.GetFont().IsOk())
        m_dc.SetFont(*wxNORMAL_FONT);
    m_dc.ResetBoundingBox();
}

wxRect TDCPageCanvas::GetBounds() const
{
    if (!HasBounds())
        return wxRect();
    // The device's own box holds the texts' extents.
    const wxRect own = TPageCanvas::GetBounds();
    return own.Union(wxRect(wxPoint(m_dc.MinX(), m_dc.MinY()), wxPoint(m_dc.MaxX(), m_dc.MaxY())));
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
        if (f.first.pointSize == font.pointSize && f.first.bold == font.bold)
            return f.second;
    m_fonts.emplace_back(font, MakeFont(font));
    return m_fonts.back().second;
}

void TDCPageCanvas::DoSetFont(const TPageFont& font)
{
    m_dc.SetFont(Font(font));
}

void TDCPageCanvas::DoDrawLine(int x1, int y1, int x2, int y2)
{
    m_dc.DrawLine(x1, y1, x2, y2);
}

void TDCPageCanvas::DoDrawLines(const std::vector<wxPoint>& points)
{
    m_dc.DrawLines(static_cast<int>(points.size()), points.data());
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

wxSize TDCPageCanvas::DoGetTextExtent(const wxString& text, const TPageFont* font)
{
    if (!font)
        return m_dc.GetTextExtent(text);
    const wxFont f = Font(*font);
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(text, &w, &h, nullptr, nullptr, &f);
    return wxSize(w, h);
}

TPageOp TRecordingPageCanvas::Op(TPageOp::Kind kind, int x1, int y1, int x2, int y2) const
{
    TPageOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.pen = m_pen;
    op.font = m_font;
    op.fontSet = m_fontSet;
    return op;
}

void TRecordingPageCanvas::DoClear()
{
    m_ops.push_back(Op(TPageOp::Clear, 0, 0, 0, 0));
}

void TRecordingPageCanvas::DoSetFont(const TPageFont& font)
{
    m_font = font;
    m_fontSet = true;
    if (m_measureDc)
        m_measureDc->SetFont(MakeFont(font));
}

void TRecordingPageCanvas::DoDrawLine(int x1, int y1, int x2, int y2)
{
    m_ops.push_back(Op(TPageOp::Line, x1, y1, x2, y2));
}

void TRecordingPageCanvas::DoDrawLines(const std::vector<wxPoint>& points)
{
    TPageOp op = Op(TPageOp::Lines, points.front().x, points.front().y, points.back().x,
                    points.back().y);
    op.points = points;
    m_ops.push_back(op);
}

void TRecordingPageCanvas::DoDrawText(const wxString& text, int x, int y)
{
    TPageOp op = Op(TPageOp::Text, x, y, 0, 0);
    op.text = text;
    m_ops.push_back(op);
}

void TRecordingPageCanvas::DoDrawEllipse(int x, int y, int width, int height)
{
    m_ops.push_back(Op(TPageOp::Ellipse, x, y, width, height));
}

void TRecordingPageCanvas::DoDrawRectangle(int x, int y, int width, int height)
{
    m_ops.push_back(Op(TPageOp::Rectangle, x, y, width, height));
}

wxSize TRecordingPageCanvas::DoGetTextExtent(const wxString& text, const TPageFont* font)
{
    if (m_measureDc) {
        if (!font)
            return m_measureDc->GetTextExtent(text);
        const wxFont f = MakeFont(*font);
        wxCoord w = 0, h = 0;
        m_measureDc->GetTextExtent(text, &w, &h, nullptr, nullptr, &f);
        return wxSize(w, h);
    }
    const TPageFont* in = font ? font : (m_fontSet ? &m_font : nullptr);
    const long long size = in && in->pointSize > 0 ? in->pointSize : 10;
    const long long chars = static_cast<long long>(text.length());
    const long long width = std::min<long long>(chars * size * m_charWidth / 10, 1000000);
    return wxSize(static_cast<int>(width), static_cast<int>(size * 17 / 10));
}
