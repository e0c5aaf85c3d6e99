// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairo/cairopagecanvas.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A white image surface with a canvas on it; pixels read back as 0xRRGGBB.
class Surface
{
public:
    Surface(int w, int h)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)),
          m_cr(cairo_create(m_surface))
    {
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
    }
    ~Surface()
    {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    cairo_t* Cr() { return m_cr; }
    uint32_t Pixel(int x, int y)
    {
        cairo_surface_flush(m_surface);
        const unsigned char* data = cairo_image_surface_get_data(m_surface);
        const int stride = cairo_image_surface_get_stride(m_surface);
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff;
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

TPageFont Font(int size, bool bold)
{
    TPageFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

TEST(CairoCanvas, FontsAreTheToolkitsDefaultFace)
{
    struct Case
    {
        TPageFont font;
        const char* name;
    } cases[] = {
        {Font(-1, false), "Sans 10"},
        {Font(10, false), "Sans 10"},
        {Font(20, false), "Sans 20"},
        {Font(20, true), "Sans Bold 20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PangoFontName(c.font), c.name);
}

TEST(CairoCanvas, TextExtentsAtScreenResolution)
{
    Surface s(10, 10);
    TCairoPageCanvas canvas(s.Cr());
    // DejaVu Sans, fontconfig's sans serif on Debian, at 96 dots an inch:
    // a 10 point line is 17 pixels high, a 20 point line 32.
    const TPageSize small = canvas.GetTextExtent("U-Wert:");
    const TPageSize title = canvas.GetTextExtent("U-Wert:", Font(20, false));
    const TPageSize bold = canvas.GetTextExtent("U-Wert:", Font(20, true));
    EXPECT_EQ(small.height, 17);
    EXPECT_EQ(title.height, 32);
    EXPECT_GT(title.width, small.width * 19 / 10);
    EXPECT_GT(bold.width, title.width);
    // Measuring in a given font leaves the current one; empty texts are a
    // line high, as the toolkit measures them.
    EXPECT_EQ(canvas.GetTextExtent("U-Wert:"), small);
    EXPECT_EQ(canvas.GetTextExtent("").width, 0);
    EXPECT_EQ(canvas.GetTextExtent("").height, 17);
    EXPECT_EQ(canvas.GetTextExtent(wxString::FromUTF8("Wasserdampf-Drücke m²")).height, 17);
}

// Lines of odd width lie on pixel centres; even widths between pixels, as
// the window draws them.
TEST(CairoCanvas, LineWidthsCoverWholePixels)
{
    struct Case
    {
        int width;
        int firstDark, lastDark; // rows fully covered by a line at y = 10
    } cases[] = {{1, 10, 10}, {2, 9, 10}, {3, 9, 11}};
    for (const Case& c : cases) {
        Surface s(40, 20);
        TCairoPageCanvas canvas(s.Cr());
        canvas.SetPen(TPagePen{0, 0, 0, c.width, false});
        canvas.DrawLine(5, 10, 35, 10);
        for (int y = 0; y < 20; ++y) {
            const bool dark = y >= c.firstDark && y <= c.lastDark;
            EXPECT_EQ(s.Pixel(20, y), dark ? 0x000000u : 0xffffffu)
                << "width " << c.width << ", row " << y;
        }
    }
}

TEST(CairoCanvas, BoxesAreFilledWhiteInsideTheirFrame)
{
    Surface s(40, 40);
    cairo_set_source_rgb(s.Cr(), 0, 0, 1);
    cairo_paint(s.Cr());
    TCairoPageCanvas canvas(s.Cr());
    canvas.SetPen(TPagePen{255, 0, 0, 1, false});
    canvas.DrawRectangle(10, 10, 16, 16);
    // A 16 unit box on a one-unit pen: frame on columns 10 and 25.
    EXPECT_EQ(s.Pixel(10, 18), 0xff0000u);
    EXPECT_EQ(s.Pixel(25, 18), 0xff0000u);
    EXPECT_EQ(s.Pixel(18, 18), 0xffffffu);
    EXPECT_EQ(s.Pixel(26, 18), 0x0000ffu);
    EXPECT_EQ(s.Pixel(9, 18), 0x0000ffu);

    canvas.DrawEllipse(2, 2, 6, 6);
    EXPECT_EQ(s.Pixel(5, 5), 0xffffffu);
    EXPECT_EQ(s.Pixel(0, 0), 0x0000ffu);
}

TEST(CairoCanvas, ClearPaintsOnlyInsideTheClip)
{
    Surface s(20, 20);
    cairo_set_source_rgb(s.Cr(), 0, 0, 0);
    cairo_paint(s.Cr());
    cairo_rectangle(s.Cr(), 5, 5, 10, 10);
    cairo_clip(s.Cr());
    TCairoPageCanvas canvas(s.Cr());
    canvas.Clear();
    EXPECT_EQ(s.Pixel(10, 10), 0xffffffu);
    EXPECT_EQ(s.Pixel(2, 2), 0x000000u);
}

TEST(CairoCanvas, DrawnTextsAreKeptWithTheirFont)
{
    Surface s(300, 60);
    TCairoPageCanvas canvas(s.Cr());
    canvas.DrawText("1", 5, 5); // the device's own font before any SetFont
    canvas.SetFont(Font(20, true));
    canvas.DrawText(wxString::FromUTF8("Tauwasser ü"), 20, 10);
    canvas.DrawText("", 20, 40);

    const std::vector<TPageText>& texts = canvas.GetTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font, TPageFont());
    EXPECT_EQ(texts[1].text, wxString::FromUTF8("Tauwasser ü"));
    EXPECT_EQ(texts[1].x, 20);
    EXPECT_EQ(texts[1].font, Font(20, true));
    EXPECT_GT(texts[1].baseline, 15);
    EXPECT_LT(texts[1].baseline, texts[1].extent.height);

    // Black ink inside the text's extent, none left of it.
    bool ink = false;
    for (int y = 10; y < 10 + texts[1].extent.height; ++y)
        for (int x = 20; x < 20 + texts[1].extent.width; ++x)
            ink = ink || s.Pixel(x, y) == 0x000000u;
    EXPECT_TRUE(ink);
    for (int y = 0; y < 60; ++y)
        EXPECT_EQ(s.Pixel(17, y), 0xffffffu) << y;

    // Bounds include the texts' extents.
    const TPageRect b = canvas.GetBounds();
    EXPECT_EQ(b.GetLeft(), 5);
    EXPECT_GE(b.GetRight(), 20 + texts[1].extent.width);
}

TEST(CairoCanvas, TextsTakeTheirFontsColour)
{
    Surface s(120, 40);
    TCairoPageCanvas canvas(s.Cr());
    TPageFont red = Font(20, true);
    red.red = 200;
    canvas.SetFont(red);
    canvas.DrawText("WWW", 2, 2);
    int redPixels = 0, otherInk = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint32_t p = s.Pixel(x, y);
            const int r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r == 200 && g == 0 && b == 0)
                ++redPixels;
            else if (g < 128 && (r < 128 || g != b))
                ++otherInk;
        }
    EXPECT_GT(redPixels, 50);
    EXPECT_EQ(otherInk, 0);
}

} // namespace
