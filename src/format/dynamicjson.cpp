// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/dynamicjson.h"

#include "calc/dynamic.h"
#include "format/dynamicreport.h"
#include "model/numtext.h"

namespace {

using Json = nlohmann::ordered_json;

Json Admittance(const TComplex& y, double shiftH)
{
    Json o;
    o["abs"] = std::abs(y);
    o["shift_h"] = shiftH;
    return o;
}

} // namespace

nlohmann::ordered_json DynamicJson(const TDynamicResult& r)
{
    Json o;
    if (!r.computed) {
        o["computable"] = false;
        o["message"] = ToUtf8(r.fault);
        return o;
    }
    o["period_h"] = r.periodH;
    o["u_value"] = r.uValue;
    o["y11"] = Admittance(r.y11, r.y11ShiftH);
    o["y22"] = Admittance(r.y22, r.y22ShiftH);
    o["y12"] = Admittance(r.y12, r.y12DelayH);
    o["decrement"] = r.decrement;
    o["kappa1"] = r.kappa1;
    o["kappa2"] = r.kappa2;
    o["tav"] = r.tav;
    o["phase_shift_h"] = r.phaseShiftH;
    o["reading"] = DynamicReadingKey();
    Json layers = Json::array();
    for (double d : r.deltaM) {
        Json e;
        e["delta_m"] = d > 0.0 ? Json(d) : Json(nullptr);
        layers.push_back(std::move(e));
    }
    o["layers"] = std::move(layers);
    return o;
}
