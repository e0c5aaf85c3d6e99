// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench: time of one calculation of the graphical method (ComputeGraphical,
// the benchmarks keep their name BM_Recalculate) against the bare SatPressure
// loop that any calculation of the same component cannot avoid; and one moisture proof
// of a ten-layer wall with mu ranges (target: under 1 ms with four ranges).
#include "calc/graphical.h"
#include "calc/moistureproof.h"
#include "calc/satpressure.h"
#include "model/component.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kLayerCounts[] = {1, 4, 10, 30};

// Two walls of n layers. The dry one has its masonry inside and its
// insulation outside (no contact with the saturation curve); the condensing
// one alternates masonry and insulation, so that several layers run the
// tangent search too.
std::unique_ptr<TComponent> Wall(int n, bool condensing)
{
    auto c = std::make_unique<TComponent>();
    TLayerList list;
    for (int i = 0; i < n; ++i) {
        const bool insulation = condensing ? i % 3 == 1 : 2 * i >= n;
        list.Insert(i, TLayer(0.02 + 0.01 * (i % 5), insulation ? 0.04 : 0.8, "Schicht", 5.0,
                              insulation ? 1.0 : (condensing && i % 4 == 3 ? 35.0 : 10.0)));
    }
    c->SetLayers(list);
    c->ApplyClimate(false, {{20, 50}, {-10, 80}}, 0);
    return c;
}

void BM_Recalculate(benchmark::State& state)
{
    auto c = Wall(static_cast<int>(state.range(0)), false);
    // Computed again into one result, as the document's cache does.
    TGraphicalResult r;
    for (auto _ : state) {
        ComputeGraphical(*c, &r);
        benchmark::DoNotOptimize(r.condensate);
    }
}

void BM_RecalculateCondensing(benchmark::State& state)
{
    auto c = Wall(static_cast<int>(state.range(0)), true);
    // Computed again into one result, as the document's cache does.
    TGraphicalResult r;
    for (auto _ : state) {
        ComputeGraphical(*c, &r);
        benchmark::DoNotOptimize(r.condensate);
    }
}

// The (n+2)*100 saturation pressures over the same temperatures.
void SatPressureLoop(benchmark::State& state, bool condensing)
{
    auto c = Wall(static_cast<int>(state.range(0)), condensing);
    const std::vector<double> temps = ComputeGraphical(*c).sampleTemps;
    const int samples = static_cast<int>(temps.size());
    std::vector<double> out(static_cast<size_t>(samples));
    for (auto _ : state) {
        for (int j = 0; j < samples; ++j)
            out[static_cast<size_t>(j)] = SatPressure(temps[static_cast<size_t>(j)]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_SatPressureLoop(benchmark::State& state)
{
    SatPressureLoop(state, false);
}
void BM_SatPressureLoopCondensing(benchmark::State& state)
{
    SatPressureLoop(state, true);
}

// Ten layers inside to outside, boards and insulation, two foils, with a
// condensation plane; the first `ranges` layers carry a mu range.
TLayerList ProofWall(int ranges)
{
    struct L
    {
        double d, lambda, mu;
    };
    const L layers[] = {{0.0125, 0.25, 8}, {0.0002, 0.2, 5000}, {0.06, 0.04, 1}, {0.015, 0.13, 50},
                        {0.10, 0.04, 1},   {0.015, 0.13, 100},  {0.04, 0.04, 1}, {0.0005, 0.2, 400},
                        {0.022, 0.09, 5},  {0.02, 0.7, 15}};
    TLayerList list;
    for (int i = 0; i < 10; ++i) {
        const L& l = layers[i];
        list.Insert(i, TLayer(l.d, l.lambda, "Schicht", l.mu, i < ranges ? 2.5 * l.mu : l.mu));
    }
    return list;
}

void BM_MoistureProof(benchmark::State& state)
{
    const TLayerList wall = ProofWall(static_cast<int>(state.range(0)));
    const TProofSettings settings;
    for (auto _ : state) {
        TProofResult r = ComputeMoistureProof(wall, 0, settings);
        benchmark::DoNotOptimize(r.condensate);
    }
}

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    for (int n : kLayerCounts) {
        benchmark::RegisterBenchmark("BM_Recalculate", BM_Recalculate)->Arg(n);
        benchmark::RegisterBenchmark("BM_RecalculateCondensing", BM_RecalculateCondensing)->Arg(n);
        benchmark::RegisterBenchmark("BM_SatPressureLoop", BM_SatPressureLoop)->Arg(n);
        benchmark::RegisterBenchmark("BM_SatPressureLoopCondensing", BM_SatPressureLoopCondensing)
            ->Arg(n);
    }
    for (int ranges : {4, 10})
        benchmark::RegisterBenchmark("BM_MoistureProof", BM_MoistureProof)
            ->Arg(ranges)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRecalculate / bare SatPressure loop (dry wall, condensing wall):\n");
    for (int n : kLayerCounts) {
        const std::string suffix = "/" + std::to_string(n);
        auto dry = reporter.times.find("BM_Recalculate" + suffix);
        auto wet = reporter.times.find("BM_RecalculateCondensing" + suffix);
        auto loop = reporter.times.find("BM_SatPressureLoop" + suffix);
        auto wetLoop = reporter.times.find("BM_SatPressureLoopCondensing" + suffix);
        if (dry == reporter.times.end() || wet == reporter.times.end() ||
            loop == reporter.times.end() || wetLoop == reporter.times.end() || loop->second <= 0 ||
            wetLoop->second <= 0)
            continue;
        std::printf("  %2d layers: %.3f  %.3f%s\n", n, dry->second / loop->second,
                    wet->second / wetLoop->second, n == 10 ? "  (target <= 1.3)" : "");
    }
    benchmark::Shutdown();
    return 0;
}
