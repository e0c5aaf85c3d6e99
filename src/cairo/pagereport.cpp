// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairo/pagereport.h"

#include "cairo/cairosurface.h"
#include "cairo/pageimage.h"
#include "model/numtext.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace {

// Header and footer in points: the PDF's units are points, so pango lays
// them out at 72 units an inch.
constexpr double kTextPoints = 9.0;
constexpr double kRuleGap = 4.0;
constexpr double kPageGap = 12.0;

// One line of text, cut in the middle when it does not fit width.
class TReportText
{
public:
    explicit TReportText(cairo_t* cr)
        : m_cr(cr),
          m_layout(pango_cairo_create_layout(cr))
    {
        pango_cairo_context_set_resolution(pango_layout_get_context(m_layout), 72.0);
        PangoFontDescription* font = pango_font_description_from_string("Sans");
        pango_font_description_set_size(font, static_cast<int>(kTextPoints * PANGO_SCALE));
        pango_layout_set_font_description(m_layout, font);
        pango_font_description_free(font);
        pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_MIDDLE);
        pango_layout_context_changed(m_layout);
    }
    ~TReportText() { g_object_unref(m_layout); }
    TReportText(const TReportText&) = delete;
    TReportText& operator=(const TReportText&) = delete;

    // Draws text with its top at y: left-aligned from x, or ending at x.
    double Draw(const wxString& text, double x, double y, double width, PangoAlignment align)
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.length()));
        pango_layout_set_width(m_layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_alignment(m_layout, align);
        int w = 0, h = 0;
        pango_layout_get_size(m_layout, &w, &h);
        cairo_move_to(m_cr, x, y);
        cairo_set_source_rgb(m_cr, 0, 0, 0);
        pango_cairo_show_layout(m_cr, m_layout);
        cairo_new_path(m_cr);
        return static_cast<double>(h) / PANGO_SCALE;
    }

private:
    cairo_t* m_cr;
    PangoLayout* m_layout;
};

void DrawReportPage(cairo_t* cr, const TReportEntry& entry, const TReportHeader& header,
                    const TPageSize& screen, int number, int count)
{
    const double left = kReportMargin, width = kA4Width - 2 * kReportMargin;
    TReportText text(cr);

    // Header: name on the left, date and program on the right, a rule below.
    const wxString right = header.date + wxString::FromUTF8("  ·  ") + header.program;
    const double rightWidth = width * 0.4;
    const double lineHeight =
        text.Draw(right, left + width - rightWidth, kReportMargin, rightWidth, PANGO_ALIGN_RIGHT);
    text.Draw(entry.name, left, kReportMargin, width - rightWidth - 12, PANGO_ALIGN_LEFT);
    const double rule = kReportMargin + lineHeight + kRuleGap;
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, left, rule);
    cairo_line_to(cr, left + width, rule);
    cairo_stroke(cr);

    // Footer: the page's number.
    const double footer = kA4Height - kReportMargin - lineHeight;
    text.Draw(CFormat("Seite %d von %d", number, count), left, footer, width, PANGO_ALIGN_CENTER);

    // The page, scaled to the room between; never larger than on screen.
    const double top = rule + kPageGap;
    const double height = footer - kPageGap - top;
    const TPageImageArea area = MeasurePageImage(*entry.component, screen, entry.kind);
    if (!area.drawn) {
        text.Draw("Die Seite ist leer (keine Umgebungsbedingungen oder keine Schichten).", left,
                  top, width, PANGO_ALIGN_LEFT);
        return;
    }
    const double scale =
        std::min({width / area.rect.width, height / area.rect.height, 72.0 / kPageDpi});
    cairo_save(cr);
    cairo_translate(cr, left + (width - area.rect.width * scale) / 2, top);
    cairo_scale(cr, scale, scale);
    DrawPageArea(cr, *entry.component, screen, area.rect, nullptr, entry.kind);
    cairo_restore(cr);
}

} // namespace

bool RenderPdfReport(const std::vector<TReportEntry>& entries, const TReportHeader& header,
                     const TPageSize& screen, std::string* bytes, std::string* error)
{
    bytes->clear();
    if (entries.empty()) {
        *error = "keine Bauteile für das PDF";
        return false;
    }
    TCairoSurface s(
        cairo_pdf_surface_create_for_stream(AppendToString, bytes, kA4Width, kA4Height));
    if (!s.IsOk()) {
        *error = "das PDF kann nicht angelegt werden (zu wenig Speicher?)";
        return false;
    }
    const std::string creator = ToUtf8(header.program);
    cairo_pdf_surface_set_metadata(s.Surface(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        DrawReportPage(s.Context(), entries[i], header, screen, i + 1, count);
        cairo_show_page(s.Context());
    }
    cairo_surface_finish(s.Surface());
    if (!s.IsOk()) {
        *error = "PDF kann nicht erzeugt werden";
        return false;
    }
    return true;
}
