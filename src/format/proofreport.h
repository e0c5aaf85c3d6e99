// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_FORMAT_PROOFREPORT_H
#define TKV_FORMAT_PROOFREPORT_H

#include "calc/moistureproof.h"
#include "format/proofsentences.h"

#include <wx/string.h>

#include <vector>

// The moisture proof in words, line by line: the page's block and the
// command line's report say the same.
struct TProofLine
{
    enum Kind
    {
        Heading, // a group's first line
        Text,
        Pass,   // the verdict when the component passes
        Failure // the verdict when it does not, or cannot be judged
    };
    Kind kind = Text;
    wxString text;
};

// "Nachweis nach DIN 4108-3:2018"
wxString ProofTitle(const TProofResult& proof);

// graphicalCondensate: whether the graphical method above finds condensate;
// when it disagrees with the proof, a line says which one decides.
std::vector<TProofLine> ProofReportLines(const TProofResult& proof, bool graphicalCondensate);

// How the drying reserve reads DIN 68800-2 and DIN 4108-3, for the text
// report (the page's block has no room for it).
std::vector<wxString> DryingReserveReading();

// The verdict in a few words ("Nachweis erfüllt", ...), for where the proof
// gives no sentence of its own.
wxString ProofVerdictText(const TProofResult& proof);

#endif
