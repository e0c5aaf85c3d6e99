// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairo/cairopagecanvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace {

// wxGTK's default face and size when the desktop sets none ("Sans 10").
constexpr const char* kDefaultFamily = "Sans";
constexpr int kDefaultPointSize = 10;

// wx's cairo pens: a short dash is 9 units on, 6 off, whatever the width.
const double kShortDash[] = {9.0, 6.0};

} // namespace

std::string PangoFontName(const TPageFont& font)
{
    std::string name = kDefaultFamily;
    if (font.bold)
        name += " Bold";
    name += " " + std::to_string(font.pointSize > 0 ? font.pointSize : kDefaultPointSize);
    return name;
}

TCairoPageCanvas::TCairoPageCanvas(cairo_t* cr)
    : m_cr(cr)
{
    // An image surface hints font metrics to whole pixels, as the window
    // does; vector surfaces would not, so all texts are laid out here.
    m_measureSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    m_measureCr = cairo_create(m_measureSurface);
    m_layout = pango_cairo_create_layout(m_measureCr);
    pango_cairo_context_set_resolution(pango_layout_get_context(m_layout), kPageDpi);
    pango_layout_context_changed(m_layout);

    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    DoSetPen(m_pen);
}

TCairoPageCanvas::~TCairoPageCanvas()
{
    for (auto& f : m_fonts)
        pango_font_description_free(f.second);
    g_object_unref(m_layout);
    cairo_destroy(m_measureCr);
    cairo_surface_destroy(m_measureSurface);
}

const PangoFontDescription* TCairoPageCanvas::Description(const TPageFont& font)
{
    for (const auto& f : m_fonts)
        if (f.first == font)
            return f.second;
    m_fonts.emplace_back(font, pango_font_description_from_string(PangoFontName(font).c_str()));
    return m_fonts.back().second;
}

TPageSize TCairoPageCanvas::Layout(const wxString& text, const TPageFont& font)
{
    pango_layout_set_font_description(m_layout, Description(font));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.length()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(m_layout, &width, &height);
    return TPageSize{width, height};
}

double TCairoPageCanvas::Offset() const
{
    return std::max(1, m_pen.width) % 2 == 1 ? 0.5 : 0.0;
}

void TCairoPageCanvas::Stroke()
{
    cairo_set_source_rgb(m_cr, m_pen.red / 255.0, m_pen.green / 255.0, m_pen.blue / 255.0);
    cairo_stroke(m_cr);
}

void TCairoPageCanvas::DoClear()
{
    // White under everything the clip lets through, whatever the transform.
    cairo_save(m_cr);
    cairo_set_source_rgb(m_cr, 1.0, 1.0, 1.0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void TCairoPageCanvas::DoSetPen(const TPagePen& pen)
{
    m_pen = pen;
    cairo_set_line_width(m_cr, std::max(1, pen.width));
    if (pen.dashed)
        cairo_set_dash(m_cr, kShortDash, 2, 0.0);
    else
        cairo_set_dash(m_cr, nullptr, 0, 0.0);
}

void TCairoPageCanvas::DoSetFont(const TPageFont& font)
{
    m_font = font;
}

void TCairoPageCanvas::DoDrawLine(int x1, int y1, int x2, int y2)
{
    const double o = Offset();
    cairo_move_to(m_cr, x1 + o, y1 + o);
    cairo_line_to(m_cr, x2 + o, y2 + o);
    Stroke();
}

void TCairoPageCanvas::DoDrawLines(const std::vector<TPagePoint>& points)
{
    const double o = Offset();
    cairo_move_to(m_cr, points.front().x + o, points.front().y + o);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(m_cr, points[i].x + o, points[i].y + o);
    Stroke();
}

void TCairoPageCanvas::DoDrawText(const wxString& text, int x, int y)
{
    // wx draws nothing for an empty text but measures it a line high.
    if (text.empty())
        return;
    const TPageSize extent = Layout(text, m_font);
    const int baseline = pango_layout_get_baseline(m_layout) / PANGO_SCALE;
    m_texts.push_back(TPageText{text, x, y, baseline, extent, m_font});
    cairo_set_source_rgb(m_cr, m_font.red / 255.0, m_font.green / 255.0, m_font.blue / 255.0);
    cairo_move_to(m_cr, x, y);
    pango_cairo_show_layout(m_cr, m_layout);
    cairo_new_path(m_cr);
}

void TCairoPageCanvas::DoDrawEllipse(int x, int y, int width, int height)
{
    const double o = Offset();
    const double w = width - 2 * o, h = height - 2 * o;
    if (w <= 0 || h <= 0)
        return;
    cairo_save(m_cr);
    cairo_translate(m_cr, x + o + w / 2, y + o + h / 2);
    cairo_scale(m_cr, w / 2, h / 2);
    cairo_arc(m_cr, 0.0, 0.0, 1.0, 0.0, 2 * G_PI);
    cairo_restore(m_cr);
    cairo_close_path(m_cr);
    cairo_set_source_rgb(m_cr, 1.0, 1.0, 1.0);
    cairo_fill_preserve(m_cr);
    Stroke();
}

void TCairoPageCanvas::DoDrawRectangle(int x, int y, int width, int height)
{
    if (width == 0 || height == 0)
        return;
    const double o = Offset();
    const double w = width - 2 * o, h = height - 2 * o;
    // The fill stays on whole units, the frame moves onto pixel centres.
    cairo_rectangle(m_cr, x, y, w, h);
    cairo_set_source_rgb(m_cr, 1.0, 1.0, 1.0);
    cairo_fill(m_cr);
    cairo_rectangle(m_cr, x + o, y + o, w, h);
    Stroke();
}

TPageSize TCairoPageCanvas::DoGetTextExtent(const wxString& text, const TPageFont* font)
{
    return Layout(text, font ? *font : m_font);
}
