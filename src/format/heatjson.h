// SPDX-License-Identifier: GPL-3.0-or-later
// The "heat" object of the JSON document (inside the format library).
#ifndef TKV_FORMAT_HEATJSON_H
#define TKV_FORMAT_HEATJSON_H

#include <nlohmann/json_fwd.hpp>

struct THeatResult;

// U after DIN EN ISO 6946 with its limits, sections and the requirements,
// numbers unrounded; numbers null when U could not be computed.
nlohmann::ordered_json HeatJson(const THeatResult& heat);

#endif
