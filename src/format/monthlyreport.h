// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_FORMAT_MONTHLYREPORT_H
#define TKV_FORMAT_MONTHLYREPORT_H

#include "calc/monthly.h"

#include <wx/string.h>

#include <string>
#include <vector>

// "Monatsverfahren nach DIN EN ISO 13788:2012"
wxString MonthlyTitle();
// "Jan" .. "Dez"; month 1..12.
wxString MonthShortName(int month);
// The verdict in a few words ("Monatsverfahren erfüllt", ...).
wxString MonthlyVerdictText(const TMonthlyResult& r);
// The climate and indoor climate in one line each, and the reading of the
// standard the method takes.
std::vector<wxString> MonthlyConditionLines(const TMonthlyResult& r);
// fRsi,min of a month with 3 decimals, "–" where it is not defined.
wxString FRsiMinText(double value);

// The text report's block (UTF-8, lines ended by "\n"): conditions, the
// 12-month table, the boundaries and the reasons.
std::string MonthlyReportText(const TMonthlyResult& r);

#endif
