// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-sweep: the whole default sweep of the four-layer example wall, as
// tkv-calc --sweep runs it (start, every step with its log line, finish).
// Target: well under 500 ms per sweep.
#include "model/componentfile.h"
#include "model/component.h"
#include "model/numtext.h"
#include "calc/simsweep.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadWallFile()
{
    std::ifstream in(std::string(TKV_SOURCE_DIR) + "/examples/aussenwand-tauwasser.tkv",
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_DefaultSweep(benchmark::State& state)
{
    const std::string bytes = ReadWallFile();
    {
        TComponent wall;
        ReadComponentFile(bytes, wall);
        if (wall.GetLayers()->GetCount() != 4 || !wall.IsValid()) {
            state.SkipWithError("examples/aussenwand-tauwasser.tkv not readable");
            return;
        }
    }
    const TSimParams params;
    long steps = 0;
    for (auto _ : state) {
        // Loaded afresh as tkv-calc does.
        TComponent c;
        ReadComponentFile(bytes, c);
        TSimSweep sweep;
        wxString log;
        bool reported = false;
        std::string out;
        steps = 0;
        sweep.Step(TSimSweep::ModeStart, c, params, false, &log, &reported);
        while (sweep.Step(TSimSweep::ModeStep, c, params, false, &log, &reported)) {
            ++steps;
            out += CFormatStd("%5ld", steps) + (reported ? " * " : "   ");
            out += log.utf8_str();
            out += '\n';
        }
        sweep.Step(TSimSweep::ModeFinish, c, params, false, &log, &reported);
        out += log.utf8_str();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["time_per_step"] = benchmark::Counter(
        static_cast<double>(steps) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
