// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly method's options of the report and PDF commands.
#ifndef TKV_CLI_CLI_MONTHLY_H
#define TKV_CLI_CLI_MONTHLY_H

#include "model/componentsettings.h"

#include <string>
#include <vector>

struct TMonthlyOptions
{
    bool on = false; // --monthly
    bool climateGiven = false;
    std::string climate;   // --climate NAME|FILE.csv
    int humidityClass = 0; // --class N, 1..5
    bool insideGiven = false;
    TAir inside; // --inside TI,PHI
};

// Takes the option at args[*i] when it is one of the monthly method's,
// advancing *i past its value. Returns 1 when taken, 0 when it is none of
// them, -1 for a wrong value (said on standard error).
int TakeMonthlyOption(const std::vector<std::string>& args, size_t* i, TMonthlyOptions* o);

// The file's settings with the command line's over them.
TMonthlySettings ApplyMonthlyOptions(TMonthlySettings s, const TMonthlyOptions& o);

#endif
