// SPDX-License-Identifier: GPL-3.0-or-later
// The "monthly" object of the JSON document. Internal to format: only
// format knows the JSON library.
#ifndef TKV_FORMAT_MONTHLYJSON_H
#define TKV_FORMAT_MONTHLYJSON_H

#include "calc/monthly.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json MonthlyJson(const TMonthlyResult& r);

#endif
