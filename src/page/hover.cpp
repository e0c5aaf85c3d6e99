// SPDX-License-Identifier: GPL-3.0-or-later

#include "page/hover.h"

#include "calc/graphical.h"
#include "model/component.h"
#include "model/layer.h"
#include "model/numtext.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kTipWidth = 200;
constexpr int kDewTipWidth = 240;
constexpr int kLayerTipWidth = 300;

// Strict lo < v < hi; a bound that is not finite never contains anything.
bool Between(double lo, double v, double hi)
{
    return std::isfinite(lo) && std::isfinite(hi) && lo < v && v < hi;
}

double At(const std::vector<double>& values, int i)
{
    if (i < 0 || static_cast<size_t>(i) >= values.size())
        return std::numeric_limits<double>::quiet_NaN();
    return values[static_cast<size_t>(i)];
}

// The 18 x 18 markers: open interval of 9 units either side of the centre.
bool OnMarker(double cx, double cy, double x, double y)
{
    return Between(cx - 9.0, x, cx + 9.0) && Between(cy - 9.0, y, cy + 9.0);
}

bool OnLine(const TPageGeometry& g, double lineY, double x, double y)
{
    return Between(g.left, x, g.right) && Between(lineY - 1.0, y, lineY + 1.0);
}

void SetTip(wxString* text, int* width, const wxString& t, int w)
{
    if (text)
        *text = t;
    if (width)
        *width = w;
}

} // namespace

// Condensation in a plane: the polyline meets the saturation curve in one
// place and all the condensate collects there. With two or more condensation
// points the vapour pressure follows the saturation curve between them, which
// is a condensation zone. The construction places points on whole samples, so
// points one sample apart (the last sample of a layer and the boundary behind
// it) are the same plane. The fallback flags are left out on purpose: they
// tell how a point was found (no tangent, so the contact's end or a layer
// boundary was taken), not in how many places water condenses, and the
// calculation keeps them one slot behind their point, clears them on the next
// search and leaves stale ones above the last point.
bool IsCondensationInPlane(const int* pointSamples, int lastPoint)
{
    if (!pointSamples || lastPoint < 3)
        return true;
    const long long first = pointSamples[1];
    const long long last = pointSamples[lastPoint - 1];
    return last - first <= 1 && first - last <= 1;
}

const char* CondensationKindText(const TGraphicalResult& result)
{
    std::vector<int> samples;
    for (const TVapourPoint& p : result.points)
        samples.push_back(p.sample);
    const int lastPoint = result.computed ? result.LastPoint() : 0;
    if (IsCondensationInPlane(samples.empty() ? nullptr : samples.data(), lastPoint))
        return "Wasserausfall in einem Punkt";
    return "Wasserausfall in einem Bereich";
}

bool FindHoverTip(const TPageGeometry& g, const TComponent& c, const TGraphicalResult& r, int x,
                  int y, wxString* text, int* width)
{
    // zeroY and dewY are only computed, and markers only drawn, with curves.
    if (!g.drawn || !g.curvesDrawn)
        return false;
    const TLayerList* layers = c.GetLayers();
    if (!layers)
        return false;
    const int n = layers->GetCount();
    if (n <= 0 || !r.computed || r.layerCount != n)
        return false;
    // A picture of another layer count belongs to another component state.
    if (g.boundaryX.size() != static_cast<size_t>(n) + 1)
        return false;

    const double px = x;
    const double py = y;

    if (OnLine(g, g.zeroY, px, py)) {
        SetTip(text, width, wxString::FromUTF8("Null Grad Linie"), kTipWidth);
        return true;
    }
    const double* theta = r.boundaryTemps.data();
    if (OnLine(g, g.dewY, px, py)) {
        SetTip(text, width,
               CFormat("Die Taupunkt-Temperatur der inneren Wand liegt bei der rel. Luftfeuchte "
                       "von %0.0f %% bei %0.2f °C. \nSinkt die Oberflächentemperatur (aktuell "
                       "%0.2f °C) unter diesen Wert, tritt Oberflächentauwasser auf!",
                       c.GetInsideHumidity(), r.dewPoint, theta[0]),
               kDewTipWidth);
        return true;
    }

    const int lastPoint = r.LastPoint();
    const int S = r.samplesPerLayer;

    for (int l = 0; l <= n; ++l) {
        if (S > 0 && OnMarker(At(g.satX, l), At(g.satY, l), px, py)) {
            // Sample S*(l+1) is the first of the segment behind boundary l.
            SetTip(text, width,
                   CFormat("Wasserdampf Sättigungsdruck = %0.2f Pa", r.BoundarySatPressure(l)),
                   kTipWidth);
            return true;
        }
        if (l <= lastPoint) {
            // The marker circle hangs below its point.
            const double mx = At(g.pointX, l);
            const double my = At(g.pointY, l);
            if (Between(mx - 9.0, px, mx + 9.0) && Between(my + 3.0, py, my + 21.0)) {
                const double p = r.points[static_cast<size_t>(l)].pressure;
                if (r.HasCondensate())
                    SetTip(text, width,
                           CFormat("Wasserdampf Teildruck = %0.2f Pa\n-----------------\n%s\n"
                                   "Tauwasser    %0.3f kg/m²\nVerdunstung %0.3f kg/m²",
                                   p, CondensationKindText(r), r.condensate, r.evaporation),
                           kTipWidth);
                else
                    SetTip(text, width,
                           CFormat("Wasserdampf Teildruck = %0.2f Pa\n-----------------\n"
                                   "Kein Tauwasser",
                                   p),
                           kTipWidth);
                return true;
            }
        }
        if (OnMarker(At(g.boundaryX, l), At(g.tempY, l), px, py)) {
            SetTip(text, width, CFormat("Temperatur = %0.2f °C", theta[l]), kTipWidth);
            return true;
        }
        if (l < n) {
            const double m = (At(g.boundaryX, l) + At(g.boundaryX, l + 1)) / 2.0;
            const double top = g.tempTop;
            if (Between(m - 8.0, px, m + 8.0) && Between(top + 2.0, py, top + 18.0)) {
                const TLayer* layer = layers->GetAt(l);
                SetTip(text, width,
                       layer->GetMaterial() + CFormat("\nDicke = %0.3f m", layer->GetThickness()),
                       kLayerTipWidth);
                return true;
            }
        }
    }
    return false;
}

THoverAction THoverState::Move(int x, int y, const TPageGeometry* geometry,
                               const TComponent* component, const TGraphicalResult* result,
                               wxString* text, int* width)
{
    m_mouseX = x;
    m_mouseY = y;
    // (0, 0) and (-1, -1) are the canvas's button signals: recorded only.
    if (!geometry || (x <= 0 && y <= 0))
        return THoverAction::Keep;
    if (!component || !result || component->GetLayers()->GetCount() <= 0)
        return THoverAction::Keep;

    wxString tip;
    int tipWidth = 0;
    if (FindHoverTip(*geometry, *component, *result, x, y, &tip, &tipWidth)) {
        // The open tip stays, even when the mouse crossed into another region.
        if (m_tipShown)
            return THoverAction::Keep;
        m_tipShown = true;
        SetTip(text, width, tip, tipWidth);
        return THoverAction::Open;
    }
    return Leave();
}

THoverAction THoverState::Leave()
{
    if (!m_tipShown)
        return THoverAction::Keep;
    m_tipShown = false;
    return THoverAction::Close;
}
