// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the page that carry results.
#ifndef TKV_FORMAT_PAGETEXTS_H
#define TKV_FORMAT_PAGETEXTS_H

#include <wx/string.h>

#include <vector>

struct TGraphicalResult;

// "0.33 W/(m²K)"
wxString UValueText(const TGraphicalResult& result);

// The parameter column of the pressure table, top to bottom: resistance
// and flux, then the water amounts when there is condensate.
std::vector<wxString> ParameterTexts(const TGraphicalResult& result);

#endif
