// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of component with every column: what the graphical method, the
// moisture proof and DIN EN ISO 6946 take from it.
#include "model/componenttype.h"
#include "model/proofsettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TKindRow
{
    int type;
    const char* name;
    double rsi, rse;
    bool roof, ventilated, againstOutsideAir;
    THeatFlow heatFlow;
    double rsi6946, rse6946;
    const char* requirement;
};

using F = THeatFlow;

const TKindRow kRows[] = {
    {0, "1: Außenwand (ausgenommen 2.)", 0.13, 0.04, false, false, true, F::Horizontal, 0.13,
     0.04, "aussenwand"},
    {1, "2: Außenwand mit hinterlüfteter Außenhaut", 0.13, 0.08, false, true, true, F::Horizontal,
     0.13, 0.13, "aussenwand"},
    {2, "3: Trennwand", 0.13, 0.13, false, false, false, F::Horizontal, 0.13, 0.13, "keine"},
    {3, "4: An das Erdreich grenzende Wand", 0.13, 0.0, false, false, false, F::Horizontal, 0.13,
     0.0, "wand_erdreich"},
    {4, "5: Decke oder Dachschräge, nicht belüftet", 0.13, 0.04, true, false, true, F::Upward,
     0.10, 0.04, "dach"},
    {5, "6: Decke oder Dachschräge, belüftet", 0.13, 0.08, true, true, true, F::Upward, 0.10,
     0.10, "dach"},
    {6, "7.1: Trenndecke, Wärmestrom von unten nach oben", 0.13, 0.13, false, false, false,
     F::Upward, 0.10, 0.10, "keine"},
    {7, "7.2: Trenndecke, Wärmestrom von oben nach unten", 0.17, 0.17, false, false, false,
     F::Downward, 0.17, 0.17, "keine"},
    {8, "8: Kellerdecke", 0.17, 0.17, false, false, false, F::Downward, 0.17, 0.17,
     "kellerdecke"},
    {9, "9: Decke, Außenseite unten", 0.17, 0.04, false, false, true, F::Downward, 0.17, 0.04,
     "decke_aussenluft"},
    {10, "10: Bodenplatte", 0.17, 0.0, false, false, false, F::Downward, 0.17, 0.0,
     "bodenplatte"},
};

TEST(ComponentType, EveryKindWithEveryColumn)
{
    ASSERT_EQ(kComponentTypeCount, static_cast<int>(std::size(kRows)));
    for (const TKindRow& row : kRows) {
        SCOPED_TRACE(row.type);
        const TComponentType* kind = FindComponentType(row.type);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(std::string(kind->name), row.name);
        EXPECT_EQ(ComponentTypeName(row.type), wxString::FromUTF8(row.name));
        EXPECT_DOUBLE_EQ(kind->rsi, row.rsi);
        EXPECT_DOUBLE_EQ(kind->rse, row.rse);
        EXPECT_EQ(kind->roof, row.roof);
        EXPECT_EQ(TProofSettings::IsRoofType(row.type), row.roof);
        EXPECT_EQ(kind->ventilated, row.ventilated);
        EXPECT_EQ(kind->againstOutsideAir, row.againstOutsideAir);
        EXPECT_EQ(kind->heatFlow, row.heatFlow);
        EXPECT_DOUBLE_EQ(kind->rsi6946, row.rsi6946);
        EXPECT_DOUBLE_EQ(kind->rse6946, row.rse6946);
        EXPECT_EQ(std::string(RequirementKey(kind->requirement)), row.requirement);
    }
}

TEST(ComponentType, IndexOutsideTheTableIsNoKind)
{
    for (int type : {-1, 11, 12, 1000}) {
        EXPECT_EQ(FindComponentType(type), nullptr) << type;
        EXPECT_TRUE(ComponentTypeName(type).empty()) << type;
        EXPECT_FALSE(TProofSettings::IsRoofType(type)) << type;
    }
}

} // namespace
