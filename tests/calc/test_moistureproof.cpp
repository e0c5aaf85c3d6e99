// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/moistureproof.h"
#include "model/numtext.h"
#include "format/proofsentences.h"

#include "prooflayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using prooflayers::L;
using prooflayers::Layers;

// The defaults describe the 2018 edition with no covering declared. A roof of -1 leaves the choice
// to the component type, while 0 and 1 declare "no roof" and "roof" against it;
// RoofsDryFromTheirOwnPressures exercises all three.
TProofSettings Settings(TProofNorm norm = TProofNorm::Din2018, int roof = -1, bool dark = false)
{
    TProofSettings s;
    s.norm = norm;
    s.roof = roof;
    s.darkRoof = dark;
    return s;
}

// The value rounds to the printed text: within half a unit of its last digit.
::testing::AssertionResult Printed(double value, const char* printed)
{
    const char* point = std::strchr(printed, '.');
    // The number of digits after the point sets the tolerance: "0.218" has three, so 0.2175 to
    // 0.2185 passes, while "1168" has none and allows half a unit either way. A trailing zero in
    // the text therefore tightens the check.
    const int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
    const double expected = std::strtod(printed, nullptr);
    // The extra 1e-12 keeps a value that sits exactly on the half unit from failing through binary
    // rounding.
    if (std::fabs(value - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " does not print as " << printed;
}

// Sentences are converted to UTF-8 so that they compare byte for byte with the literals here,
// which contain characters such as ≥, µ and θ.
std::vector<std::string> Reasons(const TProofResult& r)
{
    std::vector<std::string> out;
    for (const wxString& s : ProofReasonTexts(r))
        out.push_back(ToUtf8(s));
    return out;
}

// Matches any part of a sentence, so a test can pin the piece it is about without repeating the
// numbers around it.
bool HasReason(const TProofResult& r, const std::string& text)
{
    for (const std::string& s : Reasons(r))
        if (s.find(text) != std::string::npos)
            return true;
    return false;
}

// DIN 4108-3:2018-10, Anhang B, Beispiel 1: external wall in timber-frame
// construction, inside to outside. The vapour retarder's thermal resistance
// is negligible (0.001 m^2*K/W here).
std::vector<L> TimberFrameWall(double retarderMu = 10000.0)
{
    // Each row gives thickness, conductivity, mu min, mu max and name. The sd values are 0.95,
    // 2.0, 0.16 and 1.9 m, which puts the boundary between layers 3 and 4 at 3.11 m of 5.01 m.
    // Changing retarderMu moves that boundary but leaves the thermal side alone.
    return {{0.019, 0.127, 50, 50, "Spanplatte V20"},
            {0.0002, 0.2, retarderMu, retarderMu, "Dampfbremse"},
            {0.16, 0.040, 1, 1, "Mineralwolle"},
            {0.019, 0.127, 100, 100, "Spanplatte V100"}};
}

// Saturation pressure of the result's edition along the diagram's curve,
// linear between its samples.
double CurveAt(const TProofResult& r, double sd)
{
    const auto& c = r.satCurve;
    // The binary search needs samples in ascending sd, which DiagramData checks, and at least one
    // sample, since the branch below dereferences begin(). Positions outside the curve take the
    // value of the nearest end.
    auto it = std::lower_bound(c.begin(), c.end(), sd,
                               [](const TProofPoint& p, double x) { return p.sd < x; });
    if (it == c.begin())
        return it->value;
    if (it == c.end())
        return c.back().value;
    const TProofPoint& b = *it;
    const TProofPoint& a = *(it - 1);
    // Between samples (1, 1000) and (2, 800) a position of 1.5 gives 1000 - 200 * 0.5 = 900. The
    // comparison keeps two samples at the same sd from dividing by zero.
    return b.sd > a.sd ? a.value + (b.value - a.value) * (sd - a.sd) / (b.sd - a.sd) : b.value;
}

} // namespace

TEST(MoistureProof, PublishedTimberFrameWall2018)
{
    const TProofResult r = ComputeMoistureProof(Layers(TimberFrameWall()), 0, Settings());
    ASSERT_TRUE(r.computed);
    // By hand: the resistances 0.25 + 0.1496 + 0.001 + 4.0 + 0.1496 + 0.04 add up to 4.590, and 1
    // / 4.590 = 0.2179.
    EXPECT_TRUE(Printed(r.uValue, "0.218"));
    EXPECT_TRUE(Printed(r.condensate, "0.27"));
    EXPECT_TRUE(Printed(r.evaporation, "0.659"));
    EXPECT_EQ(r.verdict, TProofVerdict::Ok);

    // A fatal check, because the next line indexes the vector.
    ASSERT_EQ(r.planes.size(), 1u);
    const TProofPlane& p = r.planes[0];
    // Layers are numbered from 1, inside to outside, whereas the vectors in the result are indexed
    // from 0. A plane at a boundary names the layers on both sides and has equal sdFrom and sdTo;
    // a zone has a positive width.
    EXPECT_EQ(p.layerFrom, 3);
    EXPECT_EQ(p.layerTo, 4);
    EXPECT_DOUBLE_EQ(p.sdFrom, 3.11);
    EXPECT_DOUBLE_EQ(p.sdTo, 3.11);
    EXPECT_DOUBLE_EQ(p.limit, 1.0);
    EXPECT_DOUBLE_EQ(p.condensate, r.condensate);
    EXPECT_DOUBLE_EQ(p.evapSatPressure, 1700.0);
    EXPECT_DOUBLE_EQ(r.sdTotal, 5.01);
    // With mu min equal to mu max in every layer there is nothing to choose, so the reported
    // values are simply the input.
    const std::vector<double> mu = {50, 10000, 1, 100};
    EXPECT_EQ(r.mu, mu);

    const std::vector<std::string> why = Reasons(r);
    // The complete list in its order: mould risk, each plane against its limit, the total, drying,
    // and the verdict last. fRsi is 1 - 0.25 * 0.2179 = 0.946, printed with two decimals.
    const std::vector<std::string> expected = {
        "fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
        "Tauwasserebene zwischen Schicht 3 (Mineralwolle) und Schicht 4 (Spanplatte V100): "
        "0.269 kg/m² ≤ 1.0 kg/m².",
        "Tauwassermasse 0.269 kg/m² ≤ 1.0 kg/m².",
        "Verdunstungsmasse 0.659 kg/m² ≥ Tauwassermasse 0.269 kg/m².",
        "Ergebnis: Tauwassernachweis erfüllt.",
    };
    // Compares whole vectors, so an added, dropped or reordered sentence fails here even if the
    // numbers stay right.
    EXPECT_EQ(why, expected);
}

// The same wall under the 2001 edition, worked by hand for a single plane at
// the boundary 3/4: Rsi 0.13, theta there -8.728 degrees, psat 290.79 Pa,
// p_i 1169.09, p_e 207.90 Pa; Z = 1.5e6 per m of sd; 1440 h.
//   g_in  = (1169.09 - 290.79) / (1.5e6 * 3.11)
//   g_out = (290.79 - 207.90) / (1.5e6 * 1.90),  Mc = (g_in - g_out) * 1440
// Drying from psat(12) = 1403.81 Pa against 0.7 * 1403.81 Pa for 2160 h; a
// roof from 12 + 8 * 4.4486 / 4.4692 = 19.730 degrees (2299.44 Pa).
TEST(MoistureProof, TimberFrameWallUnderBothEditions)
{
    struct Case
    {
        TProofNorm norm;
        int roof;
        const char* u;
        const char* mc;
        const char* mev;
        double rsi, condHours, pInside, pOutside, evapP;
    };
    // In the 2018 rows roof and wall agree because only a dark covering raises the drying pressure
    // there. In the 2001 rows the roof changes nothing but the evaporation, since the plane gets
    // warmer while the condensation period stays the same.
    const Case cases[] = {
        {TProofNorm::Din2018, 0, "0.2179", "0.2693", "0.6593", 0.25, 2160, 1168.48, 320.94, 1200.0},
        {TProofNorm::Din2018, 1, "0.2179", "0.2693", "0.6593", 0.25, 2160, 1168.48, 320.94, 1200.0},
        {TProofNorm::Din2001, 0, "0.2237", "0.2292", "0.5142", 0.13, 1440, 1169.09, 207.90, 982.67},
        {TProofNorm::Din2001, 1, "0.2237", "0.2292", "1.6077", 0.13, 1440, 1169.09, 207.90, 982.67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.norm == TProofNorm::Din2001 ? "2001" : "2018") +
                     (c.roof ? " roof" : " wall"));
        const TProofResult r =
            ComputeMoistureProof(Layers(TimberFrameWall()), 0, Settings(c.norm, c.roof));
        ASSERT_TRUE(r.computed);
        EXPECT_EQ(r.roof, c.roof != 0);
        EXPECT_TRUE(Printed(r.uValue, c.u));
        EXPECT_TRUE(Printed(r.condensate, c.mc));
        EXPECT_TRUE(Printed(r.evaporation, c.mev));
        // Constants of the edition are compared exactly; the pressures below come out of a formula
        // and are compared to the two decimals given in the table.
        EXPECT_DOUBLE_EQ(r.rsi, c.rsi);
        EXPECT_DOUBLE_EQ(r.rse, 0.04);
        EXPECT_DOUBLE_EQ(r.condHours, c.condHours);
        EXPECT_DOUBLE_EQ(r.evapHours, 2160.0);
        EXPECT_NEAR(r.pInside, c.pInside, 0.005);
        EXPECT_NEAR(r.pOutside, c.pOutside, 0.005);
        EXPECT_NEAR(r.evapPInside, c.evapP, 0.005);
        // While drying, both sides have the same vapour pressure, so a plane loses water to the
        // inside and to the outside under one pressure difference, divided by the sd on each side.
        EXPECT_DOUBLE_EQ(r.evapPOutside, r.evapPInside);
        EXPECT_EQ(r.verdict, TProofVerdict::Ok);
    }
}

