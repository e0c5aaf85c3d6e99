// SPDX-License-Identifier: GPL-3.0-or-later
// The moisture proof's reasons in German sentences.
#ifndef TKV_FORMAT_PROOFSENTENCES_H
#define TKV_FORMAT_PROOFSENTENCES_H

#include "calc/moistureproof.h"

#include <wx/string.h>

#include <vector>

// One reason as a sentence ("Tauwassermasse 0.269 kg/m² ≤ 1.0 kg/m².").
wxString ProofReasonText(const TProofReason& reason);

// Every reason of the proof as a sentence, in order; the verdict in words
// ("Ergebnis: ...") last when the proof was computed.
std::vector<wxString> ProofReasonTexts(const TProofResult& proof);

#endif
