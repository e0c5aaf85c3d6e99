// SPDX-License-Identifier: GPL-3.0-or-later
// U after DIN EN ISO 6946 and the heat-protection verdict in words: the
// page's block, the text report and the JSON say the same.
#ifndef TKV_FORMAT_HEATREPORT_H
#define TKV_FORMAT_HEATREPORT_H

#include "calc/heatrequirements.h"
#include "format/proofreport.h"

#include <wx/string.h>

#include <vector>

class TLayer;

// "Wärmeschutz"
wxString HeatTitle();

// The block's lines: U with R'T, R''T and e, the sections, the areal mass,
// each criterion with ✓ / ✗ and the verdict last (Pass / Failure).
std::vector<TProofLine> HeatReportLines(const THeatResult& heat);

// What the layer table adds for a layer beyond d, λ and µ: its second
// material and share, or that it is an air layer; empty for a plain layer.
wxString LayerHeatInfo(const TLayer& layer);

// The graphical method's U: "U-Wert:" for a homogeneous component, as it
// always said; "U (grafisches Verfahren):" where a second U-value stands
// beside it.
wxString GraphicalULabel(bool inhomogeneous);

// The line that says the graphical method and the proof run through the
// panel section (for a component with a second material).
wxString PanelSectionNote();

// "U nach DIN EN ISO 6946"
wxString HeatULabel();

#endif
