// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_PAGELAYOUT_H
#define TKV_PAGE_PAGELAYOUT_H

#include "page/pagegeometry.h"

class TComponent;
struct TGraphicalResult;

// Lays the page out for a screen of screenWidth x screenHeight device units:
// the diagram frames, the layer boundaries, both mappings, the points of the
// temperature curve, the vapour-pressure polyline and the saturation curve,
// and the zero-degree marker. The arrays are sized for the component's layer
// count first. Returns false, with drawn and curvesDrawn false, when nothing
// is to be drawn: the component is not valid, has no layers or no results.
// Values that are not finite stay in the arrays as they come.
bool LayoutPage(const TComponent& component, const TGraphicalResult& result, int screenWidth,
                int screenHeight, TPageGeometry* geometry);

// y of a temperature in the temperature diagram (needs curvesDrawn).
double PageTempY(const TPageGeometry& geometry, double theta);

// y of a vapour pressure in Pa in the vapour-pressure diagram.
double PagePressureY(const TPageGeometry& geometry, double pressure);

// x of a vapour-pressure point at the given sample position (0 = inner
// surface, samplesPerLayer * k = boundary k), truncated to whole units. NaN
// for a position outside the component.
double PagePointX(const TPageGeometry& geometry, int sample, int samplesPerLayer);

// Height of the rows of the pressure table: 20 units for each boundary and
// each polyline point. The layer table sits below it.
double PageTableRows(const TPageGeometry& geometry);

#endif
