// SPDX-License-Identifier: GPL-3.0-or-later
// The finite-volume solver: grid, linear algebra, Jacobian, balances, and
// the steady state against the program's own U-value calculation.

#include "calc/graphical.h"
#include "componentfields.h"
#include "hygro/hygrosolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace hygro;

namespace {

THygroMaterial Approx(const char* name, double lambda, double rho, double c, double mu, double w80,
                      double wf, double a)
{
    std::string error;
    THygroMaterial m = MakeMaterial(name, lambda, rho, c, mu, w80, wf, a, &error);
    EXPECT_TRUE(error.empty()) << error;
    return m;
}

// Plaster, brick, insulation without hygric data, render: inside to outside.
std::vector<TLayerSpec> Wall()
{
    THygroMaterial brick = Approx("Ziegel", 0.6, 1650, 850, 10, 9.5, 370, 0.2);
    brick.lambdaSlope = 0.002;
    return {{Approx("Kalkputz", 0.7, 1600, 850, 10, 15, 250, 0.05), 0.015},
            {brick, 0.24},
            {Approx("Mineralwolle", 0.04, 60, 850, 1, 0, 0, 0), 0.10},
            {Approx("Kalkzementputz", 0.8, 1800, 850, 15, 30, 200, 0.02), 0.02}};
}

const TClimateFn kSine = [](double t, TAmbient* in, TAmbient* out) {
    const double year = 2 * M_PI * t / (365 * 86400.0);
    const double day = 2 * M_PI * t / 86400.0;
    *in = {20.0, 0.5};
    *out = {8.0 - 9.0 * std::cos(year) + 4.0 * std::sin(day), 0.8 + 0.1 * std::cos(year)};
};

} // namespace

TEST(HygroGrid, FineAtFacesAndExactLayers)
{
    TGridSettings s;
    s.firstCell = 1e-3;
    s.growth = 1.2;
    s.maxCell = 0.02;
    const std::vector<double> d = {0.015, 0.24, 0.0005, 0.10};
    const TGrid g = MakeGrid(d, s);
    ASSERT_EQ(g.faces.size(), 5u);
    EXPECT_NEAR(g.faces.back(), 0.3555, 1e-12);
    double x = 0.0;
    for (std::size_t i = 0; i < g.width.size(); ++i) {
        EXPECT_NEAR(g.centre[i], x + g.width[i] / 2, 1e-12);
        x += g.width[i];
        EXPECT_LE(g.width[i], s.maxCell + 1e-12);
        if (i > 0 && g.layer[i] == g.layer[i - 1]) {
            const double r = g.width[i] / g.width[i - 1];
            EXPECT_LE(std::max(r, 1 / r), s.growth + 1e-9) << i;
        } else if (i > 0) {
            // A layer boundary: the cells on both sides are the finest.
            EXPECT_NEAR(g.faces[g.layer[i]], x - g.width[i], 1e-12);
            EXPECT_LE(g.width[i], s.firstCell + 1e-12);
            EXPECT_LE(g.width[i - 1], s.firstCell + 1e-12);
        }
    }
    EXPECT_LE(g.width.front(), s.firstCell);
    s.refine = 2;
    const TGrid fine = MakeGrid(d, s);
    ASSERT_EQ(fine.width.size(), 2 * g.width.size());
    EXPECT_DOUBLE_EQ(fine.width[0] * 2, g.width[0]);
}

TEST(HygroSolver, BlockTridiagonalSolveMatchesTheProduct)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int n = 9;
    std::vector<double> lo(4 * n), di(4 * n), up(4 * n), x(2 * n), b(2 * n, 0.0);
    for (int i = 0; i < 4 * n; ++i) {
        lo[i] = i < 4 ? 0.0 : u(rng);
        up[i] = i >= 4 * (n - 1) ? 0.0 : u(rng);
        di[i] = u(rng) + ((i % 4 == 0 || i % 4 == 3) ? 5.0 : 0.0);
    }
    for (double& v : x)
        v = u(rng);
    for (int i = 0; i < n; ++i)
        for (int r = 0; r < 2; ++r) {
            double& s = b[2 * i + r];
            for (int c = 0; c < 2; ++c) {
                s += di[4 * i + 2 * r + c] * x[2 * i + c];
                if (i > 0)
                    s += lo[4 * i + 2 * r + c] * x[2 * (i - 1) + c];
                if (i + 1 < n)
                    s += up[4 * i + 2 * r + c] * x[2 * (i + 1) + c];
            }
        }
    ASSERT_TRUE(SolveBlockTridiagonal(lo, di, up, b));
    for (int k = 0; k < 2 * n; ++k)
        EXPECT_NEAR(b[k], x[k], 1e-12);
    std::vector<double> zero(4, 0.0), rhs = {1.0, 1.0};
    std::vector<double> lz = zero, uz = zero;
    EXPECT_FALSE(SolveBlockTridiagonal(lz, zero, uz, rhs));
}

