// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-protection verdict: DIN 4108-2:2013 Table 3 and its rules for
// lightweight and frame constructions, fRsi from the proof, GEG Anlage 7.
#include "calc/heatrequirements.h"
#include "calc/moistureproof.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A heavy wall: 175 mm sand-lime brick (1800 kg/m^3), insulation of
// thickness wool (m), plaster; m' > 100 kg/m^2.
TComponentData HeavyWall(int type, double wool)
{
    TComponentData d;
    d.SetTypeWithResistances(type);
    TLayer brick(0.175, 0.99, "Kalksandstein", 5, 25);
    brick.SetDensity(1800);
    TLayer insulation(wool, 0.035, "Mineralwolle", 1, 1);
    insulation.SetDensity(30);
    d.layers.Insert(0, brick);
    d.layers.Insert(1, insulation);
    return d;
}

// Timber frame: gypsum board, 160 mm mineral wool between studs (0.096),
// 60 mm wood-fibre board; light.
TComponentData FrameWall(double woolLambda)
{
    TComponentData d;
    d.SetTypeWithResistances(0);
    TLayer board(0.0125, 0.25, "Gipskarton", 8, 8);
    board.SetDensity(800);
    TLayer wool(0.16, woolLambda, "Mineralwolle", 1, 1);
    wool.SetDensity(30);
    wool.SetBridge({"Holz", 0.13, 0.096, "", 500, 1600});
    TLayer fibre(0.06, 0.045, "Holzfaser", 5, 5);
    fibre.SetDensity(200);
    d.layers.Insert(0, board);
    d.layers.Insert(1, wool);
    d.layers.Insert(2, fibre);
    return d;
}

TProofResult Proof(double fRsi)
{
    TProofResult p;
    p.computed = true;
    p.fRsi = fRsi;
    return p;
}

const THeatRequirement* Find(const THeatResult& h, const std::string& prefix)
{
    for (const THeatRequirement& r : h.requirements)
        if (r.rule.rfind(prefix, 0) == 0)
            return &r;
    return nullptr;
}

TEST(HeatRequirements, RowsByCategory)
{
    struct Case
    {
        TRequirementCategory category;
        double minimumR;
        double maximumU;
        const char* geg;
    };
    using R = TRequirementCategory;
    const Case cases[] = {
        {R::OuterWall, 1.2, 0.24, "GEG Anlage 7, Zeile 1a"},
        {R::WallToGround, 1.2, 0.30, "GEG Anlage 7, Zeile 5a"},
        {R::KneeWall, 1.2, 0.24, "GEG Anlage 7, Zeile 4a"},
        {R::Roof, 1.2, 0.24, "GEG Anlage 7, Zeile 4a"},
        {R::FlatRoof, 1.2, 0.20, "GEG Anlage 7, Zeile 4b"},
        {R::TopCeiling, 0.90, 0.24, "GEG Anlage 7, Zeile 4a"},
        {R::CeilingOutsideAir, 1.75, 0.24, "GEG Anlage 7, Zeile 5c"},
        {R::BasementCeiling, 0.90, 0.30, "GEG Anlage 7, Zeile 5a"},
        {R::GroundSlab, 0.90, 0.30, "GEG Anlage 7, Zeile 5a"},
    };
    for (const Case& c : cases) {
        TComponentData d = HeavyWall(0, 0.14);
        d.heat.categoryGiven = true;
        d.heat.category = c.category;
        const THeatResult h = ComputeHeat(d, Proof(0.8));
        ASSERT_EQ(3u, h.requirements.size()) << RequirementKey(c.category);
        const THeatRequirement& minimum = h.requirements[0];
        EXPECT_EQ(0u, minimum.rule.rfind("DIN 4108-2 Tabelle 3", 0));
        EXPECT_EQ(c.minimumR, minimum.required);
        EXPECT_EQ(THeatQuantity::R, minimum.quantity);
        EXPECT_DOUBLE_EQ(h.u.rTotal - h.u.rsi - h.u.rse, minimum.actual);
        EXPECT_EQ(THeatQuantity::FRsi, h.requirements[1].quantity);
        const THeatRequirement& geg = h.requirements[2];
        EXPECT_EQ(0u, geg.rule.rfind(c.geg, 0)) << geg.rule;
        EXPECT_EQ(c.maximumU, geg.required);
        EXPECT_EQ(h.u.uValue, geg.actual);
    }
}

