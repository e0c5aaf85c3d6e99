// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/graphical.h"
#include "calc/satpressure.h"
#include "climatetext.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct L
{
    double d, lambda, muMax;
};

std::unique_ptr<TComponent> Make(const std::vector<L>& layers, const char* ta, const char* ti,
                                 const char* rfa, const char* rfi, int type = 0)
{
    auto c = std::make_unique<TComponent>();
    TLayerList list;
    for (const L& l : layers)
        list.Insert(list.GetCount(), TLayer(l.d, l.lambda, "", l.muMax, l.muMax));
    c->SetLayers(list);
    c->ApplyClimate(false, testclimate::FromTexts(ti, ta, rfi, rfa), type);
    return c;
}

// The graphical method's result for these layers and this climate.
TGraphicalResult Calc(const std::vector<L>& layers, const char* ta, const char* ti, const char* rfa,
                      const char* rfi, int type = 0)
{
    return ComputeGraphical(*Make(layers, ta, ti, rfa, rfi, type));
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
    const TGraphicalResult r = Calc({{0.24, 0.56, 10}}, "-10", "20", "80", "50");
    EXPECT_TRUE(Near(r.uValue, 1.670644));
    EXPECT_TRUE(Near(r.boundaryTemps[0], 13.4845));
    EXPECT_TRUE(Near(r.boundaryTemps[1], -7.9952));
    EXPECT_NEAR(r.boundaryTemps[1], -10.0 + 0.04 * r.uValue * 30.0, 1e-12);
}

TEST(CalcThermal, SpecialClimates)
{
    // Ti = Ta: every boundary at Ti.
    const TGraphicalResult same = Calc({{0.24, 0.56, 10}, {0.1, 0.04, 1}}, "20", "20", "80", "50");
    for (int i = 0; i <= 2; ++i)
        EXPECT_DOUBLE_EQ(same.boundaryTemps[i], 20.0);
    EXPECT_TRUE(Near(same.uValue, 1.0 / (0.24 / 0.56 + 0.1 / 0.04 + 0.17)));

    // rFi = 100: the dew point is the inside air temperature.
    const TGraphicalResult wet = Calc({{0.24, 0.56, 10}}, "-10", "20", "80", "100");
    EXPECT_NEAR(wet.dewPoint, 20.0, 1e-12);

    // 20 degrees, 50 %: 9.26 degrees. A surface at 13.48 degrees stays dry,
    // a badly insulated one at 9.0 degrees is below the dew point.
    const TGraphicalResult air = Calc({{0.24, 0.56, 10}}, "-10", "20", "80", "50");
    EXPECT_NEAR(air.dewPoint, 9.26, 0.01);
    EXPECT_LT(air.dewPoint, air.boundaryTemps[0]);
    const TGraphicalResult cold = Calc({{0.02, 1.0, 10}}, "-10", "20", "80", "50");
    EXPECT_GT(cold.dewPoint, cold.boundaryTemps[0]);

    // rFi = 0: -109.8.
    const TGraphicalResult dry = Calc({{0.24, 0.56, 10}}, "-10", "20", "80", "0");
    EXPECT_NEAR(dry.dewPoint, -109.8, 1e-12);

    // Rse = 0 (type 3 and 10): the outer surface is at Ta.
    for (int type : {3, 10}) {
        const TGraphicalResult ground = Calc({{0.24, 0.56, 10}}, "-10", "20", "80", "50", type);
        EXPECT_NEAR(ground.boundaryTemps[1], -10.0, 1e-12) << type;
    }
}

TEST(CalcThermal, InnerSurfaceAtExactlyZeroStillHasTheAirsDewPoint)
{
    // Ti = Ta = 0: the inner surface lands exactly on 0.0. The dew point is
    // the inside air's and does not depend on it: 50 % at 0 degrees is
    // -9.09 degrees, whatever was calculated before.
    auto c = Make({{0.24, 0.56, 10}}, "0", "0", "80", "50");
    const TGraphicalResult zero = ComputeGraphical(*c);
    EXPECT_EQ(zero.boundaryTemps[0], 0.0);
    EXPECT_NEAR(zero.dewPoint, -9.09, 0.01);

    c->ApplyClimate(false, testclimate::FromTexts("20", "-10", "50", "80"), 0);
    EXPECT_NEAR(ComputeGraphical(*c).dewPoint, 9.26, 0.01);
    c->ApplyClimate(false, testclimate::FromTexts("0", "0", "50", "80"), 0);
    EXPECT_EQ(ComputeGraphical(*c).dewPoint, zero.dewPoint);
}

TEST(CalcGlaser, NoCondensation)
{
    const TGraphicalResult r = Calc({{0.24, 0.56, 10}}, "-10", "20", "80", "50");
    EXPECT_EQ(r.LastPoint(), 1);
    EXPECT_EQ(r.condensate, 0.0);
    EXPECT_EQ(r.evaporation, 0.0);
    EXPECT_FALSE(r.HasCondensate());
    EXPECT_DOUBLE_EQ(r.points[0].pressure, SatPressure(r.boundaryTemps[0]) * 0.5);
    EXPECT_DOUBLE_EQ(r.points[1].pressure, SatPressure(r.boundaryTemps[1]) * 0.8);
    EXPECT_EQ(r.points[1].sample, 100);
    EXPECT_DOUBLE_EQ(r.diffResistance, 1.5e6 * 2.4);
    EXPECT_DOUBLE_EQ(r.diffFlux,
                     std::fabs(r.points[0].pressure - r.points[1].pressure) / (1.5e6 * 2.4));
    EXPECT_EQ(r.segResistances[0], 0.0); // no condensation test ran
    EXPECT_DOUBLE_EQ(r.maxSatPressure, SatPressure(20.0));
}