// The analytic Jacobian against differences of the residual, on every kind
// of face: surfaces with and without resistances, layer boundaries, liquid
// and vapour, a cell above saturation.
TEST(HygroSolver, AnalyticJacobianMatchesDifferences)
{
    for (bool contact : {false, true}) {
        const TSurface in = contact ? TSurface() : TSurface::WithCoating(0.13, 2.5e-8, 0.5);
        const TSurface out = TSurface::WithCoating(0.04, 7.5e-8, 0.0);
        THygroSolver s(Wall(), TGridSettings(), in, out);
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::vector<double> t(s.Cells()), phi(s.Cells());
        for (int i = 0; i < s.Cells(); ++i) {
            t[i] = -5.0 + 30.0 * u(rng);
            phi[i] = 0.3 + 0.69 * u(rng);
        }
        // Condensate in the insulation (beside a capillary brick the liquid
        // fluxes of such a state drown the differences in rounding).
        const int wet = static_cast<int>(
            std::find(s.Grid().layer.begin(), s.Grid().layer.end(), 2) - s.Grid().layer.begin());
        phi[wet + 1] = 1.004;
        s.SetState(t, phi);
        s.KeepAsOld();
        for (int i = 0; i < s.Cells(); ++i)
            phi[i] = std::min(phi[i] + 0.01, 1.01);
        s.SetState(t, phi);
        THygroSolver::TSystem a, n;
        const TAmbient inside{20.0, 0.6}, outside{-3.0, 0.9};
        s.Assemble(600.0, inside, outside, true, &a);
        s.AssembleNumeric(600.0, inside, outside, &n);
        for (std::size_t k = 0; k < a.res.size(); ++k)
            EXPECT_EQ(a.res[k], n.res[k]);
        double worst = 0.0;
        for (const auto& [x, y] :
             {std::make_pair(&a.diag, &n.diag), std::make_pair(&a.lower, &n.lower),
              std::make_pair(&a.upper, &n.upper)})
            for (std::size_t k = 0; k < x->size(); ++k) {
                // Relative, or against the row's diagonal entry of the same
                // variable where the entry itself is nearly zero.
                const std::size_t cell = k / 4, row = (k % 4) / 2, col = k % 2;
                const double scale = std::fabs(a.diag[4 * cell + 2 * row + col]) + 1e-30;
                worst =
                    std::max(worst, std::fabs((*x)[k] - (*y)[k]) / (std::fabs((*y)[k]) + scale));
            }
        EXPECT_LT(worst, 1e-4) << contact;
    }
}

// Every step closes its water and energy balance to the Newton tolerance,
// and the run's sum agrees with the contents; the straightforward Jacobian
// by differences gives the same run.
TEST(HygroSolver, BalancesCloseOverAMonthOfSineClimate)
{
    TRunResult runs[2];
    std::vector<double> last[2];
    for (int numeric = 0; numeric < 2; ++numeric) {
        THygroSolver s(Wall(), TGridSettings(), TSurface::WithCoating(0.13, 2.5e-8, 0.0),
                       TSurface::WithCoating(0.04, 7.5e-8, 0.1));
        s.SetUniform(20.0, 0.8);
        TSolverSettings set;
        set.align = 3600.0;
        set.numericJacobian = numeric == 1;
        runs[numeric] = s.Run(30 * 86400.0, kSine, {30 * 86400.0}, set);
        ASSERT_TRUE(runs[numeric].ok) << runs[numeric].error;
        last[numeric] = s.Phis();
        const TRunResult& r = runs[numeric];
        // The wall dries from the building moisture of 80 %.
        EXPECT_LT(r.waterFinal, r.waterInitial - 0.1);
        EXPECT_LT(std::fabs(r.waterBalanceError), 1e-9 * r.waterInitial);
        EXPECT_LT(r.maxStepWaterError, 1e-10 * r.waterInitial);
        EXPECT_LT(std::fabs(r.energyBalanceError), 1e-9 * std::fabs(r.energyInitial));
        EXPECT_GE(r.steps, 720);
    }
    for (std::size_t i = 0; i < last[0].size(); ++i)
        EXPECT_NEAR(last[0][i], last[1][i], 1e-4);
}

