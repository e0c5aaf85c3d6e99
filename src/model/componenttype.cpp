// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/componenttype.h"

#include <array>

namespace {

using F = THeatFlow;
using R = TRequirementCategory;

// DIN EN ISO 6946: Rsi 0.13 horizontal, 0.10 upward, 0.17 downward; Rse 0.04
// to outside air, Rse = Rsi behind a ventilated layer and to another room or
// an unheated space, 0 to the ground.
const std::array<TComponentType, kComponentTypeCount> kTypes = {{
    // name                                              rsi   rse   roof   vent   outside
    {"1: Außenwand (ausgenommen 2.)", 0.13, 0.04, false, false, true, F::Horizontal, 0.13, 0.04,
     R::OuterWall},
    {"2: Außenwand mit hinterlüfteter Außenhaut", 0.13, 0.08, false, true, true, F::Horizontal,
     0.13, 0.13, R::OuterWall},
    {"3: Trennwand", 0.13, 0.13, false, false, false, F::Horizontal, 0.13, 0.13, R::None},
    {"4: An das Erdreich grenzende Wand", 0.13, 0.0, false, false, false, F::Horizontal, 0.13, 0.0,
     R::WallToGround},
    {"5: Decke oder Dachschräge, nicht belüftet", 0.13, 0.04, true, false, true, F::Upward, 0.10,
     0.04, R::Roof},
    {"6: Decke oder Dachschräge, belüftet", 0.13, 0.08, true, true, true, F::Upward, 0.10, 0.10,
     R::Roof},
    {"7.1: Trenndecke, Wärmestrom von unten nach oben", 0.13, 0.13, false, false, false, F::Upward,
     0.10, 0.10, R::None},
    {"7.2: Trenndecke, Wärmestrom von oben nach unten", 0.17, 0.17, false, false, false,
     F::Downward, 0.17, 0.17, R::None},
    {"8: Kellerdecke", 0.17, 0.17, false, false, false, F::Downward, 0.17, 0.17,
     R::BasementCeiling},
    {"9: Decke, Außenseite unten", 0.17, 0.04, false, false, true, F::Downward, 0.17, 0.04,
     R::CeilingOutsideAir},
    {"10: Bodenplatte", 0.17, 0.0, false, false, false, F::Downward, 0.17, 0.0, R::GroundSlab},
}};

} // namespace

const TComponentType* FindComponentType(int type)
{
    if (type < 0 || type >= kComponentTypeCount)
        return nullptr;
    return &kTypes[static_cast<size_t>(type)];
}

const TComponentType& ComponentType(int type)
{
    return kTypes[static_cast<size_t>(type)];
}

wxString ComponentTypeName(int type)
{
    const TComponentType* t = FindComponentType(type);
    return t ? wxString::FromUTF8(t->name) : wxString();
}

namespace {

struct TRequirementRow
{
    TRequirementCategory category;
    const char* key;
    const char* name;
};

const TRequirementRow kRequirements[kRequirementCategoryCount] = {
    {R::OuterWall, "aussenwand", "Außenwand"},
    {R::Roof, "dach", "Dach"},
    {R::FlatRoof, "flachdach", "Flachdach"},
    {R::TopCeiling, "oberste_geschossdecke", "oberste Geschossdecke"},
    {R::KneeWall, "abseitenwand", "Abseitenwand"},
    {R::BasementCeiling, "kellerdecke", "Kellerdecke"},
    {R::GroundSlab, "bodenplatte", "Bodenplatte"},
    {R::WallToGround, "wand_erdreich", "Wand gegen Erdreich"},
    {R::CeilingOutsideAir, "decke_aussenluft", "Decke gegen Außenluft"},
    {R::None, "keine", "keine"},
};

const TRequirementRow& RequirementRow(TRequirementCategory category)
{
    for (const TRequirementRow& row : kRequirements)
        if (row.category == category)
            return row;
    return kRequirements[kRequirementCategoryCount - 1];
}

} // namespace

const char* RequirementKey(TRequirementCategory category)
{
    return RequirementRow(category).key;
}

const char* RequirementName(TRequirementCategory category)
{
    return RequirementRow(category).name;
}

bool FindRequirementCategory(const std::string& key, TRequirementCategory* category)
{
    for (const TRequirementRow& row : kRequirements)
        if (key == row.key) {
            *category = row.category;
            return true;
        }
    return false;
}
