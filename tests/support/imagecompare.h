// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_IMAGECOMPARE_H
#define TKV_TESTS_SUPPORT_IMAGECOMPARE_H

// Comparing two drawings of the same page pixel by pixel, allowing for
// anti-aliasing: lines, markers and curves must lie on the same pixels
// within a small distance and in the same colour; text boxes are compared by
// where their ink lies, since two text renderers never agree on every pixel.

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace imagecompare {

// Which of red, green and blue are low: black, red, green, blue, cyan and
// grey strokes each have their own class; anti-aliased edges keep theirs.
inline int ColourClass(const wxImage& img, int x, int y)
{
    return (img.GetRed(x, y) < 160 ? 1 : 0) | (img.GetGreen(x, y) < 160 ? 2 : 0) |
           (img.GetBlue(x, y) < 160 ? 4 : 0);
}

// Clearly drawn: some channel far below white.
inline bool StrongInk(const wxImage& img, int x, int y)
{
    return std::min({img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)}) < 128;
}

inline bool Ink(const wxImage& img, int x, int y)
{
    return std::min({img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)}) < 224;
}

inline bool Masked(const std::vector<wxRect>& masks, int x, int y)
{
    for (const wxRect& r : masks)
        if (r.Contains(x, y))
            return true;
    return false;
}

struct Result
{
    int strongInk = 0; // strong ink pixels of a outside the masks
    int unmatched = 0; // of those, without a partner in b
    wxPoint firstUnmatched{-1, -1};
};

// Every strong ink pixel of a outside masks has an ink pixel of its colour
// class in b at most radius pixels away.
inline Result StrongInkFound(const wxImage& a, const wxImage& b, const std::vector<wxRect>& masks,
                             int radius = 1)
{
    Result r;
    const int w = std::min(a.GetWidth(), b.GetWidth());
    const int h = std::min(a.GetHeight(), b.GetHeight());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!StrongInk(a, x, y) || Masked(masks, x, y))
                continue;
            ++r.strongInk;
            const int cls = ColourClass(a, x, y);
            bool found = false;
            for (int dy = -radius; dy <= radius && !found; ++dy)
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    found = bx >= 0 && by >= 0 && bx < w && by < h && Ink(b, bx, by) &&
                            ColourClass(b, bx, by) == cls;
                }
            if (!found) {
                if (r.unmatched == 0)
                    r.firstUnmatched = wxPoint(x, y);
                ++r.unmatched;
            }
        }
    }
    return r;
}

// The smallest rectangle holding the strong ink inside box; empty when none.
inline wxRect InkBox(const wxImage& img, const wxRect& box)
{
    int left = box.GetRight() + 1, top = box.GetBottom() + 1, right = -1, bottom = -1;
    for (int y = std::max(0, box.GetTop()); y <= std::min(img.GetHeight() - 1, box.GetBottom());
         ++y)
        for (int x = std::max(0, box.GetLeft()); x <= std::min(img.GetWidth() - 1, box.GetRight());
             ++x)
            if (StrongInk(img, x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return wxRect();
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The largest distance between corresponding edges of two ink boxes.
inline int EdgeDistance(const wxRect& a, const wxRect& b)
{
    return std::max({std::abs(a.GetLeft() - b.GetLeft()), std::abs(a.GetTop() - b.GetTop()),
                     std::abs(a.GetRight() - b.GetRight()),
                     std::abs(a.GetBottom() - b.GetBottom())});
}

} // namespace imagecompare

#endif
