// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/glaser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The monotone chain one sample at a time, straight from the definition:
// the hull the construction must find, vertex for vertex.
std::vector<int> PlainHull(const TGlaser& g)
{
    std::vector<int> hull;
    const int last = g.SampleCount() - 1;
    for (int j = 0; j <= last; ++j) {
        const double x = g.SampleSd(j), y = g.SampleCurve(j);
        if (!hull.empty() && !(x > g.SampleSd(hull.back()))) {
            if (j != last && (hull.back() == 0 || y >= g.SampleCurve(hull.back())))
                continue;
            hull.pop_back();
        }
        while (hull.size() >= 2) {
            const int a = hull[hull.size() - 2], b = hull.back();
            const double cross = (g.SampleSd(b) - g.SampleSd(a)) * (y - g.SampleCurve(a)) -
                                 (g.SampleCurve(b) - g.SampleCurve(a)) * (x - g.SampleSd(a));
            if (cross > 0.0)
                break;
            hull.pop_back();
        }
        hull.push_back(j);
    }
    return hull;
}

struct L
{
    double d, lambda, muMin, muMax;
};

TLayerList Layers(const std::vector<L>& layers)
{
    TLayerList list;
    for (const L& l : layers)
        list.Insert(list.GetCount(), TLayer(l.d, l.lambda, "", l.muMin, l.muMax));
    return list;
}

// Ordinary layers, with now and then one that does not move along sd (a
// step of its samples below the last bit of the sd before it), one of no
// thermal resistance worth the name (a flat curve) or a foil.
std::vector<L> RandomLayers(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto logU = [&](double lo, double hi) { return lo * std::pow(hi / lo, u(rng)); };
    std::vector<L> layers;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
        const double r = u(rng);
        L l{logU(0.005, 0.3), logU(0.02, 50.0), std::round(logU(1.0, 1e4)), 0.0};
        if (r < 0.1)
            l.d = 1e-18;
        else if (r < 0.15)
            l.lambda = 1e9;
        else if (r < 0.2)
            l.lambda = 1e300;
        else if (r < 0.3)
            l = {0.0002, 0.2, 5000.0, 0.0};
        l.muMax = u(rng) < 0.5 ? l.muMin : l.muMin * 3.0;
        layers.push_back(l);
    }
    return layers;
}

} // namespace

// The hull, taken in runs where the samples allow it, is the one the plain
// chain finds: the same vertices, not merely the same line.
TEST(Glaser, HullIsThePlainMonotoneChain)
{
    std::mt19937 rng(4108);
    for (int trial = 0; trial < 1000; ++trial) {
        SCOPED_TRACE(trial);
        const std::vector<L> layers = RandomLayers(rng);
        const TProofNorm norm = trial % 2 ? TProofNorm::Din2001 : TProofNorm::Din2018;
        TGlaser g(Layers(layers), norm, false, false);
        for (bool atMin : {false, true}) {
            TEvaluation e;
            for (const L& l : layers)
                e.mu.push_back(atMin ? l.muMin : l.muMax);
            g.Evaluate(e);
            ASSERT_EQ(g.HullSamples(), PlainHull(g));
        }
    }
}

// Walking the combinations depth first gives every combination once, each
// exactly as evaluating it on its own does.
TEST(Glaser, CombinationsAreSingleEvaluations)
{
    const std::vector<std::vector<L>> components = {
        // No range at all, then ranges inside, at both ends and everywhere.
        {{0.019, 0.127, 50, 50}, {0.16, 0.04, 1, 1}, {0.019, 0.127, 100, 100}},
        {{0.0125, 0.25, 8, 8},
         {0.0002, 0.2, 2000, 6000},
         {0.16, 0.04, 1, 1},
         {0.015, 0.13, 50, 150},
         {0.02, 0.7, 15, 15}},
        {{0.015, 0.7, 10, 35}, {0.175, 0.99, 25, 25}, {0.12, 0.035, 1, 2}, {0.01, 0.7, 15, 40}},
        {{0.0125, 0.25, 8, 20},
         {0.0002, 0.2, 5000, 12500},
         {0.06, 0.04, 1, 2.5},
         {0.015, 0.13, 50, 125},
         {0.10, 0.04, 1, 2.5},
         {0.02, 0.7, 15, 37.5}},
    };
    for (const std::vector<L>& layers : components) {
        SCOPED_TRACE(layers.size());
        TGlaser g(Layers(layers), TProofNorm::Din2018, false, false);
        std::vector<int> ranged;
        for (int i = 0; i < g.LayerCount(); ++i)
            if (g.MuMin(i) < g.MuMax(i))
                ranged.push_back(i);
        std::vector<TEvaluation> walked(1u << ranged.size());
        std::vector<int> visits(walked.size(), 0);
        g.EvaluateCombinations(ranged, [&](unsigned mask, const TEvaluation& e) {
            ASSERT_LT(mask, walked.size());
            ++visits[mask];
            walked[mask] = e;
        });
        for (unsigned mask = 0; mask < walked.size(); ++mask) {
            SCOPED_TRACE(mask);
            ASSERT_EQ(visits[mask], 1);
            TEvaluation single;
            single.mu = g.MuMaxPerLayer();
            for (size_t b = 0; b < ranged.size(); ++b)
                if (mask & (1u << b))
                    single.mu[static_cast<size_t>(ranged[b])] = g.MuMin(ranged[b]);
            g.Evaluate(single);
            EXPECT_EQ(walked[mask].mu, single.mu);
            EXPECT_EQ(walked[mask].condensate, single.condensate);
            EXPECT_EQ(walked[mask].evaporation, single.evaporation);
            ASSERT_EQ(walked[mask].planes.size(), single.planes.size());
            for (size_t p = 0; p < single.planes.size(); ++p) {
                EXPECT_EQ(walked[mask].planes[p].from.x, single.planes[p].from.x);
                EXPECT_EQ(walked[mask].planes[p].to.x, single.planes[p].to.x);
                EXPECT_EQ(walked[mask].planes[p].rate, single.planes[p].rate);
            }
        }
    }
}
