// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CAIRO_PAGEIMAGE_H
#define TKV_CAIRO_PAGEIMAGE_H

#include "cairo/cairopagecanvas.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include <string>
#include <vector>

class TComponent;

enum class TImageFormat
{
    Png,
    Svg,
    Pdf,
};

// The format a file name asks for by its ending (.png, .svg, .pdf in any
// case); false for any other name.
bool ImageFormatFromPath(const std::string& path, TImageFormat* format);

// What an image of the page shows: everything drawn, widened to the page's
// origin, at most kMaxImageSide square. An empty page is a small white one.
struct TPageImageArea
{
    TPageRect rect;
    bool drawn = false; // false: nothing to draw (no climate or no layers)
    bool cut = false;   // the page was larger than the image may be
};

constexpr int kMaxImageSide = 16384;

// Lays the page of the given kind out for a screen of the given size and
// measures it.
TPageImageArea MeasurePageImage(const TComponent& component, const TPageSize& screen,
                                TPageKind kind = TPageKind::Graphical);

// Draws the page into a PNG (one pixel a unit), an SVG (one px a unit) or a
// one-page PDF (at the screen's 96 units an inch) and writes it to path
// through SaveFileSafely: an existing file is replaced only once the whole
// image is written. False with a German reason, or the system's, in *error.
bool WritePageImage(const std::string& path, TImageFormat format, const TComponent& component,
                    const TPageSize& screen, const TPageImageArea& area, std::string* error,
                    TPageKind kind = TPageKind::Graphical);

// The image in memory, as WritePageImage would write it.
bool RenderPageImage(TImageFormat format, const TComponent& component, const TPageSize& screen,
                     const TPageImageArea& area, std::string* bytes, std::string* error,
                     TPageKind kind = TPageKind::Graphical);

// Draws the area of the page on cr at its origin in page units, on white
// and clipped to the area. texts (may be null) gets the texts drawn.
void DrawPageArea(cairo_t* cr, const TComponent& component, const TPageSize& screen,
                  const TPageRect& area, std::vector<TPageText>* texts,
                  TPageKind kind = TPageKind::Graphical);

#endif