// Published values. 2018: the condensation climate's pressures 1168 and
// 321 Pa ("Periodenbilanzverfahren", wissenwiki.de, table of the boundary
// conditions after DIN 4108-3:2018). 2001: the saturation pressures DIN
// 4108-3:2001 tabulates (2340 Pa at 20, 1403 at 12, 611 at 0 and 260 at -10
// degrees) are met by its formulas to within 0.1 %.
TEST(MoistureProof, SaturationPressureOfTheEditions)
{
    // These are 50 % relative humidity at 20 degrees and 80 % at -5 degrees: half of 2336.95 Pa is
    // 1168.48 Pa, and 0.8 of 401.2 Pa is 320.9 Pa.
    EXPECT_TRUE(Printed(0.5 * ProofSatPressure(TProofNorm::Din2018, 20.0), "1168"));
    EXPECT_TRUE(Printed(0.8 * ProofSatPressure(TProofNorm::Din2018, -5.0), "321"));
    EXPECT_DOUBLE_EQ(ProofSatPressure(TProofNorm::Din2018, 0.0), 610.5);
    // The formulas for ice and water meet at 0 degrees in this edition, so a temperature just
    // below zero must not show a jump.
    EXPECT_NEAR(ProofSatPressure(TProofNorm::Din2018, -1e-9), 610.5, 1e-6);

    const struct
    {
        double theta, table;
    } table2001[] = {{20.0, 2340}, {12.0, 1403}, {0.0, 611}, {-10.0, 260}};
    for (const auto& t : table2001)
        EXPECT_NEAR(ProofSatPressure(TProofNorm::Din2001, t.theta), t.table, 0.001 * t.table)
            << t.theta;

    // The 2001 ice formula starts above the water formula at 0 degrees; the
    // curve must not step up when it gets colder, or a plane appears there.
    double last = ProofSatPressure(TProofNorm::Din2001, 1.0);
    // Steps of 0.01 degrees carry the check across the change of formula at 0. The comparison is
    // strict, so a flat stretch fails as well as a step up.
    for (double theta = 0.99; theta > -1.0; theta -= 0.01) {
        const double p = ProofSatPressure(TProofNorm::Din2001, theta);
        EXPECT_LT(p, last) << theta;
        last = p;
    }

    // The dew point inverts the curve of its edition, on both branches.
    for (TProofNorm norm : {TProofNorm::Din2018, TProofNorm::Din2001})
        for (double theta : {-9.0, -0.1, 0.0, 9.26, 19.0})
            EXPECT_NEAR(ProofDewPoint(norm, ProofSatPressure(norm, theta)), theta, 1e-9) << theta;
}

