// SPDX-License-Identifier: GPL-3.0-or-later
// Outdoor climates of the monthly method: built-in monthly means and a
// user's CSV file.
#ifndef TKV_CALC_MONTHLYCLIMATE_H
#define TKV_CALC_MONTHLYCLIMATE_H

#include <wx/string.h>

#include <array>
#include <string>
#include <vector>

// One month's mean outdoor air: degrees C and relative humidity in %.
struct TMonthAir
{
    double temp = 0.0;
    double humidity = 0.0;
};

struct TMonthlyClimate
{
    wxString name;                      // "Potsdam", or the file's path
    wxString source;                    // where the values come from
    std::array<TMonthAir, 12> months{}; // January first
};

// The built-in climates, the default first.
const std::vector<TMonthlyClimate>& BuiltInMonthlyClimates();
// The built-in climate of that name (case-insensitive), or null.
const TMonthlyClimate* FindBuiltInMonthlyClimate(const wxString& name);

// A climate from the text of a CSV file: 12 rows
// "month;temperature_c;rel_humidity_percent" (comma or semicolon, a point
// as decimal separator, a header line allowed, empty lines skipped). False
// with a German message naming the row (1-based line of the file).
bool ParseMonthlyClimateCsv(const std::string& text, TMonthlyClimate* climate, wxString* error);

// The climate a component's setting names: empty for the default, a
// built-in name, or a CSV file's path (read here). False with a German
// message.
bool LoadMonthlyClimate(const wxString& setting, TMonthlyClimate* climate, wxString* error);

#endif
