// SPDX-License-Identifier: GPL-3.0-or-later
// The "dynamic" object of the JSON document; for the format library's own
// use (it names the JSON library's type).
#ifndef TKV_FORMAT_DYNAMICJSON_H
#define TKV_FORMAT_DYNAMICJSON_H

#include <nlohmann/json.hpp>

struct TDynamicResult;

// period_h, u_value, y11/y22/y12 {abs, shift_h}, decrement, kappa1, kappa2
// (kJ/(m^2*K)), tav, phase_shift_h, reading, layers [{delta_m}]; a result
// that is not computable gives {"computable": false, "message": ...}.
nlohmann::ordered_json DynamicJson(const TDynamicResult& result);

#endif