TEST(MoistureProof, Components)
{
    struct Case
    {
        const char* name;
        std::vector<L> layers;
        TProofVerdict verdict;
        size_t planes;
        // Tells a zone, where condensate spreads over a range of sd, from a plane at a single sd.
        // It applies to every plane of the case and is not read when there are none.
        bool zone;
    };
    const std::vector<Case> cases = {
        {"masonry with external insulation",
         {{0.015, 0.7, 10, 10}, {0.175, 0.99, 25, 25}, {0.12, 0.035, 50, 50}, {0.01, 0.7, 15, 15}},
         TProofVerdict::None,
         0,
         false},
        {"timber frame wall", TimberFrameWall(), TProofVerdict::Ok, 1, false},
        {"zone inside a layer",
         {{0.1, 0.05, 6, 6}, {0.08, 0.37, 4, 4}, {0.12, 0.045, 58, 58}},
         TProofVerdict::Ok,
         1,
         true},
        // A kink at the boundary and on along the curve: one stretch.
        {"zone from a layer boundary",
         {{0.15, 0.035, 13, 13}, {0.16, 0.05, 32, 32}},
         TProofVerdict::Ok,
         1,
         true},
        {"two planes",
         {{0.0125, 0.25, 8, 8},
          {0.08, 0.04, 1, 1},
          {0.015, 0.13, 200, 200},
          {0.08, 0.04, 1, 1},
          {0.015, 0.13, 50, 50}},
         TProofVerdict::Ok,
         2,
         false},
        {"three planes",
         {{0.015, 0.13, 70, 70},
          {0.06, 0.04, 1, 1},
          {0.015, 0.13, 210, 210},
          {0.02, 0.04, 1, 1},
          {0.015, 0.13, 300, 300},
          {0.02, 0.04, 1, 1},
          {0.015, 0.13, 240, 240}},
         TProofVerdict::NotCovered,
         3,
         false},
        // Below the dew point of the room air on its inner surface.
        {"thin concrete slab", {{0.02, 2.0, 80, 80}}, TProofVerdict::Fail, 0, false},
        // Dry inside, but the inner surface too cold: fRsi 0.65.
        {"uninsulated brick wall", {{0.24, 0.56, 10, 10}}, TProofVerdict::Fail, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TProofResult r = ComputeMoistureProof(Layers(c.layers), 0, Settings());
        ASSERT_TRUE(r.computed);
        // Comparing the keys instead of the enum values makes a failure readable. One side is
        // wrapped in std::string so that the text is compared, not the pointers.
        EXPECT_EQ(ProofVerdictKey(r.verdict), std::string(ProofVerdictKey(c.verdict)));
        ASSERT_EQ(r.planes.size(), c.planes);
        double sum = 0.0;
        for (const TProofPlane& p : r.planes) {
            EXPECT_GT(p.condensate, 0.0);
            EXPECT_EQ(p.sdTo > p.sdFrom, c.zone);
            // A zone inside one layer has equal numbers here; a plane between two layers has
            // consecutive ones.
            EXPECT_LE(p.layerFrom, p.layerTo);
            sum += p.condensate;
        }
        EXPECT_NEAR(r.condensate, sum, 1e-12);
        // The sentence depends only on the planes. The slab and the brick wall fail because of
        // their inner surface and still report a dry interior.
        EXPECT_EQ(HasReason(r, "Kein Tauwasser im Bauteil."), c.planes == 0);
        if (c.verdict == TProofVerdict::NotCovered) {
            // With three planes the method gives no drying figure, so evaporation stays at exactly
            // zero and the reason names the count instead.
            EXPECT_EQ(r.evaporation, 0.0);
            EXPECT_TRUE(HasReason(r, "3 getrennte Tauwasserebenen oder -bereiche"));
        }
        EXPECT_EQ(ProofReasonTexts(r).back().StartsWith("Ergebnis: "), true);
    }
}

// Along a zone the vapour line is the saturation curve: it meets the curve
// with its tangent at both ends, whatever the samples.
TEST(MoistureProof, ZoneMeetsTheCurveWithItsTangents)
{
    const std::vector<L> layers = {{0.1, 0.05, 6, 6}, {0.08, 0.37, 4, 4}, {0.12, 0.045, 58, 58}};
    const TProofResult r = ComputeMoistureProof(Layers(layers), 0, Settings());
    ASSERT_EQ(r.planes.size(), 1u);
    const TProofPlane& z = r.planes[0];
    ASSERT_EQ(z.layerFrom, 3);
    ASSERT_EQ(z.layerTo, 3);
    // The layer boundaries lie at 0, 0.6, 0.92 and 7.88 m. Keeping the zone at least 1 m away from
    // both ends of layer 3 ensures that it begins and ends on the smooth part of the curve, where
    // a tangent exists; at a boundary the curve has a kink.
    ASSERT_GT(z.sdFrom, r.interfaceSd[2] + 1.0);
    ASSERT_LT(z.sdTo, r.interfaceSd[3] - 1.0);

    // Temperature falls linearly with sd inside layer 3.
    const double dThetaDsd = -(r.thetaI - r.thetaE) * r.uValue * (0.12 / 0.045) / r.sd[2];
    // Slope of the saturation curve over sd by the chain rule: a central difference of the
    // pressure over temperature, times the constant change of temperature with sd.
    auto curveSlope = [&](double theta) {
        const double h = 1e-5;
        return (ProofSatPressure(r.norm, theta + h) - ProofSatPressure(r.norm, theta - h)) /
               (2 * h) * dThetaDsd;
    };
    const auto& v = r.vapourLine;
    // The line needs the inner surface, the start of the zone, its end and the outer surface.
    // Points along the zone may lie between, so the end of the zone is addressed from the back.
    ASSERT_GE(v.size(), 4u);
    EXPECT_DOUBLE_EQ(v[1].sd, z.sdFrom);
    EXPECT_NEAR(v[1].value, ProofSatPressure(r.norm, z.tempFrom), 1e-9);
    EXPECT_DOUBLE_EQ(v[v.size() - 2].sd, z.sdTo);
    EXPECT_NEAR(v[v.size() - 2].value, ProofSatPressure(r.norm, z.tempTo), 1e-9);
    // Both slopes are negative. The line falls more steeply before the zone than after it, which
    // is why out - in below is positive and gives the mass left behind.
    const double in = (v[1].value - v[0].value) / (v[1].sd - v[0].sd);
    const double out =
        (v.back().value - v[v.size() - 2].value) / (v.back().sd - v[v.size() - 2].sd);
    EXPECT_NEAR(in, curveSlope(z.tempFrom), 1e-5 * std::fabs(in));
    EXPECT_NEAR(out, curveSlope(z.tempTo), 1e-5 * std::fabs(out));
    // What arrives minus what leaves, over Z per m of sd and 2160 h.
    EXPECT_NEAR(z.condensate, (out - in) * 2e-10 * 3600 * 2160, 1e-9);
    // It dries from its middle to both sides.
    const double middle = 0.5 * (z.sdFrom + z.sdTo);
    // The same drying formula as for a single plane, with the middle of the zone standing in for
    // the plane's position. The full width of the component is shared between the two paths.
    EXPECT_NEAR(r.evaporation,
                2160 * 2e-10 * 3600 * (1700.0 - 1200.0) * (1 / middle + 1 / (r.sdTotal - middle)),
                1e-12);
}

// Two planes: the inner dries to the inside, the outer to the outside; the
// one that is dry first leaves the other to dry to both sides for the rest
// of the 2160 h.
TEST(MoistureProof, TwoPlanesDryInTurn)
{
    const std::vector<L> layers = {{0.0125, 0.25, 8, 8},
                                   {0.08, 0.04, 1, 1},
                                   {0.015, 0.13, 200, 200},
                                   {0.08, 0.04, 1, 1},
                                   {0.015, 0.13, 50, 50}};
    const TProofResult r = ComputeMoistureProof(Layers(layers), 0, Settings());
    ASSERT_EQ(r.planes.size(), 2u);
    const TProofPlane& inner = r.planes[0];
    const TProofPlane& outer = r.planes[1];
    EXPECT_EQ(inner.layerFrom, 2);
    EXPECT_EQ(inner.layerTo, 3);
    EXPECT_EQ(outer.layerFrom, 4);
    EXPECT_EQ(outer.layerTo, 5);

    // Vapour resistance for one metre of sd, about 1.389e6 m² h Pa/kg. Dividing a pressure
    // difference by it and by the sd gives an hourly mass flow.
    const double z = 1.0 / (2e-10 * 3600.0); // per m of sd
    const double dp = 1700.0 - 1200.0;
    // The inner plane lies at sd 0.18 m and the outer one 0.75 m from the outside, so the rates
    // are about 0.0020 and 0.00048 kg/m² per hour.
    const double toInside = dp / (z * inner.sdFrom);
    const double toOutside = dp / (z * (r.sdTotal - outer.sdFrom));
    const double outerDry = outer.condensate / toOutside;
    // The expected sum below holds only for this order of drying and only if the outer plane is
    // dry before the season ends. Both conditions are fatal checks, so altered layers stop the
    // test here instead of comparing with the wrong formula.
    ASSERT_LT(outerDry, inner.condensate / toInside); // the outer one goes first
    ASSERT_LT(outerDry, 2160.0);
    // Once the outer plane is gone, the inner one gains the path through everything outside it:
    // 4.01 - 0.18 = 3.83 m, which adds about 0.000094 kg/m² per hour.
    const double bothSides = toInside + dp / (z * (r.sdTotal - inner.sdFrom));
    // The outer plane contributes no more than its own condensate. The inner one is counted at its
    // full rate for the whole season, because evaporation is the mass that could dry, not the mass
    // present.
    const double expected =
        outer.condensate + toInside * outerDry + bothSides * (2160.0 - outerDry);
    EXPECT_NEAR(r.evaporation, expected, 1e-12);
    // Less than if both kept drying their own way the whole period.
    EXPECT_LT(r.evaporation, (toInside + toOutside) * 2160.0);
}

// Only sd counts for the diffusion: a foil of 2 m at any thickness (with the
// same thermal resistance) gives the same proof.
TEST(MoistureProof, FoilOfFixedSdAtAnyThickness)
{
    const TProofResult reference = ComputeMoistureProof(Layers(TimberFrameWall()), 0, Settings());
    for (double d : {0.00005, 0.0002, 0.001, 0.01}) {
        std::vector<L> layers = TimberFrameWall();
        // Conductivity d / 0.001 holds the resistance at 0.001 and mu 2 / d holds sd at 2 m. At
        // 0.01 m, for example, the foil has conductivity 10 and mu 200.
        layers[1] = {d, d / 0.001, 2.0 / d, 2.0 / d, "Dampfbremse"};
        const TProofResult r = ComputeMoistureProof(Layers(layers), 0, Settings());
        EXPECT_NEAR(r.uValue, reference.uValue, 1e-12) << d;
        EXPECT_NEAR(r.condensate, reference.condensate, 1e-9) << d;
        EXPECT_NEAR(r.evaporation, reference.evaporation, 1e-9) << d;
        EXPECT_EQ(r.planes.size(), 1u) << d;
    }
}

// Every combination of the range ends is a component of its own; the proof
// must take the one with the most condensate and report its mu.
TEST(MoistureProof, MuRangesTakeTheLessFavourableEnd)
{
    struct Case
    {
        const char* name;
        std::vector<L> layers;
    };
    std::vector<Case> cases = {
        {"three ranges",
         {{0.019, 0.127, 50, 100},
          {0.0002, 0.2, 5000, 15000},
          {0.16, 0.04, 1, 1},
          {0.019, 0.127, 50, 150}}},
        // More than ten ranges: the rule "mu min warm side, mu max cold side".
        {"eleven ranges", {}},
    };
    // The seed is fixed and std::mt19937 yields the same numbers everywhere, so the eleven layers
    // are the same on each run and platform.
    std::mt19937 rng(11);
    for (int i = 0; i < 11; ++i) {
        const bool insulation = rng() % 2 != 0;
        const double mu = insulation ? 1.0 : 10.0 * (1 + rng() % 30);
        // Each layer gets a true range from mu to 3 * mu, which makes eleven ranges and passes the
        // limit of ten up to which combinations are tried.
        cases[1].layers.push_back(
            {insulation ? 0.02 * (1 + rng() % 5) : 0.015, insulation ? 0.04 : 0.13, mu, 3 * mu});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TProofResult r = ComputeMoistureProof(Layers(c.layers), 0, Settings());
        ASSERT_TRUE(r.computed);
        const size_t n = c.layers.size();
        double worst = -1.0;
        std::vector<double> worstMu;
        // Brute force as the reference: each mask is one combination, a set bit taking mu min for
        // that layer. Mask 0 is every mu at its maximum, and eleven layers make 2048 runs. A layer
        // with equal ends merely repeats a combination.
        for (unsigned mask = 0; mask < (1u << n); ++mask) {
            std::vector<L> fixed = c.layers;
            for (size_t i = 0; i < n; ++i) {
                const double mu = mask & (1u << i) ? fixed[i].muMin : fixed[i].muMax;
                fixed[i].muMin = fixed[i].muMax = mu;
            }
            const double mc = ComputeMoistureProof(Layers(fixed), 0, Settings()).condensate;
            // A later combination must be worse by more than rounding noise to replace the current
            // one. Ties therefore keep the earlier mask, the rule EquallyBadCombinationsKeepMuMax
            // checks on its own.
            if (mc > worst + 1e-12) {
                worst = mc;
                worstMu.clear();
                for (const L& l : fixed)
                    worstMu.push_back(l.muMax);
            }
        }
        // Guards the comparison: if every combination were dry, the choice of mu would prove
        // nothing.
        ASSERT_GT(worst, 0.0);
        EXPECT_NEAR(r.condensate, worst, 1e-12);
        // Exact equality is fine because each mu is copied from one end of its range, not
        // calculated.
        EXPECT_EQ(r.mu, worstMu);
        for (size_t i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(r.sd[i], r.mu[i] * c.layers[i].d);
    }

    const TProofResult three = ComputeMoistureProof(Layers(cases[0].layers), 0, Settings());
    EXPECT_TRUE(
        HasReason(three, "Von den µ-Bereichen zählt der ungünstigere Wert (Schicht 1: µ = "));
}

// Equally bad combinations (here all dry) leave the first in the order of
// the ranges: every mu at its maximum.
TEST(MoistureProof, EquallyBadCombinationsKeepMuMax)
{
    const std::vector<L> layers = {
        {0.015, 0.7, 10, 20}, {0.175, 0.99, 5, 10}, {0.12, 0.035, 1, 2}, {0.01, 0.7, 1, 3}};
    const TProofResult r = ComputeMoistureProof(Layers(layers), 0, Settings());
    ASSERT_TRUE(r.computed);
    // Exactly zero, not merely small: without a plane nothing is added to the sum.
    EXPECT_EQ(r.condensate, 0.0);
    EXPECT_EQ(r.mu, std::vector<double>({20, 10, 2, 3}));
}

TEST(MoistureProof, RoofsDryFromTheirOwnPressures)
{
    const TLayerList wall = Layers(TimberFrameWall());
    // Reduces a case to its evaporation. The wall's layers stay the same throughout, so a
    // difference between two calls comes from the type or the settings alone.
    auto mev = [&](int type, TProofSettings s) {
        return ComputeMoistureProof(wall, type, s).evaporation;
    };

    // 2018: 1700 Pa in the plane, 2000 Pa under a dark roof covering; both
    // sides at 1200 Pa, so a single plane dries 800/500 times as fast.
    const double plain = mev(0, Settings());
    // Type 4 counts as a roof by itself, yet dries like the wall until the covering is declared
    // dark.
    EXPECT_DOUBLE_EQ(mev(4, Settings()), plain);
    EXPECT_NEAR(mev(4, Settings(TProofNorm::Din2018, -1, true)), 1.6 * plain, 1e-12);
    EXPECT_NEAR(mev(0, Settings(TProofNorm::Din2018, 1, true)), 1.6 * plain, 1e-12);
    // Dark covering means nothing on a wall, nor on a ceiling declared no roof.
    EXPECT_DOUBLE_EQ(mev(0, Settings(TProofNorm::Din2018, -1, true)), plain);
    EXPECT_DOUBLE_EQ(mev(4, Settings(TProofNorm::Din2018, 0, true)), plain);

    const TProofResult dark =
        ComputeMoistureProof(wall, 5, Settings(TProofNorm::Din2018, -1, true));
    EXPECT_TRUE(dark.roof);
    EXPECT_TRUE(dark.darkRoof);
    ASSERT_EQ(dark.planes.size(), 1u);
    EXPECT_DOUBLE_EQ(dark.planes[0].evapSatPressure, 2000.0);

    // 2001: a roof dries from the plane's temperature between 12 degrees in
    // the room and 20 at its surface; a wall from 12.
    const TProofResult roof2001 = ComputeMoistureProof(wall, 4, Settings(TProofNorm::Din2001));
    ASSERT_EQ(roof2001.planes.size(), 1u);
    // The temperature is rounded to four decimals, and near 20 degrees the pressure changes by
    // roughly 140 Pa per degree, hence the tolerance of 0.05 Pa.
    EXPECT_NEAR(roof2001.planes[0].evapSatPressure, ProofSatPressure(TProofNorm::Din2001, 19.7298),
                0.05);
    EXPECT_GT(roof2001.evaporation, mev(0, Settings(TProofNorm::Din2001)));
}

TEST(MoistureProof, PlaneLimits)
{
    // sd 0.6 m instead of 2 m: 0.568 kg/m^2 between the mineral wool and
    // the outer board.
    struct Case
    {
        const char* name;
        TLayerClass wool, board;
        double density;
        TProofVerdict verdict;
        // The limit in kg/m² for the plane. The moisture gain of wood is a separate criterion, so
        // the wood-based board fails although its limit stays at 1.0.
        double limit;
        const char* reason;
    };
    const TLayerClass none = TLayerClass::None, inactive = TLayerClass::CapillaryInactive;
    // The amounts are chosen to fall between the limits: 0.568 lies between 0.5 and 1.0 kg/m², and
    // 4.6 % between 3 % and 5 %, so the layer class alone decides the verdict. Without a density
    // the gain cannot be worked out; that adds a sentence and leaves the verdict as it was.
    const Case cases[] = {
        {"ordinary layers", none, none, 0, TProofVerdict::Ok, 1.0, "0.568 kg/m² ≤ 1.0 kg/m²."},
        {"one side inactive", inactive, none, 0, TProofVerdict::Ok, 1.0,
         "0.568 kg/m² ≤ 1.0 kg/m²."},
        {"both sides inactive", inactive, inactive, 0, TProofVerdict::Fail, 0.5,
         "0.568 kg/m² > 0.5 kg/m² (kapillar nicht wasseraufnahmefähige Schichten)."},
        // 0.568 / (650 * 0.019) = 4.6 % of a wood-based board's mass: over 3 %.
        {"wood-based board", none, TLayerClass::WoodBased, 650, TProofVerdict::Fail, 1.0,
         "Schicht 4 (Spanplatte V100), Holzwerkstoff: Zunahme des massebezogenen Feuchtegehalts "
         "4.60 % > 3 %."},
        {"solid wood", none, TLayerClass::Wood, 650, TProofVerdict::Ok, 1.0,
         "Schicht 4 (Spanplatte V100), Holz: Zunahme des massebezogenen Feuchtegehalts 4.60 % ≤ 5 "
         "%."},
        {"wood without density", none, TLayerClass::WoodBased, 0, TProofVerdict::Ok, 1.0,
         "Schicht 4 (Spanplatte V100), Holzwerkstoff: ohne Rohdichte ist die Zunahme des "
         "massebezogenen Feuchtegehalts nicht prüfbar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mu 3000 at 0.0002 m gives the 0.6 m. The plane moves to 0.95 + 0.6 + 0.16 = 1.71 m, and
        // more vapour reaches it than in the published wall.
        std::vector<L> layers = TimberFrameWall(3000);
        layers[2].cls = c.wool;
        layers[3].cls = c.board;
        layers[3].density = c.density;
        const TProofResult r = ComputeMoistureProof(Layers(layers), 0, Settings());
        ASSERT_EQ(r.planes.size(), 1u);
        EXPECT_TRUE(Printed(r.condensate, "0.568"));
        EXPECT_DOUBLE_EQ(r.planes[0].limit, c.limit);
        EXPECT_EQ(r.verdict, c.verdict);
        // Prints all the sentences when the expected one is missing, as the numbers in them
        // usually show why.
        EXPECT_TRUE(HasReason(r, c.reason)) << ::testing::PrintToString(Reasons(r));
    }
}

TEST(MoistureProof, KindsOfComponent)
{
    const TLayerList wall = Layers(TimberFrameWall());
    // Types 0 to 10 are the known ones; LayersThatCannotBeComputed checks that 11 is refused.
    for (int type = 0; type < 11; ++type) {
        SCOPED_TRACE(type);
        const TProofResult r = ComputeMoistureProof(wall, type, Settings());
        ASSERT_TRUE(r.computed);
        // For these types the result still counts as computed, but the verdict is NotApplicable
        // and only two sentences are given.
        const bool notOutside =
            type == 2 || type == 3 || type == 6 || type == 7 || type == 8 || type == 10;
        const bool ventilated = type == 1 || type == 5;
        EXPECT_EQ(r.verdict == TProofVerdict::NotApplicable, notOutside);
        EXPECT_EQ(r.roof, type == 4 || type == 5);
        EXPECT_EQ(
            HasReason(r, "Belüftetes Bauteil: die Schichten enden an der belüfteten Luftschicht"),
            ventilated);
        if (notOutside) {
            EXPECT_TRUE(HasReason(r, "trennt keinen Raum von der Außenluft")) << Reasons(r)[0];
            EXPECT_EQ(r.reasons.size(), 2u);
        } else {
            EXPECT_EQ(r.verdict, TProofVerdict::Ok);
            // The type does not touch the condensation side, so every applicable type gives the
            // condensate of the plain wall.
            EXPECT_NEAR(r.condensate, 0.2693, 5e-5);
        }
    }
}

TEST(MoistureProof, SurfaceComesFirst)
{
    // The slab's resistance is only 0.01, so U = 1 / 0.30 = 3.33 and the inner surface is at 20 -
    // 0.25 * 3.33 * 25 = -0.8 degrees, far below the dew point of 9.3.
    const TProofResult r = ComputeMoistureProof(Layers({{0.02, 2.0, 80, 80}}), 0, Settings());
    ASSERT_TRUE(r.computed);
    EXPECT_TRUE(r.surfaceCondensation);
    EXPECT_FALSE(r.mouldOk);
    EXPECT_LT(r.thetaSi, r.dewPoint);
    EXPECT_TRUE(Printed(r.dewPoint, "9.3"));
    EXPECT_EQ(Reasons(r)[0], "Tauwasser auf der inneren Oberfläche: θsi = -0.8 °C liegt unter der "
                             "Taupunkttemperatur der Raumluft von 9.3 °C.");
    EXPECT_EQ(Reasons(r)[1], "fRsi = 0.17 < 0.70: Schimmelpilzrisiko nach DIN 4108-2.");

    // fRsi uses Rsi 0.25 and Rse 0.04 in both editions; theta_si the edition's Rsi.
    const std::vector<L> brick = {{0.24, 0.56, 10, 10}};
    for (TProofNorm norm : {TProofNorm::Din2018, TProofNorm::Din2001}) {
        const TProofResult b = ComputeMoistureProof(Layers(brick), 0, Settings(norm));
        // 1 - 0.25 / (0.25 + 0.4286 + 0.04) = 0.652. The climate cancels out of this ratio, so
        // both editions give the same figure.
        EXPECT_TRUE(Printed(b.fRsi, "0.652"));
        EXPECT_FALSE(b.mouldOk);
        EXPECT_FALSE(b.surfaceCondensation);
        // The surface stays above the dew point in both editions, at about 11.3 and 13.5 degrees,
        // so the mould criterion alone causes this failure.
        EXPECT_EQ(b.verdict, TProofVerdict::Fail);
        EXPECT_NEAR(b.thetaSi, 20.0 - b.rsi * b.uValue * (20.0 - b.thetaE), 1e-12);
    }
}

TEST(MoistureProof, LayersThatCannotBeComputed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        L layer;
        const char* reason;
    };
    // The layer under test comes second, hence "Schicht 2" in each reason; its name appears in
    // brackets only when it has one. The last case has finite inputs whose quotient 1e300 / 1e-300
    // overflows, so checking the inputs alone would miss it.
    const Case cases[] = {
        {{0.0, 0.04, 1, 1, "Mineralwolle"},
         "Schicht 2 (Mineralwolle): die Dicke muss größer als 0 sein."},
        {{-0.1, 0.04, 1, 1, "Mineralwolle"},
         "Schicht 2 (Mineralwolle): die Dicke muss größer als 0 sein."},
        {{0.16, 0.0, 1, 1, "Mineralwolle"}, "Schicht 2 (Mineralwolle): λ muss größer als 0 sein."},
        {{0.16, 0.04, 0.5, 1}, "Schicht 2: µ muss mindestens 1 sein."},
        {{0.16, 0.04, 5, 2}, "Schicht 2: µ min ist größer als µ max."},
        {{nan, 0.04, 1, 1}, "Schicht 2: ein Wert ist keine endliche Zahl."},
        {{0.16, inf, 1, 1}, "Schicht 2: ein Wert ist keine endliche Zahl."},
        {{0.16, 0.04, 1, 1, "", TLayerClass::Wood, -5},
         "Schicht 2: die Rohdichte darf nicht negativ sein."},
        {{1e300, 1e-300, 1, 1}, "Schicht 2: die Werte liegen außerhalb des rechenbaren Bereichs."},
    };
    for (const Case& c : cases) {
        std::vector<L> layers = {{0.019, 0.127, 50, 50, "Spanplatte"}, c.layer};
        const TProofResult r = ComputeMoistureProof(Layers(layers), 0, Settings());
        EXPECT_FALSE(r.computed) << c.reason;
        // A refused component gives its one reason and no closing verdict sentence.
        ASSERT_EQ(r.reasons.size(), 1u) << c.reason;
        EXPECT_EQ(Reasons(r)[0], c.reason);
        EXPECT_TRUE(r.planes.empty());
    }

    // Each sound on its own, too much together.
    const TProofResult sum =
        ComputeMoistureProof(Layers({{1e308, 1.0, 1, 1}, {1e308, 1.0, 1, 1}}), 0, Settings());
    // Each layer has a finite sd and resistance of 1e308, but their sum exceeds the range of a
    // double.
    EXPECT_FALSE(sum.computed);
    EXPECT_EQ(Reasons(sum)[0], "Die Schichten zusammen liegen außerhalb des rechenbaren Bereichs.");

    const TProofResult empty = ComputeMoistureProof(TLayerList(), 0, Settings());
    EXPECT_FALSE(empty.computed);
    EXPECT_EQ(Reasons(empty)[0], "Das Bauteil hat keine Schichten.");

    const TProofResult unknown = ComputeMoistureProof(Layers(TimberFrameWall()), 11, Settings());
    EXPECT_FALSE(unknown.computed);
    EXPECT_EQ(Reasons(unknown)[0], "Unbekannte Bauteilart 11.");
}

TEST(MoistureProof, DiagramData)
{
    const TProofResult r = ComputeMoistureProof(Layers(TimberFrameWall()), 0, Settings());
    // Running sums of the layers' sd, starting with 0 at the inner surface, so there is one entry
    // more than there are layers.
    const std::vector<double> boundaries = {0.0, 0.95, 2.95, 3.11, 5.01};
    ASSERT_EQ(r.interfaceSd.size(), boundaries.size());
    for (size_t i = 0; i < boundaries.size(); ++i)
        EXPECT_NEAR(r.interfaceSd[i], boundaries[i], 1e-12);

    // At least 100 samples for each of the four layers, so that straight lines between them follow
    // the curve closely.
    ASSERT_GE(r.satCurve.size(), 4u * 100u);
    EXPECT_EQ(r.satCurve.front().sd, 0.0);
    EXPECT_DOUBLE_EQ(r.satCurve.back().sd, r.sdTotal);
    // The curve starts at the temperature of the inner surface, not of the room air, because the
    // surface resistance Rsi already takes up part of the temperature drop.
    EXPECT_NEAR(r.satCurve.front().value, ProofSatPressure(r.norm, r.thetaSi), 1e-9);
    // Ascending order is what CurveAt relies on for its search. Equal neighbours are allowed.
    for (size_t i = 1; i < r.satCurve.size(); ++i)
        ASSERT_GE(r.satCurve[i].sd, r.satCurve[i - 1].sd);

    // Inner surface, plane and outer surface: with a single plane the line bends only once, at
    // 3.11 m.
    ASSERT_EQ(r.vapourLine.size(), 3u);
    EXPECT_EQ(r.vapourLine.front().sd, 0.0);
    EXPECT_DOUBLE_EQ(r.vapourLine.front().value, r.pInside);
    EXPECT_DOUBLE_EQ(r.vapourLine[1].sd, 3.11);
    EXPECT_DOUBLE_EQ(r.vapourLine.back().sd, r.sdTotal);
    EXPECT_DOUBLE_EQ(r.vapourLine.back().value, r.pOutside);
}

// Any layers: either a reason, or finite results that hang together, with the
// vapour line nowhere above the saturation curve.
TEST(MoistureProof, ArbitraryComponentsGiveSoundResults)
{
    // A fixed seed repeats the trials within one build. Other standard libraries may draw other
    // layers, since the distribution's algorithm and the order in which function arguments are
    // evaluated are not prescribed.
    std::mt19937 rng(4108);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // About 8 % of the draws are extremes: zero, very small, very large, a subnormal number and
    // one near the top of the range. They provoke division by zero and overflow.
    auto wild = [&]() {
        const double r = u(rng);
        if (r < 0.02)
            return 0.0;
        if (r < 0.04)
            return 1e-12;
        if (r < 0.06)
            return 1e12;
        if (r < 0.07)
            return 1e-310;
        if (r < 0.08)
            return 1e300;
        // Spreads the ordinary values evenly over the orders of magnitude from 1e-5 to 100; a draw
        // of 0.5, for instance, gives about 0.032.
        return std::exp(std::log(1e-5) + u(rng) * std::log(1e7));
    };
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<L> layers;
        const int n = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < n; ++i) {
            // Adding 1 keeps mu at its permitted minimum or above, and the upper end below is
            // never less than mu. Refusals thus come from thickness, conductivity or overflow, not
            // from a malformed range.
            const double mu = 1.0 + wild();
            layers.push_back({wild(), wild(), mu, u(rng) < 0.3 ? mu * (1 + 10 * u(rng)) : mu});
        }
        const TProofSettings s = Settings(u(rng) < 0.5 ? TProofNorm::Din2001 : TProofNorm::Din2018,
                                          static_cast<int>(rng() % 3) - 1, rng() % 2 != 0);
        const TProofResult r =
            ComputeMoistureProof(Layers(layers), static_cast<int>(rng() % 11), s);
        SCOPED_TRACE(trial);
        // Holds for refused components too: a result without any sentence would leave the user
        // with no explanation.
        ASSERT_FALSE(r.reasons.empty());
        if (!r.computed)
            continue;
        ASSERT_TRUE(std::isfinite(r.condensate) && r.condensate >= 0.0);
        ASSERT_TRUE(std::isfinite(r.evaporation) && r.evaporation >= 0.0);
        ASSERT_TRUE(std::isfinite(r.uValue) && std::isfinite(r.fRsi) && std::isfinite(r.thetaSi));
        double sum = 0.0;
        for (const TProofPlane& p : r.planes) {
            ASSERT_TRUE(p.condensate > 0.0 && std::isfinite(p.condensate));
            ASSERT_TRUE(p.sdFrom <= p.sdTo && p.sdFrom >= 0.0 && p.sdTo <= r.sdTotal);
            ASSERT_TRUE(p.layerFrom >= 1 && p.layerFrom <= p.layerTo && p.layerTo <= n);
            sum += p.condensate;
        }
        // The tolerance grows with the sum for large amounts and stays at 1e-9 for small ones.
        ASSERT_NEAR(r.condensate, sum, 1e-9 * std::max(1.0, sum));
        for (const TProofPoint& v : r.vapourLine) {
            ASSERT_TRUE(std::isfinite(v.sd) && std::isfinite(v.value));
            // Checked at the corner points of the vapour line. The relative share allows for
            // interpolating between samples of the curve, and the absolute one covers pressures
            // close to zero.
            ASSERT_LE(v.value, CurveAt(r, v.sd) + 1e-6 * CurveAt(r, v.sd) + 1e-9);
        }
    }
}

TEST(MoistureProof, VerdictKeys)
{
    const std::pair<TProofVerdict, const char*> keys[] = {
        {TProofVerdict::None, "none"},
        {TProofVerdict::Ok, "ok"},
        {TProofVerdict::Fail, "fail"},
        {TProofVerdict::NotCovered, "not_covered"},
        {TProofVerdict::NotApplicable, "not_applicable"},
    };
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
    for (const auto& k : keys)
        EXPECT_STREQ(ProofVerdictKey(k.first), k.second);
}
