// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_RESULTEXPORT_H
#define TKV_APP_RESULTEXPORT_H

#include <wx/string.h>

#include <string>

class TDocument;
class wxWindow;

// The document's text report, as tkv-calc prints it, with the faults of a
// component that cannot be computed at its end. Empty without a document.
wxString ResultsText(const TDocument* document);

// "Ergebnisse kopieren": the text report to the clipboard. False when the
// clipboard could not be opened.
bool CopyResults(const TDocument* document);

// The document's JSON document, as tkv-calc --json writes it (UTF-8).
std::string ResultsJson(const TDocument* document);

// "Bauteil als JSON exportieren...": asks through parent for a file and
// writes the JSON there; failures are told in a message box.
void ExportResultsJson(wxWindow* parent, const TDocument* document);

#endif
