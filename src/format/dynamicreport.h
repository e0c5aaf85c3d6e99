// SPDX-License-Identifier: GPL-3.0-or-later
// The summer figures after DIN EN ISO 13786 in words: the page's "Sommer"
// block and the report's section say them alike.
#ifndef TKV_FORMAT_DYNAMICREPORT_H
#define TKV_FORMAT_DYNAMICREPORT_H

#include <wx/string.h>

#include <vector>

struct TDynamicResult;

// "Sommer: DIN EN ISO 13786, Periode 24 h".
wxString DynamicTitle(const TDynamicResult& result);

// The block's lines: f, |Y12| with its time shift, kappa1, kappa2, TAV and
// phase shift with units and the reading; or why it cannot be computed.
// Empty for a component without layers.
std::vector<wxString> DynamicPageLines(const TDynamicResult& result);

// The report's lines: the page's, the surface resistances, the admittances
// and the penetration depth of every layer.
std::vector<wxString> DynamicReportLines(const TDynamicResult& result);

// The JSON's name of the reading of TAV and phase shift.
const char* DynamicReadingKey();

#endif
