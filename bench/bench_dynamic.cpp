// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-dynamic: the 24-hour dynamic characteristics of a component with
// 1, 4 and 10 layers (target for 10 layers: under 20 µs).
#include "calc/dynamic.h"

#include <benchmark/benchmark.h>

namespace {

TComponentData Wall(int layers)
{
    // Plaster, masonry and insulation in turn: every layer stores heat.
    const double d[] = {0.015, 0.175, 0.06, 0.02, 0.1};
    const double lambda[] = {0.7, 0.99, 0.035, 0.13, 0.8};
    const double rho[] = {1400, 1800, 20, 500, 1800};
    const double c[] = {1000, 1000, 1450, 1600, 1000};
    TComponentData data;
    for (int i = 0; i < layers; ++i) {
        TLayer l(d[i % 5], lambda[i % 5], "Stoff", 10, 10);
        l.SetDensity(rho[i % 5]);
        l.SetSpecificHeat(c[i % 5]);
        data.layers.Insert(i, l);
    }
    data.SetTypeWithResistances(0);
    return data;
}

void BM_Dynamic(benchmark::State& state)
{
    const TComponentData data = Wall(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDynamicResult r = ComputeDynamic(data);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Dynamic)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
