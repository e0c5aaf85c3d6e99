// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-heat: U after DIN EN ISO 6946 by the combined method for a wall
// of four independent inhomogeneous layers (16 sections), alone and with
// the requirements (target: under 10 µs).
#include "calc/heat6946.h"
#include "calc/heatrequirements.h"
#include "calc/moistureproof.h"
#include "model/component.h"

#include <benchmark/benchmark.h>

namespace {

// Battens, studs, a second stud layer crossing them and joists in an air
// layer: every one without a group, so the sections are all 16
// combinations.
TComponentData CrossedWall()
{
    TComponentData d;
    d.SetTypeWithResistances(0);
    auto add = [&d](double t, double lambda, double fraction, bool air) {
        TLayer l(t, lambda, "Schicht", 1, 1);
        l.SetDensity(30);
        if (fraction > 0.0)
            l.SetBridge({"Holz", 0.13, fraction, "", 450, 1600});
        if (air)
            l.SetAirLayer({TAirLayerKind::Unventilated, 0.0});
        d.layers.Insert(d.layers.GetCount(), l);
    };
    add(0.0125, 0.25, 0.0, false);
    add(0.04, 0.035, 0.08, false);
    add(0.16, 0.035, 0.096, false);
    add(0.06, 0.04, 0.1, false);
    add(0.03, 0.0, 0.12, true);
    add(0.02, 0.87, 0.0, false);
    return d;
}

void BM_Heat6946SixteenSections(benchmark::State& state)
{
    const TComponentData d = CrossedWall();
    for (auto _ : state) {
        THeat6946Result r = ComputeHeat6946(d);
        benchmark::DoNotOptimize(r.uValue);
    }
    state.counters["sections"] = static_cast<double>(ComputeHeat6946(d).sections.size());
}

void BM_HeatWithRequirements(benchmark::State& state)
{
    const TComponentData d = CrossedWall();
    TProofResult proof;
    proof.computed = true;
    proof.fRsi = 0.9;
    for (auto _ : state) {
        THeatResult r = ComputeHeat(d, proof);
        benchmark::DoNotOptimize(r.verdict);
    }
}

} // namespace

BENCHMARK(BM_Heat6946SixteenSections)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeatWithRequirements)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
