// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/heat6946.h"

#include "model/component.h"
#include "model/numtext.h"

#include <algorithm>
#include <cmath>

namespace {

// DIN EN ISO 6946:2018 Table 8: thickness (mm) and R (m^2*K/W) upward,
// horizontal, downward.
struct TAirRow
{
    double mm;
    double r[3];
};
const TAirRow kAirTable[] = {
    {0.0, {0.00, 0.00, 0.00}},  {5.0, {0.11, 0.11, 0.11}},   {7.0, {0.13, 0.13, 0.13}},
    {10.0, {0.15, 0.15, 0.15}}, {15.0, {0.16, 0.17, 0.17}},  {25.0, {0.16, 0.18, 0.19}},
    {50.0, {0.16, 0.18, 0.21}}, {100.0, {0.16, 0.18, 0.22}}, {300.0, {0.16, 0.18, 0.23}},
};

int Column(THeatFlow d)
{
    return d == THeatFlow::Upward ? 0 : d == THeatFlow::Horizontal ? 1 : 2;
}

// Opening areas of slightly ventilated layers, mm^2 per m or m^2: up to the
// lower one the layer counts as unventilated, from the upper one as well
// ventilated.
constexpr double kAvUnventilated = 500.0;
constexpr double kAvWell = 1500.0;
// What lies outside a slightly ventilated layer counts with at most this R.
constexpr double kMaxOuterR = 0.15;

struct TLayerR
{
    double panel = 0.0;
    double bridge = 0.0;
    int pattern = -1; // -1: homogeneous
};

struct TEvaluation
{
    double rUpper = 0.0;
    double rLower = 0.0;
    double rPanel = 0.0;
    std::vector<THeatSection> sections;
    std::vector<double> layerR;
};

// The combined method over layers [0, end); cap >= 0: the R of the layers
// behind layer cap plus rse counts with at most kMaxOuterR.
void Evaluate(const std::vector<TLayerR>& rs, const std::vector<double>& fractions, int end,
              double rsi, double rse, int cap, TEvaluation* ev)
{
    const int patterns = static_cast<int>(fractions.size());
    auto capped = [&](double inner, double outer) {
        return inner + (cap >= 0 ? std::min(outer, kMaxOuterR) : outer);
    };
    ev->sections.clear();
    double conductance = 0.0;
    const unsigned count = 1u << patterns;
    for (unsigned mask = 0; mask < count; ++mask) {
        double fraction = 1.0;
        for (int p = 0; p < patterns; ++p)
            fraction *= (mask >> p & 1u) ? fractions[static_cast<size_t>(p)]
                                         : 1.0 - fractions[static_cast<size_t>(p)];
        double inner = rsi;
        double outer = rse;
        for (int i = 0; i < end; ++i) {
            const TLayerR& l = rs[static_cast<size_t>(i)];
            const bool bridged = l.pattern >= 0 && (mask >> l.pattern & 1u);
            (cap >= 0 && i > cap ? outer : inner) += bridged ? l.bridge : l.panel;
        }
        const double r = capped(inner, outer);
        if (mask == 0)
            ev->rPanel = r - rsi - rse;
        conductance += fraction / r;
        ev->sections.push_back({fraction, r});
    }
    ev->rUpper = 1.0 / conductance;

    ev->layerR.assign(rs.size(), 0.0);
    double inner = rsi;
    double outer = rse;
    for (int i = 0; i < end; ++i) {
        const TLayerR& l = rs[static_cast<size_t>(i)];
        double r = l.panel;
        if (l.pattern >= 0) {
            const double f = fractions[static_cast<size_t>(l.pattern)];
            r = 1.0 / ((1.0 - f) / l.panel + f / l.bridge);
        }
        ev->layerR[static_cast<size_t>(i)] = r;
        (cap >= 0 && i > cap ? outer : inner) += r;
    }
    ev->rLower = capped(inner, outer);
}

bool Positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

} // namespace

double AirLayerResistance(double thickness, THeatFlow direction)
{
    const int c = Column(direction);
    const double mm = thickness * 1000.0;
    const size_t n = sizeof(kAirTable) / sizeof(kAirTable[0]);
    if (!(mm > 0.0))
        return 0.0;
    for (size_t k = 1; k < n; ++k) {
        const TAirRow& a = kAirTable[k - 1];
        const TAirRow& b = kAirTable[k];
        if (mm <= b.mm)
            return a.r[c] + (b.r[c] - a.r[c]) * (mm - a.mm) / (b.mm - a.mm);
    }
    return kAirTable[n - 1].r[c];
}

bool HasSecondMaterial(const TLayerList& layers)
{
    for (int i = 0; i < layers.GetCount(); ++i)
        if (layers.GetAt(i)->IsInhomogeneous())
            return true;
    return false;
}

const char* HeatFlowKey(THeatFlow direction)
{
    switch (direction) {
    case THeatFlow::Upward:
        return "up";
    case THeatFlow::Downward:
        return "down";
    case THeatFlow::Horizontal:
        break;
    }
    return "horizontal";
}

