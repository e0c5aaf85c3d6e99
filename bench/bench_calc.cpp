// tkv-bench: time of one Recalculate against the bare SatPressure loop that
// any calculation of the same component cannot avoid.
#include "model/component.h"
#include "model/satpressure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kLayerCounts[] = {1, 4, 10, 30};

// A wall whose vapour resistance falls towards the outside, as a sound
// design has it; a condensing variant exercises the tangent search too.
std::unique_ptr<TComponent> Wall(int n, bool condensing = false)
{
    auto muMax = [&](int i) { return condensing ? (i % 4 == 3 ? 35.0 : 10.0) : 10.0 * (n - i); };
    auto c = std::make_unique<TComponent>(0, 0, 0, 0, 0, 0);
    TLayerList list;
    for (int i = 0; i < n; ++i)
        list.Insert(i, new TLayer(0.02 + 0.01 * (i % 5), i % 3 == 1 ? 0.04 : 0.8, "Schicht",
                                  5.0, muMax(i)));
    c->SetLayers(list);
    c->SetClimate(false, "-10", "20", "80", "50", 0);
    return c;
}

void BM_Recalculate(benchmark::State& state)
{
    auto c = Wall(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c->Recalculate();
        benchmark::DoNotOptimize(c->GetCondensate());
    }
}

// The (n+2)*100 saturation pressures over the same temperatures.
void BM_SatPressureLoop(benchmark::State& state)
{
    auto c = Wall(static_cast<int>(state.range(0)));
    const int samples = (static_cast<int>(state.range(0)) + 2) * c->GetSamplesPerLayer();
    std::vector<double> temps(c->GetSampleTemps(), c->GetSampleTemps() + samples);
    std::vector<double> out(static_cast<size_t>(samples));
    for (auto _ : state) {
        for (int j = 0; j < samples; ++j)
            out[static_cast<size_t>(j)] = SatPressure(temps[static_cast<size_t>(j)]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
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
        benchmark::RegisterBenchmark("BM_SatPressureLoop", BM_SatPressureLoop)->Arg(n);
    }
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRecalculate / bare SatPressure loop:\n");
    for (int n : kLayerCounts) {
        const std::string suffix = "/" + std::to_string(n);
        auto a = reporter.times.find("BM_Recalculate" + suffix);
        auto b = reporter.times.find("BM_SatPressureLoop" + suffix);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
            continue;
        std::printf("  %2d layers: %.3f%s\n", n, a->second / b->second,
                    n == 10 ? "  (target <= 1.3)" : "");
    }
    benchmark::Shutdown();
    return 0;
}
