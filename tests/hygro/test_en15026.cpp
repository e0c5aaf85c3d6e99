// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark of EN 15026:2007 Annex A (Annex B of DIN EN 15026:2023):
// a semi-infinite wall at 20 °C / 50 % whose surface steps to 30 °C / 95 %,
// with the material functions of A.2 (hygro/en15026.cpp). The case as
// described in "EN 15026 Benchmark Test Report",
// https://docs.betterbuilding.io/support-and-training/other-support/testing-and-verification/en-15026-benchmark-test-report
// (sections 2 and 3). The limits are Tables A.1 (water content, page 20) and
// A.2 (temperature, page 21) of EN 15026:2007; the reference is the middle
// of each printed band, the analytic solution the limits are drawn around.

#include "hygro/en15026.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hygro;

namespace {

struct TLimit
{
    int day;
    double x; // m
    double min, max;
};

// Table A.1, kg/m³; day 365 at 0.04 m is printed 2.3 wide where every other
// band is 4.3 wide, and is kept as printed.
const TLimit kWater[] = {
    {7, 0.01, 50.2, 54.5},     {7, 0.02, 41.3, 45.6},   {7, 0.03, 40.8, 45.1},
    {7, 0.04, 40.8, 45.1},     {30, 0.01, 81.0, 85.3},  {30, 0.02, 51.1, 55.3},
    {30, 0.03, 43.6, 47.9},    {30, 0.04, 41.5, 45.7},  {30, 0.05, 40.9, 45.2},
    {30, 0.06, 40.8, 45.1},    {30, 0.08, 40.8, 45.1},  {365, 0.01, 117.5, 121.8},
    {365, 0.02, 104.4, 108.7}, {365, 0.03, 88.7, 93.0}, {365, 0.04, 75.6, 77.9},
    {365, 0.05, 62.8, 67.1},   {365, 0.06, 55.7, 60.0}, {365, 0.08, 47.9, 52.2},
    {365, 0.10, 44.1, 48.4}};

// Table A.2, °C.
const TLimit kTemp[] = {
    {7, 0.5, 26.4, 26.9},   {7, 1.0, 23.6, 24.1},   {7, 1.5, 21.7, 22.2},   {7, 2.0, 20.6, 21.1},
    {7, 2.5, 20.0, 20.5},   {7, 3.0, 19.8, 20.4},   {7, 4.0, 19.8, 20.3},   {7, 5.0, 19.8, 20.3},
    {30, 0.5, 28.1, 28.6},  {30, 1.0, 26.5, 27.0},  {30, 1.5, 25.0, 25.5},  {30, 2.0, 23.7, 24.3},
    {30, 2.5, 22.7, 23.2},  {30, 3.0, 21.8, 22.3},  {30, 4.0, 20.7, 21.2},  {30, 5.0, 20.1, 20.6},
    {365, 0.5, 29.2, 29.8}, {365, 1.0, 28.8, 29.3}, {365, 1.5, 28.3, 28.8}, {365, 2.0, 27.8, 28.4},
    {365, 2.5, 27.4, 27.9}, {365, 3.0, 26.9, 27.4}, {365, 4.0, 26.0, 26.6}, {365, 5.0, 25.2, 25.7}};

// The tolerances: 2.5 % of the reference water content, 0.3 K.
double WaterTolerance(const TLimit& l)
{
    return 0.025 * (l.min + l.max) / 2;
}
constexpr double kTempTolerance = 0.3;

class En15026 : public ::testing::Test
{
protected:
    static TEn15026Result base, fine;

    static void SetUpTestSuite()
    {
        base = RunEn15026();
        // Every cell split in two and every step limit halved.
        TEn15026Options o;
        o.refine = 2;
        o.stepDivisor = 2.0;
        fine = RunEn15026(o);
    }

    static double At(const TEn15026Result& r, const TLimit& l, bool water)
    {
        const std::size_t d = static_cast<std::size_t>(
            std::find(r.days.begin(), r.days.end(), l.day) - r.days.begin());
        const std::vector<double>& xs = water ? r.depths : r.tempDepths;
        const std::size_t k =
            static_cast<std::size_t>(std::find(xs.begin(), xs.end(), l.x) - xs.begin());
        EXPECT_LT(k, xs.size()) << l.x;
        return water ? r.water.at(d).at(k) : r.temp.at(d).at(k);
    }
};

TEn15026Result En15026::base;
TEn15026Result En15026::fine;

} // namespace

TEST_F(En15026, WaterContentWithinTableA1)
{
    ASSERT_TRUE(base.ok) << base.error;
    for (const TLimit& l : kWater) {
        const double w = At(base, l, true);
        EXPECT_GE(w, l.min) << "day " << l.day << ", " << l.x << " m";
        EXPECT_LE(w, l.max) << "day " << l.day << ", " << l.x << " m";
        EXPECT_NEAR(w, (l.min + l.max) / 2, WaterTolerance(l)) << "day " << l.day << ", " << l.x;
    }
}

TEST_F(En15026, TemperatureWithinTableA2)
{
    ASSERT_TRUE(base.ok) << base.error;
    for (const TLimit& l : kTemp) {
        const double t = At(base, l, false);
        EXPECT_GE(t, l.min) << "day " << l.day << ", " << l.x << " m";
        EXPECT_LE(t, l.max) << "day " << l.day << ", " << l.x << " m";
        EXPECT_NEAR(t, (l.min + l.max) / 2, kTempTolerance) << "day " << l.day << ", " << l.x;
    }
}

// Halving the cells and the steps moves no value by a tenth of its
// tolerance: the grid and the step control are fine enough.
TEST_F(En15026, HalvedCellsAndStepsMoveResultsLittle)
{
    ASSERT_TRUE(base.ok && fine.ok) << base.error << fine.error;
    EXPECT_EQ(fine.cells, 2 * base.cells);
    EXPECT_GT(fine.run.steps, base.run.steps * 3 / 2);
    for (const TLimit& l : kWater)
        EXPECT_LT(std::fabs(At(base, l, true) - At(fine, l, true)), 0.1 * WaterTolerance(l))
            << "day " << l.day << ", " << l.x << " m";
    for (const TLimit& l : kTemp)
        EXPECT_LT(std::fabs(At(base, l, false) - At(fine, l, false)), 0.1 * kTempTolerance)
            << "day " << l.day << ", " << l.x << " m";
}

// The water that came in over the surface is the water the wall gained,
// and the energy likewise, to far below the digits of the tables.
TEST_F(En15026, BalancesClose)
{
    ASSERT_TRUE(base.ok);
    const TRunResult& r = base.run;
    EXPECT_GT(r.waterInflow, 3.0); // kg/m² taken up in a year
    EXPECT_NEAR(r.waterFinal - r.waterInitial, r.waterInflow, 1e-9 * r.waterInflow);
    EXPECT_LT(std::fabs(r.waterBalanceError), 1e-9);
    EXPECT_LT(std::fabs(r.energyBalanceError), 1e-9 * std::fabs(r.energyFinal));
    EXPECT_GT(r.energyInflow, 1e8); // J/m²: ten kelvin into several metres
    // The closed far end stays undisturbed: semi-infinite for the year.
    EXPECT_NEAR(base.temp.back().back(), 25.47, 0.3);
}
