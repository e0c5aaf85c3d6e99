// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairo/pageimage.h"

#include "cairo/cairopagecanvas.h"
#include "cairo/cairosurface.h"
#include "fileio/safesave.h"
#include "model/numtext.h"
#include "page/pagepainter.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace {

bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

std::string XmlEscaped(const wxString& text)
{
    std::string out;
    for (const char c : ToUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// cairo draws the glyphs of an SVG as outlines. The same texts as text
// elements, invisible over them, keep the page searchable and its texts
// copyable.
std::string SvgTextLayer(const std::vector<TPageText>& texts, const TPageRect& area)
{
    std::string layer = CFormatStd("<g fill=\"#000000\" fill-opacity=\"0\" "
                                   "font-family=\"sans-serif\" transform=\"translate(%d %d)\">\n",
                                   -area.x, -area.y);
    for (const TPageText& t : texts) {
        const int points = t.font.pointSize > 0 ? t.font.pointSize : 10;
        layer += CFormatStd("<text x=\"%d\" y=\"%d\" font-size=\"%.2fpx\"%s textLength=\"%d\" "
                            "lengthAdjust=\"spacingAndGlyphs\">",
                            t.x, t.y + t.baseline, points * kPageDpi / 72.0,
                            t.font.bold ? " font-weight=\"bold\"" : "", t.extent.width);
        layer += XmlEscaped(t.text) + "</text>\n";
    }
    return layer + "</g>\n";
}

bool RenderPng(const TComponent& c, const TPageSize& screen, const TPageRect& area,
               std::string* bytes, std::string* error, TPageKind kind)
{
    TCairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width, area.height));
    if (!s.IsOk()) {
        *error = "das Bild kann nicht angelegt werden (zu wenig Speicher?)";
        return false;
    }
    DrawPageArea(s.Context(), c, screen, area, nullptr, kind);
    cairo_surface_flush(s.Surface());
    if (cairo_surface_write_to_png_stream(s.Surface(), AppendToString, bytes) !=
        CAIRO_STATUS_SUCCESS) {
        *error = "PNG kann nicht erzeugt werden";
        return false;
    }
    return true;
}

bool RenderSvg(const TComponent& c, const TPageSize& screen, const TPageRect& area,
               std::string* bytes, std::string* error, TPageKind kind)
{
    std::vector<TPageText> texts;
    {
        TCairoSurface s(
            cairo_svg_surface_create_for_stream(AppendToString, bytes, area.width, area.height));
        if (!s.IsOk()) {
            *error = "das SVG kann nicht angelegt werden (zu wenig Speicher?)";
            return false;
        }
        cairo_svg_surface_set_document_unit(s.Surface(), CAIRO_SVG_UNIT_PX);
        DrawPageArea(s.Context(), c, screen, area, &texts, kind);
        cairo_surface_finish(s.Surface());
        if (!s.IsOk()) {
            *error = "SVG kann nicht erzeugt werden";
            return false;
        }
    }
    const size_t end = bytes->rfind("</svg>");
    if (end == std::string::npos) {
        *error = "SVG kann nicht erzeugt werden";
        return false;
    }
    bytes->insert(end, SvgTextLayer(texts, area));
    return true;
}

bool RenderPdf(const TComponent& c, const TPageSize& screen, const TPageRect& area,
               std::string* bytes, std::string* error, TPageKind kind)
{
    const double scale = 72.0 / kPageDpi;
    TCairoSurface s(cairo_pdf_surface_create_for_stream(AppendToString, bytes, area.width * scale,
                                                        area.height * scale));
    if (!s.IsOk()) {
        *error = "das PDF kann nicht angelegt werden (zu wenig Speicher?)";
        return false;
    }
    cairo_pdf_surface_set_metadata(s.Surface(), CAIRO_PDF_METADATA_CREATOR, "TKV-Dodivi");
    cairo_scale(s.Context(), scale, scale);
    DrawPageArea(s.Context(), c, screen, area, nullptr, kind);
    cairo_surface_finish(s.Surface());
    if (!s.IsOk()) {
        *error = "PDF kann nicht erzeugt werden";
        return false;
    }
    return true;
}

} // namespace

void DrawPageArea(cairo_t* cr, const TComponent& component, const TPageSize& screen,
                  const TPageRect& area, std::vector<TPageText>* texts, TPageKind kind)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, area.width, area.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_translate(cr, -area.x, -area.y);
    {
        TCairoPageCanvas canvas(cr);
        DrawPage(canvas, component, screen, nullptr, kind);
        if (texts)
            *texts = canvas.GetTexts();
    }
    cairo_restore(cr);
}

bool ImageFormatFromPath(const std::string& path, TImageFormat* format)
{
    if (EndsWithNoCase(path, ".png"))
        *format = TImageFormat::Png;
    else if (EndsWithNoCase(path, ".svg"))
        *format = TImageFormat::Svg;
    else if (EndsWithNoCase(path, ".pdf"))
        *format = TImageFormat::Pdf;
    else
        return false;
    return true;
}

TPageImageArea MeasurePageImage(const TComponent& component, const TPageSize& screen,
                                TPageKind kind)
{
    TPageImageArea area;
    area.rect = TPageRect{0, 0, 200, 100};
    TPageGeometry g;
    {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t* cr = cairo_create(scratch);
        {
            TCairoPageCanvas measuring(cr);
            TRecordingPageCanvas canvas(&measuring);
            DrawPage(canvas, component, screen, &g, kind);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(scratch);
    }
    area.drawn = g.drawn;
    if (g.drawn) {
        const TPageRect bounds = PageBounds(g);
        area.rect =
            TPageRect::FromCorners(std::min(0, bounds.GetLeft()), std::min(0, bounds.GetTop()),
                                   bounds.GetRight(), bounds.GetBottom());
    }
    area.cut = area.rect.width > kMaxImageSide || area.rect.height > kMaxImageSide;
    area.rect.width = std::min(area.rect.width, kMaxImageSide);
    area.rect.height = std::min(area.rect.height, kMaxImageSide);
    return area;
}

bool RenderPageImage(TImageFormat format, const TComponent& component, const TPageSize& screen,
                     const TPageImageArea& area, std::string* bytes, std::string* error,
                     TPageKind kind)
{
    bytes->clear();
    switch (format) {
    case TImageFormat::Png:
        return RenderPng(component, screen, area.rect, bytes, error, kind);
    case TImageFormat::Svg:
        return RenderSvg(component, screen, area.rect, bytes, error, kind);
    case TImageFormat::Pdf:
        return RenderPdf(component, screen, area.rect, bytes, error, kind);
    }
    return false;
}

bool WritePageImage(const std::string& path, TImageFormat format, const TComponent& component,
                    const TPageSize& screen, const TPageImageArea& area, std::string* error,
                    TPageKind kind)
{
    std::string bytes;
    return RenderPageImage(format, component, screen, area, &bytes, error, kind) &&
           SaveFileSafely(path, bytes, error);
}
