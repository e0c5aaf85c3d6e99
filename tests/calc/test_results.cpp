// SPDX-License-Identifier: GPL-3.0-or-later
// The results as values: the graphical method depends on the inputs alone,
// and the cache that the page, the hover, the report and the simulation
// share follows every input.
#include "calc/graphical.h"
#include "calc/results.h"
#include "calc/satpressure.h"
#include "componentfields.h"
#include "format/proofsentences.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void ExpectSameGraphical(const TGraphicalResult& a, const TGraphicalResult& b)
{
    EXPECT_EQ(a.computed, b.computed);
    EXPECT_EQ(a.layerCount, b.layerCount);
    EXPECT_EQ(a.samplesPerLayer, b.samplesPerLayer);
    EXPECT_EQ(a.uValue, b.uValue);
    EXPECT_EQ(a.dewPoint, b.dewPoint);
    EXPECT_EQ(a.boundaryTemps, b.boundaryTemps);
    EXPECT_EQ(a.sampleTemps, b.sampleTemps);
    EXPECT_EQ(a.sampleSatPressures, b.sampleSatPressures);
    EXPECT_EQ(a.maxSatPressure, b.maxSatPressure);
    ASSERT_EQ(a.points.size(), b.points.size());
    for (size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_EQ(a.points[i].sample, b.points[i].sample) << i;
        EXPECT_EQ(a.points[i].pressure, b.points[i].pressure) << i;
        EXPECT_EQ(a.points[i].temp, b.points[i].temp) << i;
        EXPECT_EQ(a.points[i].substituteMark, b.points[i].substituteMark) << i;
    }
    EXPECT_EQ(a.segResistances, b.segResistances);
    EXPECT_EQ(a.segFluxes, b.segFluxes);
    EXPECT_EQ(a.diffResistance, b.diffResistance);
    EXPECT_EQ(a.diffFlux, b.diffFlux);
    EXPECT_EQ(a.condensate, b.condensate);
    EXPECT_EQ(a.evaporation, b.evaporation);
}

void ExpectSameProof(const TProofResult& a, const TProofResult& b)
{
    EXPECT_EQ(a.computed, b.computed);
    EXPECT_EQ(a.norm, b.norm);
    EXPECT_EQ(a.roof, b.roof);
    EXPECT_EQ(a.darkRoof, b.darkRoof);
    EXPECT_EQ(a.uValue, b.uValue);
    EXPECT_EQ(a.thetaSi, b.thetaSi);
    EXPECT_EQ(a.mu, b.mu);
    EXPECT_EQ(a.sd, b.sd);
    ASSERT_EQ(a.planes.size(), b.planes.size());
    for (size_t i = 0; i < a.planes.size(); ++i) {
        EXPECT_EQ(a.planes[i].condensate, b.planes[i].condensate) << i;
        EXPECT_EQ(a.planes[i].limit, b.planes[i].limit) << i;
    }
    EXPECT_EQ(a.condensate, b.condensate);
    EXPECT_EQ(a.evaporation, b.evaporation);
    EXPECT_EQ(a.limit, b.limit);
    EXPECT_EQ(a.verdict, b.verdict);
    EXPECT_EQ(ProofReasonTexts(a), ProofReasonTexts(b));
}

TLayerList Layers(std::initializer_list<TLayer> layers)
{
    TLayerList list;
    for (const TLayer& l : layers)
        list.Insert(list.GetCount(), l);
    return list;
}

const TLayer kPlaster(0.015, 0.7, "Kalkputz", 10, 10);
const TLayer kWool(0.10, 0.04, "Mineralwolle", 1, 1);
const TLayer kBrick(0.24, 0.81, "Kalksandstein", 10, 10);
const TLayer kRender(0.02, 0.87, "Putz", 35, 35);

TComponentData Wall(TLayerList layers, TClimate climate)
{
    TComponentData d;
    d.layers = std::move(layers);
    d.climate = climate;
    d.climateGiven = true;
    d.SetTypeWithResistances(0);
    return d;
}

} // namespace

