// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/component.h"
#include "calc/satpressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct L { double d, lambda, muMax; };

std::unique_ptr<TComponent> Make(const std::vector<L>& layers, const char* ta, const char* ti,
                                 const char* rfa, const char* rfi, int type = 0)
{
    auto c = std::make_unique<TComponent>(0, 0, 0, 0, 0, 0);
    TLayerList list;
    for (const L& l : layers)
        list.Insert(list.GetCount(), TLayer(l.d, l.lambda, "", l.muMax, l.muMax));
    c->SetLayers(list);
    EXPECT_TRUE(c->SetClimate(false, ta, ti, rfa, rfi, type));
    return c;
}

// Relative closeness to the printed digits.
::testing::AssertionResult Near(double actual, double printed, double rel = 5e-5)
{
    if (std::fabs(actual - printed) <= std::fabs(printed) * rel)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << printed;
}

} // namespace

TEST(SatPressure, ReferenceValues)
{
    EXPECT_NEAR(SatPressure(20.0), 2338.09, 0.005);
    EXPECT_DOUBLE_EQ(SatPressure(0.0), 610.78);
    EXPECT_NEAR(SatPressure(-10.0), 259.50, 0.005);
    EXPECT_NEAR(SatPressure(-20.0), 103.09, 0.005);
    // The ice branch starts just below zero and does not meet the water branch.
    EXPECT_NEAR(SatPressure(-1e-12), 610.5, 1e-6);
}

TEST(CalcThermal, OneLayerWall)
{
    auto c = Make({{0.24, 0.56, 10}}, "-10", "20", "80", "50");
    EXPECT_TRUE(Near(c->GetUValue(), 1.670644));
    EXPECT_TRUE(Near(c->GetBoundaryTemps()[0], 13.4845));
    EXPECT_TRUE(Near(c->GetBoundaryTemps()[1], -7.9952));
    EXPECT_NEAR(c->GetBoundaryTemps()[1], -10.0 + 0.04 * c->GetUValue() * 30.0, 1e-12);
}

TEST(CalcThermal, SpecialClimates)
{
    // Ti = Ta: every boundary at Ti.
    auto same = Make({{0.24, 0.56, 10}, {0.1, 0.04, 1}}, "20", "20", "80", "50");
    for (int i = 0; i <= 2; ++i)
        EXPECT_DOUBLE_EQ(same->GetBoundaryTemps()[i], 20.0);
    EXPECT_TRUE(Near(same->GetUValue(), 1.0 / (0.24 / 0.56 + 0.1 / 0.04 + 0.17)));

    // rFi = 100: the dew point is the inside air temperature.
    auto wet = Make({{0.24, 0.56, 10}}, "-10", "20", "80", "100");
    EXPECT_NEAR(wet->GetDewPoint(), 20.0, 1e-12);

    // 20 degrees, 50 %: 9.26 degrees. A surface at 13.48 degrees stays dry,
    // a badly insulated one at 9.0 degrees is below the dew point.
    auto air = Make({{0.24, 0.56, 10}}, "-10", "20", "80", "50");
    EXPECT_NEAR(air->GetDewPoint(), 9.26, 0.01);
    EXPECT_LT(air->GetDewPoint(), air->GetBoundaryTemps()[0]);
    auto cold = Make({{0.02, 1.0, 10}}, "-10", "20", "80", "50");
    EXPECT_GT(cold->GetDewPoint(), cold->GetBoundaryTemps()[0]);

    // rFi = 0: -109.8.
    auto dry = Make({{0.24, 0.56, 10}}, "-10", "20", "80", "0");
    EXPECT_NEAR(dry->GetDewPoint(), -109.8, 1e-12);

    // Rse = 0 (type 3 and 10): the outer surface is at Ta.
    for (int type : {3, 10}) {
        auto ground = Make({{0.24, 0.56, 10}}, "-10", "20", "80", "50", type);
        EXPECT_NEAR(ground->GetBoundaryTemps()[1], -10.0, 1e-12) << type;
    }
}