THeat6946Result ComputeHeat6946(const TComponentData& data)
{
    THeat6946Result res;
    const TComponentType* kind = FindComponentType(data.type);
    const int n = data.layers.GetCount();
    if (!kind) {
        res.error = wxString::Format(wxS("Unbekannte Bauteilart %d"), data.type);
        return res;
    }
    res.direction = kind->heatFlow;
    res.rsi = kind->rsi6946;
    res.rse = kind->rse6946;
    if (n == 0) {
        res.error = wxString::FromUTF8("Das Bauteil hat keine Schichten.");
        return res;
    }

    std::vector<TLayerR> rs(static_cast<size_t>(n));
    std::vector<double> fractions;
    std::vector<wxString> groups; // per pattern; empty for an independent layer
    int cut = n;                  // layers from here on lie behind a well-ventilated layer
    int vent = -1;                // a slightly ventilated layer
    for (int i = 0; i < n; ++i) {
        const TLayer& l = *data.layers.GetAt(i);
        const TAirLayer& air = l.GetAirLayer();
        TLayerR& r = rs[static_cast<size_t>(i)];
        if (!Positive(l.GetThickness())) {
            res.error = wxString::Format(wxString::FromUTF8("Schicht %d: Dicke ungültig"), i + 1);
            return res;
        }
        if (air.IsSet()) {
            r.panel = AirLayerResistance(l.GetThickness(), res.direction);
        } else if (Positive(l.GetLambda())) {
            r.panel = l.GetThickness() / l.GetLambda();
        } else {
            res.error = wxString::Format(wxString::FromUTF8("Schicht %d: λ ungültig"), i + 1);
            return res;
        }
        const TLayerBridge& b = l.GetBridge();
        if (b.IsSet()) {
            if (!(b.fraction < 1.0) || !Positive(b.lambda)) {
                res.error = wxString::Format(
                    wxString::FromUTF8("Schicht %d: zweites Material ungültig (0 < f < 1, λ > 0)"),
                    i + 1);
                return res;
            }
            r.bridge = l.GetThickness() / b.lambda;
            res.inhomogeneous = true;
            int p = -1;
            if (!b.group.empty())
                for (size_t k = 0; k < groups.size(); ++k)
                    if (groups[k] == b.group)
                        p = static_cast<int>(k);
            if (p < 0) {
                if (static_cast<int>(fractions.size()) == kMaxHeatPatterns) {
                    res.error = wxString::Format(
                        wxString::FromUTF8("Mehr als %d unabhängige inhomogene Schichten"),
                        kMaxHeatPatterns);
                    return res;
                }
                p = static_cast<int>(fractions.size());
                fractions.push_back(b.fraction);
                groups.push_back(b.group);
            } else if (b.fraction != fractions[static_cast<size_t>(p)]) {
                res.notes.push_back(wxString::Format(
                    wxString::FromUTF8("Schicht %d: Gruppe „%s“ rechnet mit dem Anteil der "
                                       "ersten Schicht der Gruppe (%s)"),
                    i + 1, b.group, CFormat("%g", fractions[static_cast<size_t>(p)])));
            }
            r.pattern = p;
        }
        if (cut == n && vent < 0 && air.kind == TAirLayerKind::WellVentilated)
            cut = i;
        else if (cut == n && vent < 0 && air.kind == TAirLayerKind::SlightlyVentilated &&
                 air.openingArea > kAvUnventilated) {
            if (air.openingArea >= kAvWell)
                cut = i;
            else
                vent = i;
        }
    }

    // Behind a well-ventilated layer the air is taken as still: Rse = Rsi.
    const double rseVentilated = kind->rsi6946;
    TEvaluation ev;
    if (vent >= 0) {
        TEvaluation well;
        Evaluate(rs, fractions, vent, res.rsi, rseVentilated, -1, &well);
        Evaluate(rs, fractions, cut, res.rsi, res.rse, vent, &ev);
        const double share =
            (data.layers.GetAt(vent)->GetAirLayer().openingArea - kAvUnventilated) /
            (kAvWell - kAvUnventilated);
        res.ventilationShare = share;
        ev.rUpper = (1.0 - share) * ev.rUpper + share * well.rUpper;
        ev.rLower = (1.0 - share) * ev.rLower + share * well.rLower;
    } else {
        if (cut < n) {
            // The well-ventilated layer itself is left out with what lies behind it.
            res.ignoredFrom = cut;
            res.rse = rseVentilated;
            res.ventilationShare = 1.0;
        }
        Evaluate(rs, fractions, cut, res.rsi, res.rse, -1, &ev);
    }
    res.rUpper = ev.rUpper;
    res.rLower = ev.rLower;
    res.rPanel = ev.rPanel;
    res.layerR = ev.layerR;
    res.sections = ev.sections;
    res.rTotal = (res.rUpper + res.rLower) / 2.0;
    res.uValue = 1.0 / res.rTotal;
    res.relativeError = (res.rUpper - res.rLower) / (2.0 * res.rTotal);
    res.applicable = res.rUpper <= 1.5 * res.rLower;
    if (!std::isfinite(res.uValue) || !std::isfinite(res.rTotal)) {
        res.error = wxString::FromUTF8("Die Werte der Schichten ergeben keinen endlichen U-Wert.");
        return res;
    }
    res.computed = true;
    return res;
}
