// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CAIRO_CAIROPAGECANVAS_H
#define TKV_CAIRO_CAIROPAGECANVAS_H

#include "page/pagecanvas.h"

#include <string>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

// Texts are laid out at the screen's resolution, as wxGTK does on a screen
// without a resolution setting of its own.
constexpr double kPageDpi = 96.0;

// The font wxGTK resolves for a TPageFont, as a pango description: the
// toolkit's default face "Sans" (fontconfig's default sans serif) at its
// default size 10 point, "Bold" for bold.
std::string PangoFontName(const TPageFont& font);

// A text as drawn, in page units: surfaces that draw glyphs as outlines (SVG)
// add them as text of their own.
struct TPageText
{
    wxString text;
    int x = 0;
    int y = 0;
    int baseline = 0; // below y
    TPageSize extent;
    TPageFont font;
};

// The page canvas on a cairo context. The same painter and the same
// coordinates as on the window: lines of odd width lie on pixel centres,
// boxes and circles are one unit smaller there, as wx's cairo device
// context draws them. Texts are measured and laid out as on an image surface
// whatever the target, so that a PDF or SVG page has the PNG's coordinates.
class TCairoPageCanvas : public TPageCanvas
{
public:
    // cr is not owned and must outlive the canvas.
    explicit TCairoPageCanvas(cairo_t* cr);
    ~TCairoPageCanvas() override;
    TCairoPageCanvas(const TCairoPageCanvas&) = delete;
    TCairoPageCanvas& operator=(const TCairoPageCanvas&) = delete;

    const std::vector<TPageText>& GetTexts() const { return m_texts; }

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

private:
    const PangoFontDescription* Description(const TPageFont& font);
    TPageSize Layout(const wxString& text, const TPageFont& font);
    // Half a unit for odd widths: a one-unit line then covers one pixel row.
    double Offset() const;
    void Stroke();

    cairo_t* m_cr;
    // Text is laid out on a scratch image surface of its own.
    cairo_surface_t* m_measureSurface = nullptr;
    cairo_t* m_measureCr = nullptr;
    PangoLayout* m_layout = nullptr;
    std::vector<std::pair<TPageFont, PangoFontDescription*>> m_fonts;

    TPagePen m_pen;
    // Before the first SetFont texts use the device's own font, the default.
    TPageFont m_font;
    std::vector<TPageText> m_texts;
};

#endif
