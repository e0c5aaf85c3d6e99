// SPDX-License-Identifier: GPL-3.0-or-later
// U after DIN EN ISO 6946 by the combined method, air layers of Table 8 and
// the ventilation rules, against published worked examples.
#include "calc/heat6946.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TLayerSpec
{
    double d;      // m
    double lambda; // W/(m*K)
    double fraction = 0.0;
    double bridgeLambda = 0.0;
    const char* group = "";
    TAirLayerKind air = TAirLayerKind::None;
    double av = 0.0;
};

TComponentData Component(int type, std::initializer_list<TLayerSpec> specs)
{
    TComponentData d;
    d.SetTypeWithResistances(type);
    for (const TLayerSpec& s : specs) {
        TLayer l(s.d, s.lambda, "Schicht", 1, 1);
        if (s.fraction > 0.0) {
            TLayerBridge b;
            b.material = "Holz";
            b.lambda = s.bridgeLambda;
            b.fraction = s.fraction;
            b.group = wxString::FromUTF8(s.group);
            l.SetBridge(b);
        }
        l.SetAirLayer({s.air, s.av});
        d.layers.Insert(d.layers.GetCount(), l);
    }
    return d;
}

double Round(double v, int digits)
{
    const double k = std::pow(10.0, digits);
    return std::round(v * k) / k;
}

const auto Still = TAirLayerKind::Unventilated;

// Scottish Government, Building Standards Technical Handbook, "6.B Worked
// examples of U-value calculations using the combined method" (2020),
// 6.B.2 Timber framed wall: 12.5 mm plasterboard 0.21, 140 mm mineral wool
// 0.04 between studs 0.12 (15 %), 9 mm sheathing 0.13, 50 mm cavity (0.18),
// 102 mm brick 0.77; printed R'T 3.435, R''T 3.304, U 0.297 (two sections).
TEST(Heat6946, TimberFramedWallOfTheWorkedExamples)
{
    const THeat6946Result r = ComputeHeat6946(Component(0, {{0.0125, 0.21},
                                                            {0.140, 0.04, 0.15, 0.12},
                                                            {0.009, 0.13},
                                                            {0.050, 0, 0, 0, "", Still},
                                                            {0.102, 0.77}}));
    ASSERT_TRUE(r.computed) << r.error;
    EXPECT_EQ(0.13, r.rsi);
    EXPECT_EQ(0.04, r.rse);
    EXPECT_EQ(3.435, Round(r.rUpper, 3));
    EXPECT_EQ(3.304, Round(r.rLower, 3));
    EXPECT_EQ(0.297, Round(r.uValue, 3));
    ASSERT_EQ(2u, r.sections.size());
    EXPECT_DOUBLE_EQ(0.85, r.sections[0].fraction);
    EXPECT_DOUBLE_EQ(0.15, r.sections[1].fraction);
    EXPECT_TRUE(r.applicable);
    EXPECT_NEAR((r.rUpper - r.rLower) / (r.rUpper + r.rLower), r.relativeError, 1e-15);
}

// The same handbook's 6.B.3, cavity wall with a lightweight masonry leaf and
// insulated dry-lining: two independent bridged layers (AAC 0.11 with
// mortar 0.88 over 6.7 %, 89 mm mineral wool 0.038 between studs 0.13 over
// 11.8 %), four sections; printed R'T 3.617, R''T 3.136, U 0.30. The
// handbook sums layer resistances rounded to three places, which moves the
// third decimal of the limits by up to 2.
TEST(Heat6946, TwoIndependentBridgedLayersGiveFourSections)
{
    const THeat6946Result r = ComputeHeat6946(Component(0, {{0.0125, 0.21},
                                                            {0.089, 0.038, 0.118, 0.13},
                                                            {0.125, 0.11, 0.067, 0.88},
                                                            {0.050, 0, 0, 0, "", Still},
                                                            {0.102, 0.77}}));
    ASSERT_TRUE(r.computed) << r.error;
    EXPECT_NEAR(3.617, r.rUpper, 0.002);
    EXPECT_NEAR(3.136, r.rLower, 0.002);
    EXPECT_EQ(0.30, Round(r.uValue, 2));
    ASSERT_EQ(4u, r.sections.size());
    double sum = 0.0;
    for (const THeatSection& s : r.sections)
        sum += s.fraction;
    EXPECT_NEAR(1.0, sum, 1e-12);
    EXPECT_NEAR(0.882 * 0.933, r.sections[0].fraction, 1e-12);
    EXPECT_NEAR(0.118 * 0.067, r.sections[3].fraction, 1e-12);
}

