// SPDX-License-Identifier: GPL-3.0-or-later

#include "page/summerblock.h"

#include "calc/dynamic.h"
#include "format/dynamicreport.h"
#include "model/component.h"
#include "page/proofblock.h"

#include <algorithm>

namespace {

bool AnySpecificHeat(const TLayerList& layers)
{
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        if (l->GetSpecificHeat() > 0.0 || l->GetBridge().specificHeat > 0.0)
            return true;
    }
    return false;
}

} // namespace

void DrawSummerBlock(TPageCanvas& canvas, const TComponent& component, const TDynamicResult& result,
                     double left, double top, double minRight, TPageGeometry* geometry)
{
    if (!result.computed && !AnySpecificHeat(*component.GetLayers()))
        return;
    const std::vector<wxString> lines = DynamicPageLines(result);
    if (lines.empty())
        return;
    TPageFont text;
    TPageFont heading;
    heading.bold = true;
    // A component that cannot be computed says why in red.
    TPageFont fault = text;
    fault.red = 200;
    const TPageFont& body = result.computed ? text : fault;

    const wxString title = DynamicTitle(result);
    const int titleWidth = canvas.GetTextExtent(title, heading).width;
    double right = std::max(minRight, left + titleWidth + 20.0);
    for (const wxString& line : lines)
        right = std::max(right, left + 5.0 + canvas.GetTextExtent(line, body).width + 10.0);

    canvas.SetFont(heading);
    canvas.DrawText(title, left, top - 7);
    canvas.SetFont(body);
    for (size_t i = 0; i < lines.size(); ++i)
        canvas.DrawText(lines[i], left + 5, top + 23 + 20.0 * static_cast<double>(i));
    canvas.SetFont(text);
    const double bottom = top + 20.0 * static_cast<double>(lines.size()) + 30;
    DrawBlockFrame(canvas, left, top, right, bottom, titleWidth);
    if (geometry) {
        geometry->summerDrawn = true;
        geometry->summerTop = static_cast<int>(top);
        geometry->summerBottom = static_cast<int>(bottom);
    }
}
