// SPDX-License-Identifier: GPL-3.0-or-later

#include "page/pagelayout.h"

#include "calc/graphical.h"
#include "format/heatreport.h"
#include "model/component.h"
#include "model/numtext.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void SizeArrays(TPageGeometry& g, int n)
{
    const size_t un = static_cast<size_t>(n);
    g.arrayLayers = n;
    g.layerThickness.assign(un, 0.0);
    g.layerNames.assign(un, wxString());
    g.layerInfo.assign(un, wxString());
    g.boundaryX.assign(un + 1, 0.0);
}

void ClearCurves(TPageGeometry& g)
{
    g.curvesDrawn = false;
    g.zeroLineDrawn = false;
    g.dewLineDrawn = false;
    g.dewLineRed = false;
    g.zeroMarkerDrawn = false;
    g.zeroMarkerLayer = -1;
    g.zeroMarkerX = 0.0;
    g.zeroMarkerDepth = 0.0;
    g.tempY.clear();
    g.satX.clear();
    g.satY.clear();
    g.pointX.clear();
    g.pointY.clear();
    g.satCurveX.clear();
    g.satCurveY.clear();
}

// The first boundary from 1 on at or below 0 degrees carries the marker; a
// crossing that cannot be computed there (flat or zero-width layer) gives
// none.
void LayoutZeroMarker(TPageGeometry& g, const double* theta)
{
    const int n = g.arrayLayers;
    for (int i = 1; i <= n; ++i) {
        if (!(theta[i] <= 0.0))
            continue;
        const double x0 = g.boundaryX[i - 1];
        const double x1 = g.boundaryX[i];
        const double a = (g.tempY[i - 1] - g.tempY[i]) / (x0 - x1);
        const double b = g.tempY[i - 1] - a * x0;
        const double xZ = (g.zeroY - b) / a;
        const double width = std::fabs(std::trunc(x0 - x1));
        if (!std::isfinite(a) || a == 0.0 || !std::isfinite(xZ) || !(width > 0.0))
            return;
        const double depth =
            std::trunc(g.layerThickness[i - 1] / width * (xZ - x0) * 1000.0) / 1000.0;
        if (!std::isfinite(depth))
            return;
        g.zeroMarkerDrawn = true;
        g.zeroMarkerLayer = i - 1;
        g.zeroMarkerX = xZ;
        g.zeroMarkerDepth = depth;
        return;
    }
}

void LayoutTemperature(TPageGeometry& g, const TComponent& c, const TGraphicalResult& r, double d)
{
    const int n = g.arrayLayers;
    const double* theta = r.boundaryTemps.data();
    g.insideTemp = c.GetInsideTemp();
    if (d >= 0.0) {
        g.insideY = g.tempTop;
        g.outsideY = g.tempBottom;
    } else {
        g.insideY = g.tempBottom;
        g.outsideY = g.tempTop;
    }
    g.tempScale = (g.tempBottom - g.tempTop) / std::fabs(d);
    g.zeroY = PageTempY(g, 0.0);
    g.dewY = PageTempY(g, r.dewPoint);
    g.zeroLineDrawn = g.tempBottom > g.zeroY;
    g.dewLineDrawn = g.tempBottom > g.dewY;
    g.dewLineRed = r.dewPoint >= theta[0];

    // Accumulated boundary by boundary, as the curve is drawn.
    const double span = std::fabs(g.outsideY - g.insideY);
    g.tempY.assign(static_cast<size_t>(n) + 1, 0.0);
    g.tempY[0] = PageTempY(g, theta[0]);
    for (int i = 1; i <= n; ++i)
        g.tempY[i] = g.tempY[i - 1] + span * (theta[i - 1] - theta[i]) / std::fabs(d);
    LayoutZeroMarker(g, theta);
}