TEST(CalcThermal, InnerSurfaceAtExactlyZeroKeepsTheDewPoint)
{
    // Ti = 13, Ta = 0, Rsi 0.13, R_T = 1.3: theta0 = 13 - 0.13 * 10 = ... pick
    // a wall whose inner surface lands exactly on 0.0: Ti = Ta = 0.
    auto c = Make({{0.24, 0.56, 10}}, "0", "0", "80", "50");
    EXPECT_EQ(c->GetBoundaryTemps()[0], 0.0);
    EXPECT_EQ(c->GetDewPoint(), 0.0); // never calculated: stays 0.0

    ASSERT_TRUE(c->SetClimate(false, "-10", "20", "80", "50", 0));
    const double dew = c->GetDewPoint();
    EXPECT_NE(dew, 0.0);
    ASSERT_TRUE(c->SetClimate(false, "0", "0", "80", "90", 0));
    EXPECT_EQ(c->GetDewPoint(), dew); // unchanged by the 0.0 surface
}

TEST(CalcGlaser, NoCondensation)
{
    auto c = Make({{0.24, 0.56, 10}}, "-10", "20", "80", "50");
    EXPECT_EQ(c->GetLastPointIndex(), 1);
    EXPECT_DOUBLE_EQ(c->GetLastPoint(), 1.0);
    EXPECT_EQ(c->GetCondensate(), 0.0);
    EXPECT_EQ(c->GetEvaporation(), 0.0);
    const double* p = c->GetPointPressures();
    EXPECT_DOUBLE_EQ(p[0], SatPressure(c->GetBoundaryTemps()[0]) * 0.5);
    EXPECT_DOUBLE_EQ(p[1], SatPressure(c->GetBoundaryTemps()[1]) * 0.8);
    EXPECT_EQ(c->GetPointSamples()[1], 100);
    EXPECT_DOUBLE_EQ(c->GetDiffResistance(), 1.5e6 * 2.4);
    EXPECT_DOUBLE_EQ(c->GetDiffFlux(), std::fabs(p[0] - p[1]) / (1.5e6 * 2.4));
    EXPECT_EQ(c->GetSegResistances()[0], 0.0); // no condensation test ran
    EXPECT_DOUBLE_EQ(c->GetMaxSatPressure(), SatPressure(20.0));
}

TEST(CalcGlaser, WorkedExampleFallbackPoint)
{
    auto c = Make({{0.015, 0.7, 10}, {0.10, 0.04, 1}, {0.24, 0.81, 10}, {0.02, 0.87, 35}},
                  "-10", "20", "80", "50");
    EXPECT_TRUE(Near(c->GetUValue(), 0.33215));
    const double theta[] = {18.7046, 18.4911, -6.4199, -9.3724, -9.6014};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(c->GetBoundaryTemps()[i], theta[i], 1e-4)) << i;

    ASSERT_EQ(c->GetLastPointIndex(), 2);
    const int* s = c->GetPointSamples();
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 199);
    EXPECT_EQ(s[2], 400);
    const double* p = c->GetPointPressures();
    EXPECT_TRUE(Near(p[0], 1078.53));
    EXPECT_TRUE(Near(p[1], 362.83));
    EXPECT_TRUE(Near(p[2], 215.07));
    EXPECT_EQ(c->GetPointFlags()[2], 1); // set by the fallback
    EXPECT_TRUE(Near(c->GetDiffResistance(), 5.025e6));
    EXPECT_TRUE(Near(c->GetDiffFlux(), 0.00017183));
    EXPECT_TRUE(Near(c->GetSegResistances()[0], 373500));
    EXPECT_TRUE(Near(c->GetSegResistances()[1], 4651500));
    EXPECT_TRUE(Near(c->GetSegFluxes()[0], 0.0019162));
    EXPECT_TRUE(Near(c->GetSegFluxes()[1], 0.000031766));
    EXPECT_TRUE(Near(c->GetCondensate(), 2.7136));
    EXPECT_TRUE(Near(c->GetEvaporation(), 4.3822));
}