// Scottish Executive, consultation on the building regulations (non
// domestic), Annex 6.B.2 "Timber framed wall example": the two sections'
// totals are printed as R1 = 3.971 (mineral wool, 90.5 %) and R2 = 1.715
// (studs, 9.5 %) from bricks 0.132, cavity 0.090, plywood 0.146, mineral
// wool 3.333 / studs 1.077, plasterboard 0.100, Rsi 0.13, Rse 0.04. The
// layers here are given by those printed resistances (d in m over lambda 1).
TEST(Heat6946, SectionTotalsOfTheOlderAnnex)
{
    const THeat6946Result r =
        ComputeHeat6946(Component(0, {{0.100, 1.0},
                                      {0.140, 0.140 / 3.333, 0.095, 0.140 / 1.077},
                                      {0.146, 1.0},
                                      {0.090, 1.0},
                                      {0.132, 1.0}}));
    ASSERT_TRUE(r.computed) << r.error;
    ASSERT_EQ(2u, r.sections.size());
    EXPECT_EQ(3.971, Round(r.sections[0].rTotal, 3));
    EXPECT_EQ(1.715, Round(r.sections[1].rTotal, 3));
    EXPECT_DOUBLE_EQ(0.905, r.sections[0].fraction);
    EXPECT_NEAR(1.0 / (0.905 / r.sections[0].rTotal + 0.095 / r.sections[1].rTotal), r.rUpper,
                1e-12);
}

// DIN EN ISO 6946:2018 Table 8 at its rows, and halfway between two rows.
TEST(Heat6946, AirLayerTable)
{
    struct Case
    {
        double mm;
        double up, horizontal, down;
    };
    const Case cases[] = {
        {5, 0.11, 0.11, 0.11},   {7, 0.13, 0.13, 0.13},   {10, 0.15, 0.15, 0.15},
        {15, 0.16, 0.17, 0.17},  {25, 0.16, 0.18, 0.19},  {50, 0.16, 0.18, 0.21},
        {100, 0.16, 0.18, 0.22}, {300, 0.16, 0.18, 0.23}, {20, 0.16, 0.175, 0.18},
        {75, 0.16, 0.18, 0.215}, {500, 0.16, 0.18, 0.23}, {2.5, 0.055, 0.055, 0.055},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.up, AirLayerResistance(c.mm / 1000, THeatFlow::Upward), 1e-12) << c.mm;
        EXPECT_NEAR(c.horizontal, AirLayerResistance(c.mm / 1000, THeatFlow::Horizontal), 1e-12)
            << c.mm;
        EXPECT_NEAR(c.down, AirLayerResistance(c.mm / 1000, THeatFlow::Downward), 1e-12) << c.mm;
    }
}

// A homogeneous component: R'T = R''T = Rsi + sum d/lambda + Rse with the
// kind's 6946 columns; a roof slope takes the upward Rsi 0.10.
TEST(Heat6946, HomogeneousComponentsAndSurfaceResistances)
{
    struct Case
    {
        int type;
        double rsi, rse;
        THeatFlow flow;
    };
    const Case cases[] = {
        {0, 0.13, 0.04, THeatFlow::Horizontal}, {1, 0.13, 0.13, THeatFlow::Horizontal},
        {3, 0.13, 0.0, THeatFlow::Horizontal},  {4, 0.10, 0.04, THeatFlow::Upward},
        {8, 0.17, 0.17, THeatFlow::Downward},   {10, 0.17, 0.0, THeatFlow::Downward}};
    for (const Case& c : cases) {
        const THeat6946Result r = ComputeHeat6946(Component(c.type, {{0.2, 0.04}, {0.1, 1.0}}));
        ASSERT_TRUE(r.computed);
        EXPECT_EQ(c.rsi, r.rsi) << c.type;
        EXPECT_EQ(c.rse, r.rse) << c.type;
        EXPECT_EQ(c.flow, r.direction) << c.type;
        EXPECT_DOUBLE_EQ(c.rsi + 5.0 + 0.1 + c.rse, r.rTotal) << c.type;
        EXPECT_EQ(r.rUpper, r.rLower);
        ASSERT_EQ(1u, r.sections.size());
        EXPECT_EQ(1.0, r.sections[0].fraction);
        EXPECT_EQ(r.rTotal, r.sections[0].rTotal);
        EXPECT_EQ(0.0, r.relativeError);
    }
}