// A computation sees the inputs as they are now, not the way they got
// there: the largest saturation pressure, the points of the vapour line and
// the dew point are those of the component computed afresh.
TEST(ComputeGraphical, SameInputsGiveTheSameResultWhateverCameBefore)
{
    const TComponentData fourLayers =
        Wall(Layers({kPlaster, kWool, kBrick, kRender}), {{20, 50}, {-10, 80}});
    TComponentData hot = fourLayers;
    hot.climate.inside.temp = 30;
    TComponentData oneLayer = fourLayers;
    oneLayer.layers = Layers({kBrick});
    TComponentData dry = fourLayers;
    dry.climate = {{20, 30}, {5, 60}};
    TComponentData zeroSurface = fourLayers;
    zeroSurface.climate = {{0, 50}, {0, 80}};
    TComponentData notGiven = fourLayers;
    notGiven.climateGiven = false;

    const struct
    {
        const char* name;
        TComponentData before, after;
    } cases[] = {
        {"a hotter room, then the layers removed", hot, oneLayer},
        {"four layers, then one", fourLayers, oneLayer},
        {"one layer, then four", oneLayer, fourLayers},
        {"condensing, then a dry climate", fourLayers, dry},
        {"dry, then condensing", dry, fourLayers},
        {"a climate, then the inner surface at exactly 0 degrees", fourLayers, zeroSurface},
        {"computed, then the climate withdrawn", fourLayers, notGiven},
    };
    TResultCache shared;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TComponent c(k.before);
        ComputeGraphical(c);
        shared.Get(c);
        c.Restore(k.after);

        const TGraphicalResult fresh = ComputeGraphical(TComponent(k.after));
        ExpectSameGraphical(ComputeGraphical(c), fresh);
        ExpectSameGraphical(shared.Get(c).graphical, fresh);
    }

    // The mild climate's largest pressure is its own: Ti >= Ta puts it at
    // the inside air, below the hotter room's.
    TComponent c(hot);
    const double hotMax = ComputeGraphical(c).maxSatPressure;
    c.SetInsideTemp(20);
    c.SetLayersOnly(Layers({kBrick}));
    const TGraphicalResult mild = ComputeGraphical(c);
    EXPECT_LT(mild.maxSatPressure, hotMax);
    EXPECT_DOUBLE_EQ(mild.maxSatPressure, mild.sampleSatPressures[0]);
    EXPECT_DOUBLE_EQ(mild.maxSatPressure, SatPressure(20.0));
}

TEST(ComputeGraphical, NothingWithoutLayersOrClimate)
{
    TComponent none;
    EXPECT_FALSE(ComputeGraphical(none).computed);

    TComponent noLayers;
    noLayers.ApplyClimate(false, {{20, 50}, {-10, 80}}, 0);
    const TResults r = ComputeResults(noLayers);
    EXPECT_FALSE(r.graphical.computed);
    EXPECT_TRUE(r.graphical.points.empty());
    EXPECT_FALSE(r.proof.computed);

    // The proof needs no climate of the component.
    TComponent noClimate;
    noClimate.SetLayersOnly(Layers({kPlaster, kBrick}));
    const TResults p = ComputeResults(noClimate);
    EXPECT_FALSE(p.graphical.computed);
    EXPECT_TRUE(p.proof.computed);
}

// One cache, every input changed in turn and changed back: each answer is
// the fresh computation of the inputs asked for, computed again.
TEST(TResultCache, RecomputesWhenAnyInputChanges)
{
    const TComponentData base = componentfields::Base();
    const TResults baseFresh = ComputeResults(TComponent(base));
    ASSERT_TRUE(baseFresh.graphical.HasCondensate());
    ASSERT_TRUE(baseFresh.proof.computed);

    TResultCache cache;
    TComponent c(base);
    for (const componentfields::TFieldChange& field : componentfields::Changes()) {
        SCOPED_TRACE(field.name);
        cache.Get(c);
        const long before = cache.GetGraphicalRuns();
        field.change(c);
        const TResults& changed = cache.Get(c);
        EXPECT_EQ(cache.GetGraphicalRuns(), before + 1) << "not computed again";
        const TResults fresh = ComputeResults(c);
        ExpectSameGraphical(changed.graphical, fresh.graphical);
        ExpectSameProof(changed.proof, fresh.proof);

        c.Restore(base);
        const TResults& back = cache.Get(c);
        ExpectSameGraphical(back.graphical, baseFresh.graphical);
        ExpectSameProof(back.proof, baseFresh.proof);
    }
}

TEST(TResultCache, SameObjectWhileNothingChanged)
{
    TResultCache cache;
    TComponent c(componentfields::Base());
    const TResults* first = &cache.Get(c);
    EXPECT_EQ(cache.GetGraphicalRuns(), 1);
    EXPECT_EQ(cache.GetProofRuns(), 1);

    EXPECT_EQ(&cache.Get(c), first);
    // Another component with the same inputs (the sweep's backup, undo's
    // snapshot) finds the same results.
    const TComponent copy(c);
    EXPECT_EQ(&cache.Get(copy), first);
    c.Restore(copy.GetData());
    cache.Get(c);
    EXPECT_EQ(cache.GetGraphicalRuns(), 1);

    // A climate step of the simulation keeps the proof: it reads only the
    // layers, the kind and its settings.
    c.SetInsideTemp(24);
    cache.Get(c);
    EXPECT_EQ(cache.GetGraphicalRuns(), 2);
    EXPECT_EQ(cache.GetProofRuns(), 1);
}