TEST(CalcGlaser, WorkedExampleFallbackPoint)
{
    const TGraphicalResult r =
        Calc({{0.015, 0.7, 10}, {0.10, 0.04, 1}, {0.24, 0.81, 10}, {0.02, 0.87, 35}}, "-10", "20",
             "80", "50");
    EXPECT_TRUE(Near(r.uValue, 0.33215));
    const double theta[] = {18.7046, 18.4911, -6.4199, -9.3724, -9.6014};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(r.boundaryTemps[i], theta[i], 1e-4)) << i;

    ASSERT_EQ(r.LastPoint(), 2);
    EXPECT_EQ(r.points[0].sample, 0);
    EXPECT_EQ(r.points[1].sample, 199);
    EXPECT_EQ(r.points[2].sample, 400);
    EXPECT_TRUE(Near(r.points[0].pressure, 1078.53));
    EXPECT_TRUE(Near(r.points[1].pressure, 362.83));
    EXPECT_TRUE(Near(r.points[2].pressure, 215.07));
    EXPECT_TRUE(r.points[2].substituteMark); // set by the fallback
    EXPECT_TRUE(Near(r.diffResistance, 5.025e6));
    EXPECT_TRUE(Near(r.diffFlux, 0.00017183));
    EXPECT_TRUE(Near(r.segResistances[0], 373500));
    EXPECT_TRUE(Near(r.segResistances[1], 4651500));
    EXPECT_TRUE(Near(r.segFluxes[0], 0.0019162));
    EXPECT_TRUE(Near(r.segFluxes[1], 0.000031766));
    EXPECT_TRUE(Near(r.condensate, 2.7136));
    EXPECT_TRUE(Near(r.evaporation, 4.3822));
}

TEST(CalcGlaser, WorkedExampleTangentPoint)
{
    const TGraphicalResult r =
        Calc({{0.015, 0.7, 10}, {0.02, 0.04, 1}, {0.05, 0.81, 10}}, "-15", "20", "80", "60");
    EXPECT_TRUE(Near(r.uValue, 1.32774));
    const double theta[] = {13.9588, 12.9630, -10.2726, -13.1412};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(r.boundaryTemps[i], theta[i], 1e-4)) << i;

    ASSERT_EQ(r.LastPoint(), 2);
    EXPECT_EQ(r.points[1].sample, 197);
    EXPECT_EQ(r.points[2].sample, 300);
    EXPECT_FALSE(r.points[2].substituteMark); // a real tangent
    EXPECT_TRUE(Near(r.points[0].pressure, 956.54));
    EXPECT_TRUE(Near(r.points[1].pressure, 269.45));
    EXPECT_TRUE(Near(r.points[2].pressure, 156.54));
    EXPECT_TRUE(Near(r.points[1].temp, -9.5755));
    EXPECT_TRUE(Near(r.diffResistance, 1.005e6));
    EXPECT_TRUE(Near(r.segResistances[0], 254100));
    EXPECT_TRUE(Near(r.segResistances[1], 750900));
    EXPECT_TRUE(Near(r.segFluxes[0], 0.0027040));
    EXPECT_TRUE(Near(r.segFluxes[1], 0.00015037));
    EXPECT_TRUE(Near(r.condensate, 3.6772));
    EXPECT_TRUE(Near(r.evaporation, 7.9802));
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
        {"foil, 60 mm insulation, 365 mm brick",
         {{0.0002, 0.2, 50000}, {0.06, 0.035, 1}, {0.365, 0.81, 10}},
         0.005,
         0.01,
         false},
        {"foil, 40 mm insulation, 240 mm brick",
         {{0.0002, 0.2, 50000}, {0.04, 0.04, 1}, {0.24, 0.81, 10}},
         0.0,
         0.0,
         false},
        {"plaster, foil, 80 mm insulation, brick",
         {{0.015, 0.7, 10}, {0.0002, 0.2, 50000}, {0.08, 0.04, 1}, {0.24, 0.81, 10}},
         0.0,
         0.0,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TGraphicalResult r = Calc(k.layers, "-10", "20", "80", "50");
        ASSERT_GE(r.LastPoint(), 2);
        EXPECT_GE(r.condensate, k.atLeast);
        EXPECT_LE(r.condensate, k.atMost);
        EXPECT_EQ(r.segFluxes[0] < 0.0, k.risesFromInside);
        const int lp = r.LastPoint();
        for (int q = 0; q < lp; ++q) {
            const double res = r.segResistances[q];
            if (res > 0.0) {
                EXPECT_DOUBLE_EQ(r.segFluxes[q],
                                 (r.points[q].pressure - r.points[q + 1].pressure) / res)
                    << q;
            }
        }
    }
}