// A rafter through the insulation and the air gap beside it: one group, one
// pattern, two sections; without the common label the same layers are
// independent and give four.
TEST(Heat6946, GroupsShareOneSectionPattern)
{
    const THeat6946Result grouped =
        ComputeHeat6946(Component(4, {{0.16, 0.035, 0.1, 0.13, "Sparren"},
                                      {0.04, 0, 0.1, 0.13, "Sparren", Still},
                                      {0.02, 0.05}}));
    ASSERT_TRUE(grouped.computed);
    ASSERT_EQ(2u, grouped.sections.size());
    // The rafter section runs through 200 mm of wood, the panel through the
    // insulation and 40 mm of still air (upward: 0.16).
    EXPECT_NEAR(0.10 + 0.16 / 0.035 + 0.16 + 0.4 + 0.04, grouped.sections[0].rTotal, 1e-12);
    EXPECT_NEAR(0.10 + 0.20 / 0.13 + 0.4 + 0.04, grouped.sections[1].rTotal, 1e-12);
    EXPECT_NEAR(0.16 / 0.035 + 0.16, grouped.rPanel - 0.4, 1e-12);

    const THeat6946Result independent = ComputeHeat6946(
        Component(4, {{0.16, 0.035, 0.1, 0.13}, {0.04, 0, 0.1, 0.13, "", Still}, {0.02, 0.05}}));
    ASSERT_EQ(4u, independent.sections.size());
    EXPECT_EQ(grouped.rLower, independent.rLower);
    EXPECT_LT(independent.rUpper, grouped.rUpper);
}

// Well ventilated: the layer and all behind it are left out, Rse = Rsi.
// Slightly ventilated: between the unventilated value (what lies outside
// capped at 0.15) and the well-ventilated one by (Av - 500) / 1000.
TEST(Heat6946, VentilationRules)
{
    auto wall = [](TAirLayerKind kind, double av) {
        return Component(0, {{0.2, 0.04}, {0.04, 0, 0, 0, "", kind, av}, {0.1, 0.5}});
    };
    const double insideR = 0.13 + 5.0;
    const THeat6946Result well = ComputeHeat6946(wall(TAirLayerKind::WellVentilated, 0));
    EXPECT_DOUBLE_EQ(insideR + 0.13, well.rTotal);
    EXPECT_EQ(0.13, well.rse);
    EXPECT_EQ(1, well.ignoredFrom);

    const THeat6946Result still = ComputeHeat6946(wall(Still, 0));
    EXPECT_DOUBLE_EQ(insideR + 0.18 + 0.2 + 0.04, still.rTotal);
    EXPECT_EQ(-1, still.ignoredFrom);

    struct Case
    {
        double av;
        double rTotal;
    };
    // Outside the air layer 0.2 + 0.04 is capped at 0.15.
    const double capped = insideR + 0.18 + 0.15;
    const Case cases[] = {{400, insideR + 0.18 + 0.24},
                          {500, insideR + 0.18 + 0.24},
                          {1000, 0.5 * capped + 0.5 * (insideR + 0.13)},
                          {1250, 0.25 * capped + 0.75 * (insideR + 0.13)},
                          {1500, insideR + 0.13},
                          {3000, insideR + 0.13}};
    for (const Case& c : cases) {
        const THeat6946Result r = ComputeHeat6946(wall(TAirLayerKind::SlightlyVentilated, c.av));
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(c.rTotal, r.rTotal, 1e-12) << c.av;
    }
}

TEST(Heat6946, ValidityAndErrors)
{
    // Steel through insulation: far outside R'T / R''T <= 1.5.
    const THeat6946Result steel =
        ComputeHeat6946(Component(0, {{0.2, 0.035, 0.05, 50.0}, {0.0125, 0.25}}));
    ASSERT_TRUE(steel.computed);
    EXPECT_FALSE(steel.applicable);
    EXPECT_GT(steel.rUpper / steel.rLower, 1.5);

    EXPECT_FALSE(ComputeHeat6946(Component(0, {})).computed);
    EXPECT_FALSE(ComputeHeat6946(Component(0, {{0.1, 0.0}})).computed);
    EXPECT_FALSE(ComputeHeat6946(Component(0, {{0.1, 0.04, 0.1, 0.0}})).computed);
    EXPECT_FALSE(ComputeHeat6946(Component(0, {{0.0, 0.04}})).computed);
    // An air layer needs no lambda.
    EXPECT_TRUE(ComputeHeat6946(Component(0, {{0.05, 0.0, 0, 0, "", Still}})).computed);

    TComponentData many = Component(0, {});
    for (int i = 0; i <= kMaxHeatPatterns; ++i) {
        TLayer l(0.01, 0.04, "x", 1, 1);
        l.SetBridge({"Holz", 0.13, 0.1, "", 0, 0});
        many.layers.Insert(i, l);
    }
    const THeat6946Result tooMany = ComputeHeat6946(many);
    EXPECT_FALSE(tooMany.computed);
    EXPECT_FALSE(tooMany.error.empty());
}

} // namespace