TEST(HeatRequirements, VerdictComparesUnroundedValues)
{
    // U just above 0.24 fails although it shows as 0.24.
    TComponentData d = HeavyWall(0, 0.0);
    const double restR = 0.13 + 0.04 + 0.175 / 0.99;
    const double wool = (1.0 / 0.2404 - restR) * 0.035;
    d.layers.GetAt(1)->Set(wool, 0.035, "Mineralwolle", 1, 1);
    THeatResult h = ComputeHeat(d, Proof(0.9));
    EXPECT_EQ(TRequirementCategory::OuterWall, h.category);
    EXPECT_NEAR(0.2404, h.u.uValue, 1e-9);
    EXPECT_EQ(TCheck::Fail, Find(h, "GEG")->ok);
    EXPECT_EQ(TCheck::Ok, Find(h, "DIN 4108-2 Tabelle 3")->ok);
    EXPECT_EQ(THeatVerdict::Fail, h.verdict);

    d.layers.GetAt(1)->Set(wool * 1.01, 0.035, "Mineralwolle", 1, 1);
    h = ComputeHeat(d, Proof(0.9));
    EXPECT_EQ(THeatVerdict::Ok, h.verdict);
    // The mould criterion alone fails it.
    h = ComputeHeat(d, Proof(0.69));
    EXPECT_EQ(TCheck::Fail, Find(h, "DIN 4108-2 6.2")->ok);
    EXPECT_EQ(THeatVerdict::Fail, h.verdict);
    // Without a proof it cannot be checked and does not decide.
    h = ComputeHeat(d, TProofResult());
    EXPECT_EQ(TCheck::Unknown, Find(h, "DIN 4108-2 6.2")->ok);
    EXPECT_EQ(THeatVerdict::Ok, h.verdict);
}

TEST(HeatRequirements, NoCategoryIsNotApplicable)
{
    TComponentData d = HeavyWall(2, 0.1); // a partition: no category by default
    const THeatResult h = ComputeHeat(d, Proof(0.9));
    EXPECT_EQ(TRequirementCategory::None, h.category);
    EXPECT_TRUE(h.requirements.empty());
    EXPECT_EQ(THeatVerdict::NotApplicable, h.verdict);
    EXPECT_TRUE(h.u.computed);
}

TEST(HeatRequirements, LightweightAndFrameRules)
{
    // Frame wall: panel R >= 1.75 and mean R >= 1.0 instead of the whole.
    THeatResult h = ComputeHeat(FrameWall(0.035), Proof(0.9));
    ASSERT_TRUE(h.arealMassKnown);
    EXPECT_NEAR(0.0125 * 800 + 0.16 * (0.904 * 30 + 0.096 * 500) + 0.06 * 200, h.arealMass, 1e-9);
    const THeatRequirement* panel = Find(h, "DIN 4108-2 5.1.2.2, leichtes Bauteil, Gefach");
    const THeatRequirement* mean = Find(h, "DIN 4108-2 5.1.2.2, leichtes Bauteil, im Mittel");
    ASSERT_TRUE(panel && mean);
    EXPECT_NEAR(0.0125 / 0.25 + 0.16 / 0.035 + 0.06 / 0.045, panel->actual, 1e-12);
    EXPECT_EQ(1.75, panel->required);
    EXPECT_EQ(1.0, mean->required);
    EXPECT_EQ(THeatVerdict::Ok, h.verdict);

    // Weak insulation: the panel fails although the mean keeps 1.0.
    h = ComputeHeat(FrameWall(0.5), Proof(0.9));
    EXPECT_EQ(TCheck::Fail, Find(h, "DIN 4108-2 5.1.2.2, leichtes Bauteil, Gefach")->ok);
    EXPECT_EQ(TCheck::Ok, Find(h, "DIN 4108-2 5.1.2.2, leichtes Bauteil, im Mittel")->ok);
    EXPECT_EQ(THeatVerdict::Fail, h.verdict);

    // A missing density: the rule is listed as not checkable.
    TComponentData d = FrameWall(0.035);
    d.layers.GetAt(2)->SetDensity(0);
    h = ComputeHeat(d, Proof(0.9));
    EXPECT_FALSE(h.arealMassKnown);
    const THeatRequirement* unknown = Find(h, "DIN 4108-2 5.1.2.2");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(TCheck::Unknown, unknown->ok);
    EXPECT_FALSE(unknown->note.empty());

    // A heavy homogeneous wall has no lightweight row.
    h = ComputeHeat(HeavyWall(0, 0.14), Proof(0.9));
    EXPECT_EQ(nullptr, Find(h, "DIN 4108-2 5.1.2.2"));
    // A light homogeneous one has the whole-component row.
    TComponentData light = HeavyWall(0, 0.14);
    light.layers.GetAt(0)->SetDensity(300);
    h = ComputeHeat(light, Proof(0.9));
    ASSERT_NE(nullptr, Find(h, "DIN 4108-2 5.1.2.2, leichtes Bauteil"));
    EXPECT_EQ(1.75, Find(h, "DIN 4108-2 5.1.2.2, leichtes Bauteil")->required);
}

TEST(HeatRequirements, OutsideTheMethodsValidityStillCompares)
{
    TComponentData d = HeavyWall(0, 0.2);
    d.layers.GetAt(1)->SetBridge({"Stahl", 50.0, 0.05, "", 7800, 450});
    const THeatResult h = ComputeHeat(d, Proof(0.9));
    EXPECT_FALSE(h.u.applicable);
    EXPECT_FALSE(h.notes.empty());
    EXPECT_EQ(TCheck::Fail, Find(h, "GEG")->ok);
    EXPECT_EQ(THeatVerdict::Fail, h.verdict);
}

} // namespace
