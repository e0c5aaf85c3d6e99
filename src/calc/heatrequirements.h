// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-protection requirements a component is checked against: the
// minimum thermal protection of DIN 4108-2:2013 and the maximum U-values of
// GEG Anlage 7, each compared with unrounded values.
#ifndef TKV_CALC_HEATREQUIREMENTS_H
#define TKV_CALC_HEATREQUIREMENTS_H

#include "calc/heat6946.h"
#include "model/componenttype.h"

#include <wx/string.h>

#include <string>
#include <vector>

struct TComponentData;
struct TProofResult;

enum class THeatQuantity
{
    U,   // W/(m^2*K), at most the required value
    R,   // m^2*K/W, at least
    FRsi // at least
};

enum class TCheck
{
    Fail,
    Ok,
    Unknown // could not be checked
};

// One criterion.
struct THeatRequirement
{
    std::string rule; // UTF-8: the rule with its table row
    THeatQuantity quantity = THeatQuantity::R;
    double required = 0.0;
    double actual = 0.0;
    TCheck ok = TCheck::Unknown;
    wxString note; // why it could not be checked; may be empty
};

enum class THeatVerdict
{
    Ok,
    Fail,
    NotApplicable
};

struct THeatResult
{
    THeat6946Result u;
    TRequirementCategory category = TRequirementCategory::None;
    // Areal mass of the layers, kg/m^2; known false when a layer (or its
    // second material) has no density.
    double arealMass = 0.0;
    bool arealMassKnown = false;
    std::vector<THeatRequirement> requirements;
    THeatVerdict verdict = THeatVerdict::NotApplicable;
    // German notes beside the criteria (validity of the method, ...).
    std::vector<wxString> notes;
};

// Areal mass m' = sum of d * rho over the layers (a second material over its
// share), kg/m^2. Air layers without density weigh nothing. *known false
// when a density is missing.
double ArealMass(const TComponentData& data, bool* known);

// U after DIN EN ISO 6946 and the requirements of the component's category;
// the proof gives fRsi. Nothing to check without layers.
THeatResult ComputeHeat(const TComponentData& data, const TProofResult& proof);

// "ok" "fail" "not_applicable"
const char* HeatVerdictKey(THeatVerdict verdict);
// "erfüllt" "nicht erfüllt" "nicht anwendbar"
wxString HeatVerdictText(THeatVerdict verdict);

#endif
