// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/moistureproof.h"
#include "calc/monthly.h"
#include "calc/monthlybalance.h"

#include "prooflayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using prooflayers::L;
using prooflayers::Layers;

::testing::AssertionResult Printed(double value, const char* printed)
{
    const char* point = std::strchr(printed, '.');
    const int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
    const double expected = std::strtod(printed, nullptr);
    if (std::fabs(value - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " does not print as " << printed;
}

// DIN 4108-3:2018-10, Anhang B, Beispiel 1 (timber-frame external wall).
TLayerList TimberFrameWall()
{
    return Layers({{0.019, 0.127, 50, 50, "Spanplatte V20"},
                   {0.0002, 0.2, 10000, 10000, "Dampfbremse"},
                   {0.16, 0.040, 1, 1, "Mineralwolle"},
                   {0.019, 0.127, 100, 100, "Spanplatte V100"}});
}

TMonthlyClimate Uniform(double te, double phie)
{
    TMonthlyClimate c;
    c.name = "test";
    for (TMonthAir& m : c.months)
        m = {te, phie};
    return c;
}

TComponentData Wall(TLayerList layers = TimberFrameWall())
{
    TComponentData d;
    d.layers = std::move(layers);
    d.type = 0; // external wall: Rsi 0.13, Rse 0.04 after DIN EN ISO 6946
    return d;
}

std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

bool HasReason(const TMonthlyResult& r, const char* text)
{
    for (const wxString& s : r.reasons)
        if (Utf8(s).find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The block climate of DIN 4108-3:2018 as a two-"month" year: 90 days at
// -5 degrees C / 80 % against 20 degrees C / 50 % with the proof's Rsi 0.25,
// then 90 days with 1200 Pa on both sides and 1700 Pa in the component (its
// temperature is the dew point of 1700 Pa). The standard prints
// Mc = 0.27 kg/m^2 and Mev = 0.659 kg/m^2 (Anhang B, Beispiel 1).
TEST(MonthlyBalance, BlockClimateOfTheProofAsTwoMonths)
{
    const double evapTemp = ProofDewPoint(TProofNorm::Din2018, 1700.0);
    const std::vector<TBalancePeriod> periods = {
        {2160.0, 20.0, 0.5 * ProofSatPressure(TProofNorm::Din2018, 20.0), -5.0,
         0.8 * ProofSatPressure(TProofNorm::Din2018, -5.0)},
        {2160.0, evapTemp, 1200.0, evapTemp, 1200.0},
    };
    const TBalanceResult r = ComputeBalance(TimberFrameWall(), 0.25, 0.04, periods);
    EXPECT_EQ(r.start, 0);
    EXPECT_FALSE(r.allCondense);
    ASSERT_EQ(r.boundaries.size(), 1u);
    const TBalanceBoundary& b = r.boundaries[0];
    // Sub-layers with R <= 0.25: 1 + 1 + 16 + 1; the plane between layers 3
    // and 4 is boundary 18.
    EXPECT_EQ(r.subLayers, 19);
    EXPECT_EQ(b.index, 18);
    EXPECT_EQ(b.layerFrom, 3);
    EXPECT_EQ(b.layerTo, 4);
    EXPECT_DOUBLE_EQ(b.sd, 3.11);
    EXPECT_TRUE(Printed(b.condensate[0], "0.27"));
    EXPECT_TRUE(Printed(b.condensate[0], "0.269"));
    EXPECT_TRUE(Printed(-b.condensate[1], "0.659"));
    EXPECT_DOUBLE_EQ(b.accumulated[0], b.condensate[0]);
    EXPECT_EQ(b.accumulated[1], 0.0);
    EXPECT_EQ(b.periodOfMax, 0);
    EXPECT_TRUE(r.driesOut);
    EXPECT_DOUBLE_EQ(r.maxAccumulated, b.condensate[0]);
}

// Drying that falls short leaves water at the end of the year; the boundary
// stays at saturation while it holds water, so the second period dries at
// the same rate whatever is there.
TEST(MonthlyBalance, WaterLeftAfterTheCycle)
{
    const double evapTemp = ProofDewPoint(TProofNorm::Din2018, 1700.0);
    const std::vector<TBalancePeriod> periods = {
        {2160.0 * 4, 20.0, 0.5 * ProofSatPressure(TProofNorm::Din2018, 20.0), -5.0,
         0.8 * ProofSatPressure(TProofNorm::Din2018, -5.0)},
        {2160.0, evapTemp, 1200.0, evapTemp, 1200.0},
    };
    const TBalanceResult r = ComputeBalance(TimberFrameWall(), 0.25, 0.04, periods);
    ASSERT_EQ(r.boundaries.size(), 1u);
    const TBalanceBoundary& b = r.boundaries[0];
    EXPECT_NEAR(b.condensate[0], 4 * 0.2693, 5e-4);
    EXPECT_NEAR(b.accumulated[1], b.condensate[0] + b.condensate[1], 1e-12);
    EXPECT_GT(b.accumulated[1], 0.0);
    EXPECT_FALSE(r.driesOut);
}

// fRsi,min = (theta_si,min - theta_e) / (theta_i - theta_e) with
// theta_si,min the dew point of p_i / 0.8. Open-source test values:
// pachi/condensaciones, condensaciones/test/test_comprobaciones.py,
// test_fRsimin (5 degrees C outside, 20 degrees C / 55 % inside: 0.60574531)
// and test_fRsimin1 (75 % inside: 0.930793648). That code takes
// psat(20) as 2337 Pa, 0.06 Pa below the Magnus value, hence 1e-4.
TEST(Monthly, SurfaceFactorPerMonth)
{
    struct Case
    {
        double phiI;
        double expected;
    };
    for (const Case& c : {Case{55.0, 0.60574531}, Case{75.0, 0.930793648}}) {
        TComponentData d = Wall();
        d.monthly.inside = {20.0, c.phiI};
        const TMonthlyResult r = ComputeMonthly(d, Uniform(5.0, 96.0));
        ASSERT_TRUE(r.computed);
        for (const TMonthlyRow& row : r.months)
            EXPECT_NEAR(row.fRsiMin, c.expected, 1e-4);
        EXPECT_EQ(r.criticalMonth, 1); // equal months: the first
    }
}

// The surface against 100 % is information; 80 % decides. The wall's fRsi
// with Rsi 0.25, Rse 0.04 is the proof's.
TEST(Monthly, SurfaceVerdictAndCriticalMonth)
{
    TComponentData d = Wall();
    TMonthlyClimate c = Uniform(10.0, 80.0);
    c.months[1].temp = -10.0; // February the coldest
    c.months[6].temp = 25.0;  // July warmer than inside: no factor
    const TMonthlyResult r = ComputeMonthly(d, c);
    ASSERT_TRUE(r.computed);
    const TProofResult proof = ComputeMoistureProof(d.layers, 0, TProofSettings());
    EXPECT_DOUBLE_EQ(r.fRsi, proof.fRsi);
    EXPECT_EQ(r.criticalMonth, 2);
    EXPECT_TRUE(std::isnan(r.months[6].fRsiMin));
    EXPECT_LT(r.months[1].fRsiMin100, r.months[1].fRsiMin);
    EXPECT_TRUE(r.surfaceOk);

    // A bare 5 cm of concrete: fRsi 0.16 fails against February.
    d.layers = Layers({{0.05, 2.0, 80, 130, "Beton"}});
    const TMonthlyResult bare = ComputeMonthly(d, c);
    EXPECT_FALSE(bare.surfaceOk);
    EXPECT_EQ(bare.verdict, TMonthlyVerdict::Fail);
    EXPECT_TRUE(HasReason(bare, "Schimmelpilzrisiko"));
}

// ISO 13788 Annex A: 270 Pa per class at 0 degrees C and below, nothing
// from 20 degrees C up, linear between; the inside gets 1.10 times that.
TEST(Monthly, HumidityClasses)
{
    struct Case
    {
        int cls;
        double te, excess;
    };
    const Case cases[] = {{1, -10.0, 270.0}, {3, 0.0, 810.0}, {3, 10.0, 405.0},
                          {5, 5.0, 1012.5},  {4, 20.0, 0.0},  {2, 25.0, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(HumidityClassExcess(c.cls, c.te), c.excess) << c.cls << " " << c.te;

    TComponentData d = Wall();
    d.monthly.humidityClass = 3;
    const TMonthlyResult r = ComputeMonthly(d, *FindBuiltInMonthlyClimate("Potsdam"));
    ASSERT_TRUE(r.computed);
    const TMonthlyRow& jan = r.months[0];
    EXPECT_NEAR(jan.pe, 0.921 * ProofSatPressure(TProofNorm::Din2018, 1.02), 1e-9);
    EXPECT_NEAR(jan.pi, jan.pe + 1.10 * 810.0 * (20.0 - 1.02) / 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(jan.ti, 20.0);
}

// One calendar month worked by hand: the wall with Rsi 0.13, Rse 0.04 in
// the January of Potsdam (1.02 degrees C, 92.1 %), inside 20 degrees C /
// 50 %. Boundary 3/4 at 1.8250 degrees C, psat 696.51 Pa; pi 1168.48 Pa,
// pe 605.40 Pa; gc = 2e-10 * ((1168.48 - 696.51) / 3.11 - (696.51 - 605.40)
// / 1.90) = 2.0762e-8 kg/(m^2*s), over 31 days 0.05561 kg/m^2.
TEST(Monthly, OneMonthOfCondensateWorkedByHand)
{
    const TMonthlyResult r = ComputeMonthly(Wall(), *FindBuiltInMonthlyClimate("Potsdam"));
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(Printed(r.months[0].condensate, "0.05561"));
    EXPECT_TRUE(Printed(r.months[0].pe, "605.40"));
    ASSERT_GE(r.criticalBoundary, 0);
    const TMonthlyBoundary& b = r.boundaries[static_cast<size_t>(r.criticalBoundary)];
    EXPECT_EQ(b.layerFrom, 3);
    EXPECT_EQ(b.layerTo, 4);
    EXPECT_TRUE(r.driesOut);
    EXPECT_EQ(r.verdict, TMonthlyVerdict::Ok);
    // Condensation from November to February: the start is November.
    EXPECT_EQ(r.startMonth, 11);
    EXPECT_EQ(r.months[9].accumulated, 0.0);
    EXPECT_GT(r.months[10].accumulated, 0.0);
    EXPECT_NEAR(r.maxAccumulated, b.maxAccumulated, 1e-12);
}

// Every month condenses: start in January and say so; the water never
// dries, which fails.
TEST(Monthly, EveryMonthCondenses)
{
    TComponentData d = Wall();
    const TMonthlyResult r = ComputeMonthly(d, Uniform(-5.0, 80.0));
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(r.allMonthsCondense);
    EXPECT_EQ(r.startMonth, 1);
    EXPECT_FALSE(r.driesOut);
    EXPECT_EQ(r.monthOfMax, 12);
    EXPECT_EQ(r.verdict, TMonthlyVerdict::Fail);
    EXPECT_TRUE(HasReason(r, "in jedem Monat"));
    EXPECT_TRUE(HasReason(r, "nicht aus"));
}

// No month condenses: no start month, verdict none.
TEST(Monthly, NoCondensate)
{
    const TMonthlyResult r = ComputeMonthly(Wall(), Uniform(15.0, 60.0));
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.startMonth, 0);
    EXPECT_TRUE(r.boundaries.empty());
    EXPECT_EQ(r.maxAccumulated, 0.0);
    EXPECT_EQ(r.verdict, TMonthlyVerdict::None);
}

// Limits: 0.5 kg/m^2 between capillary-inactive layers; wood takes 5 % of
// its mass (here the outer board as wood of 600 kg/m^3: 0.57 kg/m^2).
TEST(Monthly, LimitsOfTheProof)
{
    TMonthlyClimate cold = Uniform(-5.0, 80.0);
    for (size_t m = 3; m < 12; ++m)
        cold.months[m] = {18.0, 60.0};
    TLayerList layers = Layers({{0.019, 0.127, 50, 50, "Spanplatte V20"},
                                {0.0002, 0.2, 3000, 3000, "Dampfbremse"},
                                {0.16, 0.040, 1, 1, "Mineralwolle", TLayerClass::CapillaryInactive},
                                {0.019, 0.127, 100, 100, "Holz", TLayerClass::Wood, 600.0}});
    const TMonthlyResult r = ComputeMonthly(Wall(layers), cold);
    ASSERT_TRUE(r.computed);
    ASSERT_GE(r.criticalBoundary, 0);
    const TMonthlyBoundary& b = r.boundaries[static_cast<size_t>(r.criticalBoundary)];
    EXPECT_EQ(b.limit, 1.0); // mineral wool against wood
    EXPECT_TRUE(HasReason(r, "Schicht 4: Massezunahme"));
    const double increase = 100.0 * b.maxAccumulated / (600.0 * 0.019);
    EXPECT_EQ(r.verdict == TMonthlyVerdict::Fail, increase > 5.0 || b.maxAccumulated > 1.0);
}

TEST(Monthly, RefusesWhatCannotBeComputed)
{
    TComponentData d = Wall(Layers({{0.1, 0.0, 1, 1}}));
    EXPECT_FALSE(ComputeMonthly(d, Uniform(0, 80)).computed);
    d = Wall(TLayerList());
    EXPECT_FALSE(ComputeMonthly(d, Uniform(0, 80)).computed);
    d = Wall();
    d.type = 99;
    EXPECT_FALSE(ComputeMonthly(d, Uniform(0, 80)).computed);
    d = Wall();
    d.monthly.inside = {20.0, 0.0};
    const TMonthlyResult r = ComputeMonthly(d, Uniform(0, 80));
    EXPECT_FALSE(r.computed);
    EXPECT_FALSE(r.error.empty());
}

TEST(MonthlyClimate, BuiltInsAndTheirSource)
{
    ASSERT_EQ(BuiltInMonthlyClimates().size(), 3u);
    EXPECT_EQ(BuiltInMonthlyClimates().front().name, "Potsdam");
    const TMonthlyClimate* b = FindBuiltInMonthlyClimate("braunlage");
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->months[0].temp, -0.78);
    EXPECT_DOUBLE_EQ(b->months[11].humidity, 96.1);
    EXPECT_NE(Utf8(b->source).find("BuildingSystems"), std::string::npos);
    EXPECT_EQ(FindBuiltInMonthlyClimate("Berlin"), nullptr);
}

TEST(MonthlyClimate, CsvFile)
{
    std::string good = "month;temperature_c;rel_humidity_percent\r\n";
    for (int m = 12; m >= 1; --m)
        good += std::to_string(m) + (m % 2 ? ";" : ",") + "-1.5, 85\r\n";
    TMonthlyClimate c;
    wxString error;
    ASSERT_TRUE(ParseMonthlyClimateCsv(good, &c, &error)) << Utf8(error);
    EXPECT_DOUBLE_EQ(c.months[0].temp, -1.5);
    EXPECT_DOUBLE_EQ(c.months[11].humidity, 85.0);

    auto twelve = [](const std::string& row7) {
        std::string s = "Monat;T;phi\n";
        for (int m = 1; m <= 12; ++m)
            s += m == 7 ? row7 + "\n" : std::to_string(m) + ";10;70\n";
        return s;
    };
    struct Bad
    {
        std::string text;
        const char* message;
    };
    const Bad bad[] = {
        {twelve("7;10"), "Zeile 8: drei Werte"},
        {twelve("13;10;70"), "Zeile 8: der Monat"},
        {twelve("7.5;10;70"), "Zeile 8: der Monat"},
        {twelve("7;warm;70"), "Zeile 8: die Temperatur"},
        {twelve("7;10,5;70"), "Zeile 8: drei Werte"},
        {twelve("7;10;0"), "Zeile 8: die relative Feuchte"},
        {twelve("7;10;101"), "Zeile 8: die relative Feuchte"},
        {twelve("6;10;70"), "Zeile 8: Monat 6 kommt"},
        {"1;10;70\n", "Monat 2 fehlt"},
        {"", "keine Monatswerte"},
        {"Monat;T;phi\nMonat;T;phi\n", "Zeile 2: der Monat"},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(ParseMonthlyClimateCsv(b.text, &c, &error)) << b.message;
        EXPECT_NE(Utf8(error).find(b.message), std::string::npos) << Utf8(error);
    }
}

TEST(MonthlyClimate, LoadByNameOrFile)
{
    TMonthlyClimate c;
    wxString error;
    ASSERT_TRUE(LoadMonthlyClimate("", &c, &error));
    EXPECT_EQ(c.name, "Potsdam");
    ASSERT_TRUE(LoadMonthlyClimate("Mannheim", &c, &error));
    EXPECT_DOUBLE_EQ(c.months[6].temp, 20.05);
    EXPECT_FALSE(LoadMonthlyClimate("/nonexistent/klima.csv", &c, &error));
    EXPECT_NE(Utf8(error).find("klima.csv"), std::string::npos);
}

// An inhomogeneous layer counts with its own values (the panel between the
// rafters); its second material changes nothing.
TEST(Monthly, InhomogeneousLayerThroughThePanel)
{
    TComponentData plain = Wall();
    TComponentData rafters = Wall();
    TLayerBridge bridge;
    bridge.material = "Sparren";
    bridge.lambda = 0.13;
    bridge.fraction = 0.1;
    rafters.layers.GetAt(2)->SetBridge(bridge);
    ASSERT_TRUE(rafters.layers.GetAt(2)->IsInhomogeneous());
    const TMonthlyClimate& c = *FindBuiltInMonthlyClimate("Potsdam");
    const TMonthlyResult a = ComputeMonthly(plain, c), b = ComputeMonthly(rafters, c);
    EXPECT_EQ(a.fRsi, b.fRsi);
    EXPECT_EQ(a.maxAccumulated, b.maxAccumulated);
    EXPECT_EQ(a.subLayers, b.subLayers);
}