// A coating's sd adds sd / delta_a to the surface's vapour resistance and
// holds the building moisture in: the wall dries more slowly behind it.
TEST(HygroSolver, CoatingSlowsTheDrying)
{
    const TSurface open = TSurface::WithCoating(0.04, 7.5e-8, 0.0);
    const TSurface coated = TSurface::WithCoating(0.04, 7.5e-8, 2.0);
    EXPECT_DOUBLE_EQ(open.vapourResistance, 1.0 / 7.5e-8);
    EXPECT_NEAR(coated.vapourResistance - open.vapourResistance, 2.0 / AirVapourPermeability(20.0),
                1.0);
    double dried[2];
    int k = 0;
    for (const TSurface& out : {open, coated}) {
        THygroSolver s(Wall(), TGridSettings(), TSurface::WithCoating(0.13, 2.5e-8, 2.0), out);
        s.SetUniform(20.0, 0.8);
        const TRunResult r = s.Run(
            10 * 86400.0,
            [](double, TAmbient* in, TAmbient* outside) {
                *in = {20, 0.5}, *outside = {10, 0.6};
            },
            {}, TSolverSettings());
        ASSERT_TRUE(r.ok) << r.error;
        dried[k++] = r.waterInitial - r.waterFinal;
    }
    EXPECT_GT(dried[0], 1.2 * dried[1]);
    EXPECT_GT(dried[1], 0.0);
}

TEST(HygroSolver, ARunThatCannotConvergeSaysSo)
{
    THygroSolver s(Wall(), TGridSettings(), TSurface(), TSurface());
    s.SetUniform(20.0, 0.5);
    TSolverSettings set;
    set.maxIterations = 1;
    const TRunResult r = s.Run(86400.0, kSine, {}, set);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("konvergiert nicht"), std::string::npos) << r.error;
}

// In steady conditions the temperatures at the layer boundaries are those
// of the graphical method: the same layers, resistances and climate.
TEST(HygroSolver, SteadyStateReproducesTheUValueTemperatures)
{
    TComponentData d = componentfields::Base();
    // No condensate: its latent heat would move the temperatures.
    d.climate = {{20, 30}, {5, 80}};
    const TComponent c(d);
    const TGraphicalResult g = ComputeGraphical(c);
    ASSERT_TRUE(g.computed);
    ASSERT_FALSE(g.HasCondensate());
    std::vector<TLayerSpec> layers;
    for (int i = 0; i < d.layers.GetCount(); ++i) {
        const TLayer& l = *d.layers.GetAt(i);
        layers.push_back(
            {Approx("", l.GetLambda(), 1000, 1000, l.GetMuMax(), 0, 0, 0), l.GetThickness()});
    }
    THygroSolver s(layers, TGridSettings(), TSurface::WithCoating(d.rsi, 2.5e-8, 0.0),
                   TSurface::WithCoating(d.rse, 7.5e-8, 0.0));
    const TAmbient in{d.climate.inside.temp, d.climate.inside.humidity / 100.0};
    const TAmbient out{d.climate.outside.temp, d.climate.outside.humidity / 100.0};
    s.SetUniform(10.0, 0.6);
    TSolverSettings set;
    set.dtMax = 86400.0;
    const TRunResult r = s.Run(
        3 * 365 * 86400.0, [&](double, TAmbient* a, TAmbient* b) { *a = in, *b = out; }, {}, set);
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<double> t = s.BoundaryTemps(in, out);
    ASSERT_EQ(t.size(), g.boundaryTemps.size());
    for (std::size_t k = 0; k < t.size(); ++k)
        EXPECT_NEAR(t[k], g.boundaryTemps[k], 0.02) << k;
}
