// SPDX-License-Identifier: GPL-3.0-or-later

#include "page/heatblock.h"

#include "calc/results.h"
#include "format/heatreport.h"
#include "model/component.h"
#include "page/proofblock.h"

#include <algorithm>
#include <cmath>

void DrawHeatBlock(TPageCanvas& canvas, const TComponent& component, const TResults& results,
                   double left, double top, double minRight, TPageGeometry* geometry)
{
    if (component.GetLayers()->GetCount() == 0)
        return;
    const std::vector<TProofLine> lines = HeatReportLines(results.heat);

    TPageFont text;
    TPageFont heading;
    heading.bold = true;
    // The verdict in colour: green when the component meets every criterion.
    TPageFont pass = heading;
    pass.green = 128;
    TPageFont failure = heading;
    failure.red = 200;
    auto fontOf = [&](TProofLine::Kind kind) -> const TPageFont& {
        switch (kind) {
        case TProofLine::Heading:
            return heading;
        case TProofLine::Pass:
            return pass;
        case TProofLine::Failure:
            return failure;
        case TProofLine::Text:
            break;
        }
        return text;
    };

    const wxString title = HeatTitle();
    const int titleWidth = canvas.GetTextExtent(title, heading).width;
    double right = std::max(minRight, left + titleWidth + 20.0);
    for (const TProofLine& line : lines)
        right = std::max(
            right, left + 5.0 + canvas.GetTextExtent(line.text, fontOf(line.kind)).width + 10.0);

    canvas.SetFont(heading);
    canvas.DrawText(title, left, top - 7);
    for (size_t i = 0; i < lines.size(); ++i) {
        canvas.SetFont(fontOf(lines[i].kind));
        canvas.DrawText(lines[i].text, left + 5, top + 23 + 20.0 * static_cast<double>(i));
    }
    canvas.SetFont(text);
    const double bottom = top + 20.0 * static_cast<double>(lines.size()) + 30;
    DrawBlockFrame(canvas, left, top, right, bottom, titleWidth);
    if (geometry) {
        geometry->heatDrawn = true;
        geometry->heatTop = static_cast<int>(top);
        geometry->heatBottom = static_cast<int>(bottom);
    }
}

bool HeatBlockShown(const TComponent& component)
{
    if (component.GetHeatSettings().categoryGiven)
        return true;
    const TLayerList& layers = *component.GetLayers();
    for (int i = 0; i < layers.GetCount(); ++i)
        if (layers.GetAt(i)->IsInhomogeneous() || layers.GetAt(i)->GetAirLayer().IsSet())
            return true;
    return false;
}

void HatchInhomogeneousLayers(TPageCanvas& canvas, const TComponent& component,
                              const TPageGeometry& g)
{
    const TLayerList& layers = *component.GetLayers();
    const int n = std::min(layers.GetCount(), static_cast<int>(g.boundaryX.size()) - 1);
    TPagePen pen;
    pen.red = pen.green = pen.blue = 160;
    canvas.SetPen(pen);
    const double top = g.tempTop;
    const double bottom = g.tempBottom;
    const double height = bottom - top;
    constexpr double kSpacing = 12.0;
    for (int i = 0; i < n; ++i) {
        if (!layers.GetAt(i)->IsInhomogeneous())
            continue;
        const double x0 = g.boundaryX[static_cast<size_t>(i)];
        const double x1 = g.boundaryX[static_cast<size_t>(i) + 1];
        // Lines rising at 45 degrees, each clipped to the layer's rectangle.
        for (double s = x0 - height + kSpacing; s < x1; s += kSpacing) {
            const double ax = std::max(s, x0);
            const double bx = std::min(s + height, x1);
            if (bx <= ax)
                continue;
            // Rounded: the canvas truncates, and a line's end may fall a hair
            // above the frame.
            canvas.DrawLine(std::round(ax), std::round(bottom - (ax - s)), std::round(bx),
                            std::round(bottom - (bx - s)));
        }
    }
}
