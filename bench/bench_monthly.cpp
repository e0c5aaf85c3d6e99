// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-monthly: the monthly method of DIN EN ISO 13788 of a ten-layer
// roof, all 12 months of Potsdam and Braunlage with the start-month search
// (target: under 1 ms).
#include "calc/monthly.h"

#include <benchmark/benchmark.h>

namespace {

// Ten layers, a thick insulation among them (R 4 m^2*K/W: 16 sub-layers),
// condensing at the outer board in winter.
TComponentData Roof()
{
    TComponentData d;
    d.type = 4;
    const struct
    {
        double d, lambda, mu;
    } layers[] = {{0.0125, 0.25, 8},  {0.024, 0.13, 50}, {0.0002, 0.2, 2000}, {0.04, 0.035, 1},
                  {0.16, 0.04, 1},    {0.02, 0.13, 50},  {0.04, 0.035, 1},    {0.022, 0.13, 200},
                  {0.0005, 0.2, 200}, {0.03, 0.13, 50}};
    for (int i = 0; i < 10; ++i)
        d.layers.Insert(
            i, TLayer(layers[i].d, layers[i].lambda, "Schicht", layers[i].mu, layers[i].mu));
    d.monthly.humidityClass = 3;
    return d;
}

void BM_Monthly(benchmark::State& state, const char* climate)
{
    const TComponentData data = Roof();
    const TMonthlyClimate c = *FindBuiltInMonthlyClimate(climate);
    for (auto _ : state) {
        TMonthlyResult r = ComputeMonthly(data, c);
        benchmark::DoNotOptimize(r);
    }
    const TMonthlyResult r = ComputeMonthly(data, c);
    state.counters["sublayers"] = r.subLayers;
    state.counters["start"] = r.startMonth;
    state.counters["max_kg"] = r.maxAccumulated;
}

} // namespace

BENCHMARK_CAPTURE(BM_Monthly, Potsdam, "Potsdam")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Monthly, Braunlage, "Braunlage")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
