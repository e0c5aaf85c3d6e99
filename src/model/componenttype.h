// SPDX-License-Identifier: GPL-3.0-or-later
// The eleven kinds of component, by the component file's type index 0-10:
// everything that depends on the kind is a column here, not a list of
// index numbers somewhere else.
#ifndef TKV_MODEL_COMPONENTTYPE_H
#define TKV_MODEL_COMPONENTTYPE_H

#include <wx/string.h>

#include <string>

// Direction of the heat flow through the component after DIN EN ISO 6946.
enum class THeatFlow
{
    Horizontal,
    Upward,
    Downward
};

// Which requirement of DIN 4108-2 / GEG a component of this kind meets by
// default.
enum class TRequirementCategory
{
    None,              // "keine"
    OuterWall,         // "aussenwand"
    WallToGround,      // "wand_erdreich"
    Roof,              // "dach"
    BasementCeiling,   // "kellerdecke"
    CeilingOutsideAir, // "decke_aussenluft"
    GroundSlab,        // "bodenplatte"
    FlatRoof,          // "flachdach"
    TopCeiling,        // "oberste_geschossdecke"
    KneeWall           // "abseitenwand"
};

constexpr int kRequirementCategoryCount = 10;

struct TComponentType
{
    const char* name; // UTF-8, as the dialog, the page and the report show it
    // Surface heat-transfer resistances of the graphical method, m^2*K/W.
    double rsi;
    double rse;
    // The moisture proof takes it as a roof unless its settings say otherwise.
    bool roof;
    // The outer skin is ventilated: the proof's outside climate reaches the
    // layers inside the ventilated layer.
    bool ventilated;
    // Separates a room from outside air: only then does DIN 4108-3 ask for
    // the moisture proof.
    bool againstOutsideAir;
    THeatFlow heatFlow;
    // Surface resistances after DIN EN ISO 6946, m^2*K/W.
    double rsi6946;
    double rse6946;
    TRequirementCategory requirement;
};

constexpr int kComponentTypeCount = 11;

// The kind with file index type; null for an index outside 0..10.
const TComponentType* FindComponentType(int type);
// Every kind, index 0 to kComponentTypeCount - 1.
const TComponentType& ComponentType(int type);

// The kind's name for display; for an unknown index empty.
wxString ComponentTypeName(int type);

// "keine", "aussenwand", ...: the key of a category in files and JSON.
const char* RequirementKey(TRequirementCategory category);
// The category with that key; false for an unknown key.
bool FindRequirementCategory(const std::string& key, TRequirementCategory* category);
// "Außenwand", "Dach", ...: the category's name for display (UTF-8).
const char* RequirementName(TRequirementCategory category);

#endif
