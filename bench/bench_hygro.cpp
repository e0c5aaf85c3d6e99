// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-hygro: one simulated year of a four-layer wall (about 100 cells)
// under an hourly sine climate, with the analytic Jacobian and with the
// straightforward first version (Jacobian by differences of the residual).
// Target: under 1 s per year on one core.
#include "hygro/hygrosolver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

hygro::THygroMaterial Material(const char* name, double lambda, double rho, double mu, double w80,
                               double wf, double a)
{
    std::string error;
    return hygro::MakeMaterial(name, lambda, rho, 850, mu, w80, wf, a, &error);
}

// Hourly values: each hour's air is the sine at its start.
void HourlySine(double t, hygro::TAmbient* in, hygro::TAmbient* out)
{
    const double hour = std::floor(t / 3600.0 - 1e-9);
    const double year = 2 * M_PI * hour / 8760.0;
    const double day = 2 * M_PI * hour / 24.0;
    *in = {20.0 + 1.0 * std::sin(year), 0.5 + 0.1 * std::sin(year)};
    *out = {9.0 - 9.0 * std::cos(year) + 4.0 * std::sin(day),
            0.8 + 0.1 * std::cos(year) - 0.05 * std::sin(day)};
}

void BM_WallYear(benchmark::State& state)
{
    const std::vector<hygro::TLayerSpec> layers = {
        {Material("Kalkputz", 0.7, 1600, 10, 15, 250, 0.05), 0.015},
        {Material("Ziegel", 0.6, 1650, 10, 9.5, 370, 0.2), 0.24},
        {Material("Holzfaser", 0.045, 160, 3, 12, 250, 0.002), 0.10},
        {Material("Kalkzementputz", 0.8, 1800, 15, 30, 200, 0.02), 0.02}};
    hygro::TGridSettings grid;
    grid.firstCell = 1e-3;
    grid.growth = 1.2;
    grid.maxCell = 0.012;
    hygro::TSolverSettings settings;
    settings.align = 3600.0;
    settings.numericJacobian = state.range(0) == 1;
    long steps = 0, iterations = 0;
    int cells = 0;
    for (auto _ : state) {
        hygro::THygroSolver solver(layers, grid, hygro::TSurface::WithCoating(0.13, 2.5e-8, 0.0),
                                   hygro::TSurface::WithCoating(0.04, 7.5e-8, 0.0));
        solver.SetUniform(20.0, 0.8);
        const hygro::TRunResult r = solver.Run(365 * 86400.0, HourlySine, {}, settings);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        steps = r.steps;
        iterations = r.iterations;
        cells = solver.Cells();
        benchmark::DoNotOptimize(r.waterFinal);
    }
    state.counters["cells"] = cells;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["newton"] = static_cast<double>(iterations);
    // Seconds per cell and step.
    state.counters["per_cell_step"] = benchmark::Counter(
        static_cast<double>(cells) * static_cast<double>(steps),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// 0: analytic Jacobian; 1: the first version's Jacobian by differences.
BENCHMARK(BM_WallYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
