// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/moistureproof.h"
#include "format/proofsentences.h"
#include "model/numtext.h"

#include "prooflayers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prooflayers::L;
using prooflayers::Layers;

// DIN 4108-3:2018-10, Anhang B, Beispiel 1, with the outer board of the
// given class (600 kg/m^3).
TLayerList Wall(double retarderMu, TLayerClass board = TLayerClass::None, double boardMu = 100)
{
    return Layers({{0.019, 0.127, 50, 50, "Spanplatte V20"},
                   {0.0002, 0.2, retarderMu, retarderMu, "Dampfbremse"},
                   {0.16, 0.040, 1, 1, "Mineralwolle"},
                   {0.019, 0.127, boardMu, boardMu, "Spanplatte V100", board, 600.0}});
}

TProofSettings Roof(int roof)
{
    TProofSettings s;
    s.roof = roof;
    return s;
}

std::string ReserveReason(const TProofResult& r)
{
    const std::vector<wxString> texts = ProofReasonTexts(r);
    for (size_t k = 0; k < r.reasons.size(); ++k)
        if (r.reasons[k].kind == TProofReasonKind::DryingReserve)
            return ToUtf8(texts[k]);
    return std::string();
}

} // namespace

// With condensate the reserve is Mev - Mc of the proof: 0.659 - 0.269 for
// the published wall. Without wood it is information only: no reason, the
// verdict as before.
TEST(DryingReserve, CondensatePlane)
{
    const TProofResult r = ComputeMoistureProof(Wall(10000), 0, Roof(-1));
    ASSERT_TRUE(r.dryingReserveComputed);
    EXPECT_NEAR(r.dryingReserve, r.evaporation - r.condensate, 1e-15);
    EXPECT_NEAR(r.dryingReserve, 0.3900, 5e-4);
    EXPECT_EQ(r.dryingReservePlane, 3);
    EXPECT_FALSE(r.dryingReserveFictitious);
    EXPECT_FALSE(r.dryingReserveJudged);
    EXPECT_DOUBLE_EQ(r.dryingReserveLimit, 0.10);
    EXPECT_EQ(ReserveReason(r), "");
    EXPECT_EQ(r.verdict, TProofVerdict::Ok);

    const TProofResult wood = ComputeMoistureProof(Wall(10000, TLayerClass::WoodBased), 0, Roof(1));
    EXPECT_TRUE(wood.dryingReserveJudged);
    EXPECT_DOUBLE_EQ(wood.dryingReserveLimit, 0.25);
    EXPECT_TRUE(wood.dryingReserveOk);
    EXPECT_EQ(ReserveReason(wood),
              "Trocknungsreserve der Tauwasserebene zwischen Schicht 3 und 4: 0.390 kg/(m²a) ≥ "
              "0.25 kg/(m²a) nach DIN 68800-2 (Dach).");
}

// No condensate behind a tight retarder (sd 20 m): the fictitious plane is
// the boundary 3/4, where the straight line from pi = 1168.48 Pa to
// pe = 320.94 Pa over sd 40.11 m gives 390.93 Pa against psat(-3.967) =
// 438.10 Pa (89 %; boundary 1: 56 %, 2: 19 %). Worked by hand:
// Mev = (1700 - 1200) Pa * 2160 h * 2e-10 * 3600 * (1/21.11 + 1/19.00)
//     = 0.4461 kg/m^2.
TEST(DryingReserve, FictitiousPlane)
{
    const TProofResult r = ComputeMoistureProof(Wall(100000, TLayerClass::Wood), 0, Roof(0));
    ASSERT_TRUE(r.planes.empty());
    ASSERT_TRUE(r.dryingReserveComputed);
    EXPECT_TRUE(r.dryingReserveFictitious);
    EXPECT_EQ(r.dryingReservePlane, 3);
    EXPECT_NEAR(r.dryingReserve, 0.44610, 5e-6);
    EXPECT_TRUE(r.dryingReserveOk);
    EXPECT_EQ(r.verdict, TProofVerdict::None);
    EXPECT_EQ(ReserveReason(r), "Trocknungsreserve an der gedachten Tauwasserebene zwischen "
                                "Schicht 3 und 4: 0.446 kg/(m²a) ≥ 0.10 kg/(m²a) nach "
                                "DIN 68800-2 (Wand).");
}

// A reserve below the limit fails a proof that otherwise passes, and says
// why: the outer board at mu 150 leaves Mev - Mc = 0.522 - 0.301 = 0.22,
// enough for a wall, too little for a roof. Without wood the roof passes.
TEST(DryingReserve, BelowTheLimitFails)
{
    struct Case
    {
        TLayerClass board;
        int roof;
        TProofVerdict verdict;
    };
    const Case cases[] = {{TLayerClass::Wood, 0, TProofVerdict::Ok},
                          {TLayerClass::Wood, 1, TProofVerdict::Fail},
                          {TLayerClass::WoodBased, 1, TProofVerdict::Fail},
                          {TLayerClass::None, 1, TProofVerdict::Ok}};
    for (const Case& c : cases) {
        const TProofResult r = ComputeMoistureProof(Wall(10000, c.board, 150), 0, Roof(c.roof));
        SCOPED_TRACE(ReserveReason(r));
        EXPECT_NEAR(r.dryingReserve, 0.2216, 5e-5);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(r.dryingReserveOk, c.roof == 0);
    }
    const TProofResult r = ComputeMoistureProof(Wall(10000, TLayerClass::Wood, 150), 0, Roof(1));
    EXPECT_EQ(ReserveReason(r), "Trocknungsreserve der Tauwasserebene zwischen Schicht 3 und 4: "
                                "0.222 kg/(m²a) < 0.25 kg/(m²a) nach DIN 68800-2 (Dach): zu "
                                "wenig Trocknungsreserve für das Holz.");
    EXPECT_EQ(ToUtf8(ProofReasonTexts(r).back()), "Ergebnis: Tauwassernachweis nicht erfüllt.");
}

// More than two planes: the proof is not covered and has no Mev, so no
// reserve either; one layer has no boundary for a fictitious plane.
TEST(DryingReserve, NotComputed)
{
    const TProofResult one = ComputeMoistureProof(
        Layers({{0.2, 0.04, 1, 1, "Holz", TLayerClass::Wood, 500}}), 0, Roof(0));
    ASSERT_TRUE(one.computed);
    EXPECT_FALSE(one.dryingReserveComputed);
}
