// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/heatjson.h"

#include "calc/heatrequirements.h"
#include "model/numtext.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const char* QuantityKey(THeatQuantity q)
{
    switch (q) {
    case THeatQuantity::U:
        return "U";
    case THeatQuantity::FRsi:
        return "fRsi";
    case THeatQuantity::R:
        break;
    }
    return "R";
}

} // namespace

Json HeatJson(const THeatResult& h)
{
    const THeat6946Result& u = h.u;
    auto number = [&](double v) { return u.computed ? Json(v) : Json(nullptr); };
    Json o;
    o["direction"] = HeatFlowKey(u.direction);
    o["rsi"] = u.rsi;
    o["rse"] = u.rse;
    o["r_upper"] = number(u.rUpper);
    o["r_lower"] = number(u.rLower);
    o["r_total"] = number(u.rTotal);
    o["u_value"] = number(u.uValue);
    o["relative_error"] = number(u.relativeError);
    o["applicable"] = u.computed && u.applicable;
    o["areal_mass"] = h.arealMassKnown ? Json(h.arealMass) : Json(nullptr);
    o["category"] = RequirementKey(h.category);
    Json requirements = Json::array();
    for (const THeatRequirement& r : h.requirements) {
        Json e;
        e["rule"] = r.rule;
        e["quantity"] = QuantityKey(r.quantity);
        e["required"] = r.required;
        e["actual"] = r.ok == TCheck::Unknown && r.actual == 0.0 ? Json(nullptr) : Json(r.actual);
        e["ok"] = r.ok == TCheck::Unknown ? Json(nullptr) : Json(r.ok == TCheck::Ok);
        requirements.push_back(std::move(e));
    }
    o["requirements"] = std::move(requirements);
    o["verdict"] = HeatVerdictKey(h.verdict);
    Json sections = Json::array();
    for (const THeatSection& s : u.sections) {
        Json e;
        e["fraction"] = s.fraction;
        e["r_total"] = s.rTotal;
        sections.push_back(std::move(e));
    }
    o["sections"] = std::move(sections);
    if (!u.computed)
        o["error"] = ToUtf8(u.error);
    return o;
}