TEST(CalcGlaser, WorkedExampleTangentPoint)
{
    auto c = Make({{0.015, 0.7, 10}, {0.02, 0.04, 1}, {0.05, 0.81, 10}}, "-15", "20", "80", "60");
    EXPECT_TRUE(Near(c->GetUValue(), 1.32774));
    const double theta[] = {13.9588, 12.9630, -10.2726, -13.1412};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(c->GetBoundaryTemps()[i], theta[i], 1e-4)) << i;

    ASSERT_EQ(c->GetLastPointIndex(), 2);
    EXPECT_EQ(c->GetPointSamples()[1], 197);
    EXPECT_EQ(c->GetPointSamples()[2], 300);
    EXPECT_EQ(c->GetPointFlags()[2], 0); // a real tangent
    const double* p = c->GetPointPressures();
    EXPECT_TRUE(Near(p[0], 956.54));
    EXPECT_TRUE(Near(p[1], 269.45));
    EXPECT_TRUE(Near(p[2], 156.54));
    EXPECT_TRUE(Near(c->GetPointTemps()[1], -9.5755));
    EXPECT_TRUE(Near(c->GetDiffResistance(), 1.005e6));
    EXPECT_TRUE(Near(c->GetSegResistances()[0], 254100));
    EXPECT_TRUE(Near(c->GetSegResistances()[1], 750900));
    EXPECT_TRUE(Near(c->GetSegFluxes()[0], 0.0027040));
    EXPECT_TRUE(Near(c->GetSegFluxes()[1], 0.00015037));
    EXPECT_TRUE(Near(c->GetCondensate(), 3.6772));
    EXPECT_TRUE(Near(c->GetEvaporation(), 7.9802));
}

// Interior insulation behind a PE foil (sd 10 m) on brick: the graphical
// method puts points where more vapour leaves than arrives, or where the line
// even rises from the inside. Such a point dries; booking the difference of
// the flux magnitudes there reported 0.35, 0.38 and 0.63 kg/m2. Fluxes keep
// their direction, inside to outside positive.
TEST(CalcCondensate, OnlyWhereMoreVapourArrivesThanLeaves)
{
    struct Case
    {
        const char* name;
        std::vector<L> layers;
        double atLeast, atMost;
        bool risesFromInside;
    };
    const Case cases[] = {
        // The Glaser proof with this climate (DIN 4108-3:2001) finds 0.005.
        {"foil, 60 mm insulation, 365 mm brick", {{0.0002, 0.2, 50000}, {0.06, 0.035, 1}, {0.365, 0.81, 10}},
         0.005, 0.01, false},
        {"foil, 40 mm insulation, 240 mm brick", {{0.0002, 0.2, 50000}, {0.04, 0.04, 1}, {0.24, 0.81, 10}},
         0.0, 0.0, false},
        {"plaster, foil, 80 mm insulation, brick",
         {{0.015, 0.7, 10}, {0.0002, 0.2, 50000}, {0.08, 0.04, 1}, {0.24, 0.81, 10}}, 0.0, 0.0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = Make(k.layers, "-10", "20", "80", "50");
        ASSERT_GE(c->GetLastPointIndex(), 2);
        EXPECT_GE(c->GetCondensate(), k.atLeast);
        EXPECT_LE(c->GetCondensate(), k.atMost);
        EXPECT_EQ(c->GetSegFluxes()[0] < 0.0, k.risesFromInside);
        const int lp = c->GetLastPointIndex();
        for (int q = 0; q < lp; ++q) {
            const double* p = c->GetPointPressures();
            const double r = c->GetSegResistances()[q];
            if (r > 0.0) {
                EXPECT_DOUBLE_EQ(c->GetSegFluxes()[q], (p[q] - p[q + 1]) / r) << q;
            }
        }
    }
}

TEST(CalcGlaser, ResultArraysReusedWhileTheLayerCountStays)
{
    auto c = Make({{0.24, 0.56, 10}, {0.1, 0.04, 1}}, "-10", "20", "80", "50");
    const double* before = c->GetSampleSatPressures();
    ASSERT_TRUE(c->SetClimate(false, "-5", "22", "80", "50", 0));
    EXPECT_EQ(c->GetSampleSatPressures(), before);
    EXPECT_EQ(c->GetAllocLayers(), 2);
}
