// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/monthlybalance.h"

#include "calc/moistureproof.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxSubLayerR = 0.25; // m^2*K/W
constexpr double kDelta0 = 2e-10;      // kg/(m*s*Pa), vapour permeability of air
// Below this a period's condensate (kg/m^2) is the line grazing the curve.
constexpr double kNoCondensate = 1e-6;

struct TGrid
{
    std::vector<double> x;   // sd from the inside, m, per boundary 0..N
    std::vector<double> r;   // thermal resistance from the inner surface
    std::vector<int> layerL; // 1-based layer left and right of each boundary
    std::vector<int> layerR;
};

TGrid MakeGrid(const TLayerList& layers)
{
    TGrid g;
    g.x.push_back(0.0);
    g.r.push_back(0.0);
    g.layerL.push_back(0);
    g.layerR.push_back(1);
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        const double r = l->GetThickness() / l->GetLambda();
        const double sd = l->GetThickness() * l->GetMuMax();
        const int parts = std::max(1, static_cast<int>(std::ceil(r / kMaxSubLayerR - 1e-9)));
        const double x0 = g.x.back(), r0 = g.r.back();
        for (int k = 1; k <= parts; ++k) {
            g.x.push_back(x0 + sd * k / parts);
            g.r.push_back(r0 + r * k / parts);
            g.layerL.push_back(i + 1);
            g.layerR.push_back(k == parts ? i + 2 : i + 1);
        }
    }
    g.layerR.back() = 0;
    return g;
}

// The tightest vapour-pressure line under saturation, held at the wet
// boundaries: per anchor segment the lower convex hull of the saturation
// pressures. Returns per boundary the period's net amount, kg/m^2.
class TPeriodLine
{
public:
    TPeriodLine(const TGrid& grid, double rsi, double rse)
        : m_g(grid),
          m_rsi(rsi),
          m_rTotal(rsi + grid.r.back() + rse)
    {
        const size_t n = grid.x.size();
        m_y.resize(n);
        m_hull.reserve(n);
        m_amount.resize(n);
    }

    const std::vector<double>& Amounts(const TBalancePeriod& p, const std::vector<double>& water)
    {
        const size_t n = m_g.x.size();
        for (size_t j = 0; j < n; ++j) {
            const double theta = p.thetaI - (p.thetaI - p.thetaE) * (m_rsi + m_g.r[j]) / m_rTotal;
            m_y[j] = ProofSatPressure(TProofNorm::Din2018, theta);
        }
        m_y.front() = std::min(p.pI, m_y.front());
        m_y.back() = std::min(p.pE, m_y.back());

        m_hull.clear();
        m_hull.push_back(0);
        size_t anchor = 0;
        for (size_t j = 1; j < n; ++j) {
            // Monotone chain back to the last anchor only: a wet boundary
            // holds the line at saturation.
            while (m_hull.size() >= 2 && m_hull[m_hull.size() - 2] >= anchor) {
                const size_t a = m_hull[m_hull.size() - 2], b = m_hull.back();
                const double cross = (m_g.x[b] - m_g.x[a]) * (m_y[j] - m_y[a]) -
                                     (m_y[b] - m_y[a]) * (m_g.x[j] - m_g.x[a]);
                if (cross > 0.0)
                    break;
                m_hull.pop_back();
            }
            m_hull.push_back(j);
            if (j + 1 < n && water[j] > 0.0)
                anchor = j;
        }

        std::fill(m_amount.begin(), m_amount.end(), 0.0);
        const double seconds = p.hours * 3600.0;
        for (size_t k = 1; k + 1 < m_hull.size(); ++k) {
            const size_t a = m_hull[k - 1], b = m_hull[k], c = m_hull[k + 1];
            const double in = (m_y[a] - m_y[b]) / (m_g.x[b] - m_g.x[a]);
            const double out = (m_y[b] - m_y[c]) / (m_g.x[c] - m_g.x[b]);
            const double amount = kDelta0 * (in - out) * seconds;
            if (water[b] > 0.0 || amount >= kNoCondensate)
                m_amount[b] = amount;
        }
        return m_amount;
    }

private:
    const TGrid& m_g;
    double m_rsi;
    double m_rTotal;
    std::vector<double> m_y;
    std::vector<size_t> m_hull;
    std::vector<double> m_amount;
};

} // namespace

TBalanceResult ComputeBalance(const TLayerList& layers, double rsi, double rse,
                              const std::vector<TBalancePeriod>& periods)
{
    TBalanceResult res;
    const int count = static_cast<int>(periods.size());
    res.condensate.assign(periods.size(), 0.0);
    res.accumulated.assign(periods.size(), 0.0);
    if (layers.GetCount() == 0 || count == 0)
        return res;
    const TGrid grid = MakeGrid(layers);
    const size_t n = grid.x.size();
    res.subLayers = static_cast<int>(n) - 1;
    TPeriodLine line(grid, rsi, rse);

    // The start: from a dry component, the first period that condenses
    // after one that does not.
    std::vector<double> water(n, 0.0);
    std::vector<bool> condenses(periods.size());
    for (size_t p = 0; p < periods.size(); ++p) {
        const std::vector<double>& a = line.Amounts(periods[p], water);
        condenses[p] = std::any_of(a.begin(), a.end(), [](double v) { return v > 0.0; });
    }
    if (std::none_of(condenses.begin(), condenses.end(), [](bool c) { return c; }))
        return res;
    res.allCondense = std::all_of(condenses.begin(), condenses.end(), [](bool c) { return c; });
    res.start = 0;
    if (!res.allCondense)
        for (int p = 0; p < count; ++p)
            if (condenses[static_cast<size_t>(p)] &&
                !condenses[static_cast<size_t>((p + count - 1) % count)]) {
                res.start = p;
                break;
            }

    std::vector<std::vector<double>> net(n, std::vector<double>(periods.size(), 0.0));
    std::vector<std::vector<double>> held(n, std::vector<double>(periods.size(), 0.0));
    for (int k = 0; k < count; ++k) {
        const size_t p = static_cast<size_t>((res.start + k) % count);
        const std::vector<double>& a = line.Amounts(periods[p], water);
        for (size_t j = 1; j + 1 < n; ++j) {
            net[j][p] = a[j];
            water[j] = std::max(0.0, water[j] + a[j]);
            held[j][p] = water[j];
            res.condensate[p] += a[j];
            res.accumulated[p] += water[j];
        }
    }
    res.driesOut = std::all_of(water.begin(), water.end(), [](double w) { return w == 0.0; });

    for (size_t j = 1; j + 1 < n; ++j) {
        const auto top = std::max_element(held[j].begin(), held[j].end());
        if (!(*top > 0.0))
            continue;
        TBalanceBoundary b;
        b.index = static_cast<int>(j);
        b.layerFrom = grid.layerL[j];
        b.layerTo = grid.layerR[j];
        b.sd = grid.x[j];
        b.condensate = net[j];
        b.accumulated = held[j];
        b.maxAccumulated = *top;
        b.periodOfMax = static_cast<int>(top - held[j].begin());
        res.boundaries.push_back(std::move(b));
    }
    const auto top = std::max_element(res.accumulated.begin(), res.accumulated.end());
    res.maxAccumulated = *top;
    res.periodOfMax = *top > 0.0 ? static_cast<int>(top - res.accumulated.begin()) : -1;
    return res;
}