void LayoutVapour(TPageGeometry& g, const TGraphicalResult& r)
{
    const int n = g.arrayLayers;
    const int L = g.lastPoint;
    const int S = r.samplesPerLayer;
    const double* sat = r.sampleSatPressures.data();

    g.pressureScale = std::fabs(r.maxSatPressure / (g.tempBottom - g.tempTop));

    g.pointX.assign(2 * static_cast<size_t>(n) + 1, kNaN);
    g.pointY.assign(2 * static_cast<size_t>(n) + 1, kNaN);
    for (int j = 0; j <= L; ++j) {
        const TVapourPoint& p = r.points[static_cast<size_t>(j)];
        g.pointY[j] = PagePressureY(g, p.pressure);
        g.pointX[j] = j == 0 ? g.boundaryX[0] : PagePointX(g, p.sample, S);
    }

    // Each sample sits at the outer end of its share of the segment.
    const size_t count = (static_cast<size_t>(n) + 2) * static_cast<size_t>(S);
    g.satCurveX.resize(count);
    g.satCurveY.resize(count);
    g.satX.assign(static_cast<size_t>(n) + 2, kNaN);
    g.satY.assign(static_cast<size_t>(n) + 2, kNaN);
    double x = g.outerLeft;
    size_t idx = 0;
    for (int seg = 0; seg <= n + 1; ++seg) {
        const double from = seg == 0 ? g.outerLeft : g.boundaryX[seg - 1];
        const double to = seg == n + 1 ? g.outerRight : g.boundaryX[seg];
        const double step = (to - from) / S;
        for (int k = 0; k < S; ++k, ++idx) {
            x += step;
            g.satCurveX[idx] = x;
            g.satCurveY[idx] = PagePressureY(g, sat[idx]);
        }
        g.satX[seg] = g.satCurveX[idx - 1];
        g.satY[seg] = g.satCurveY[idx - 1];
    }
}

} // namespace

double PageTempY(const TPageGeometry& g, double theta)
{
    return g.insideY + (g.insideTemp - theta) * g.tempScale;
}

double PagePressureY(const TPageGeometry& g, double pressure)
{
    return g.vapBottom - pressure / g.pressureScale;
}

double PagePointX(const TPageGeometry& g, int sample, int samplesPerLayer)
{
    const long long n = g.arrayLayers;
    if (samplesPerLayer <= 0 || g.boundaryX.size() != static_cast<size_t>(n) + 1)
        return kNaN;
    const long long k = (static_cast<long long>(sample) + 1) / samplesPerLayer;
    if (k < 0 || k > n)
        return kNaN;
    if (k == n)
        return std::trunc(g.boundaryX[n]);
    // f is -1 for the sample just before a boundary: that point is drawn a
    // hundredth of the next layer left of it.
    const long long f = sample - samplesPerLayer * k;
    return std::trunc(g.boundaryX[k] +
                      static_cast<double>(f) / 100.0 * (g.boundaryX[k + 1] - g.boundaryX[k]));
}

double PageTableRows(const TPageGeometry& g)
{
    return std::trunc((static_cast<double>(g.arrayLayers) + g.lastPoint + 1) * 20.0);
}

bool LayoutPage(const TComponent& c, const TGraphicalResult& r, int screenWidth, int screenHeight,
                TPageGeometry* geometry)
{
    TPageGeometry& g = *geometry;
    const TLayerList& layers = *c.GetLayers();
    const int n = layers.GetCount();
    SizeArrays(g, n);
    ClearCurves(g);
    g.drawn = false;
    g.proofDrawn = false;
    g.heatDrawn = false;
    g.summerDrawn = false;
    g.lastPoint = 0;

    const int S = r.samplesPerLayer;
    const int L = r.LastPoint();
    if (!c.IsValid() || n == 0 || !r.computed || r.layerCount != n || S <= 0 || L < 1 || L > 2 * n)
        return false;
    g.lastPoint = L;

    g.right = static_cast<int>(screenWidth * 0.5);
    g.left = static_cast<int>(screenWidth * 0.15);
    g.margin = static_cast<int>(screenWidth * 0.1);
    g.tempTop = static_cast<int>(screenHeight * 0.07);
    g.tempBottom = static_cast<int>(screenHeight * 0.3);
    g.vapTop = g.tempBottom + 80;
    g.vapBottom = g.vapTop + std::abs(g.tempBottom - g.tempTop);
    g.outerLeft = g.left - g.margin;
    g.outerRight = g.right + g.margin;

    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        const TLayer* layer = layers.GetAt(i);
        g.layerThickness[i] = layer->GetThickness();
        g.layerNames[i] = layer->GetMaterial();
        g.layerInfo[i] = CFormat("d = %g m, λ = %g W/(m·K), µ max = %g", layer->GetThickness(),
                                 layer->GetLambda(), layer->GetMuMax());
        const wxString heatInfo = LayerHeatInfo(*layer);
        if (!heatInfo.empty())
            g.layerInfo[i] += "; " + heatInfo;
        total += layer->GetThickness();
    }
    g.boundaryX[0] = g.left;
    for (int i = 1; i <= n; ++i)
        g.boundaryX[i] = g.boundaryX[i - 1] + (g.right - g.left) / total * g.layerThickness[i - 1];

    g.drawn = true;
    const double d = c.GetInsideTemp() - c.GetOutsideTemp();
    if (d == 0.0 || !std::isfinite(d))
        return true;
    g.curvesDrawn = true;
    LayoutTemperature(g, c, r, d);
    LayoutVapour(g, r);
    return true;
}
