// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/resultexport.h"

#include "document/document.h"
#include "fileio/safesave.h"
#include "format/jsonreport.h"
#include "format/report.h"
#include "model/numtext.h"
#include "model/plausibility.h"

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <cstring>

namespace {

const char* const kJsonCaption = "Bauteil als JSON exportieren";

// The name the report and the JSON give the component: its file, or the
// document's title while it has none.
std::string DocumentName(const TDocument& document)
{
    const wxString path = document.GetFilename();
    return ToUtf8(path.empty() ? document.GetUserReadableName() : path);
}

} // namespace

wxString ResultsText(const TDocument* document)
{
    const TComponent* c = document ? document->GetComponent() : nullptr;
    if (!c)
        return wxString();
    const std::vector<TPlausibilityFault> faults = CheckComponent(*c);
    std::string text =
        ComponentReport(DocumentName(*document), *c, document->GetResults(), !faults.empty());
    for (const TPlausibilityFault& f : faults)
        text += ToUtf8(f.text) + "\n";
    return wxString::FromUTF8(text);
}

bool CopyResults(const TDocument* document)
{
    const wxString text = ResultsText(document);
    if (text.empty())
        return false;
    wxClipboardLocker lock;
    if (!lock)
        return false;
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}

std::string ResultsJson(const TDocument* document)
{
    const TComponent* c = document ? document->GetComponent() : nullptr;
    if (!c)
        return std::string();
    const std::vector<TPlausibilityFault> faults = CheckComponent(*c);
    return ComponentJson(DocumentName(*document), *c, document->GetResults(), faults);
}

void ExportResultsJson(wxWindow* parent, const TDocument* document)
{
    if (!document || !document->GetComponent())
        return;
    // Beside the component's file, under its name.
    wxFileName suggestion(document->GetFilename());
    wxString folder, name = "Bauteil";
    if (suggestion.IsOk() && suggestion.HasName()) {
        name = suggestion.GetName();
        if (suggestion.IsAbsolute())
            folder = suggestion.GetPath();
    }
    wxFileDialog dialog(parent, kJsonCaption, folder, name + ".json", "JSON-Datei (*.json)|*.json",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    int err = 0;
    if (SaveFileSafely(std::string(path.fn_str()), ResultsJson(document), &err) != TSaveStep::Done)
        wxMessageBox(wxString::Format(wxString::FromUTF8("Die Datei %s konnte nicht geschrieben "
                                                         "werden:\n%s"),
                                      path, wxString(std::strerror(err))),
                     kJsonCaption, wxOK | wxICON_ERROR, parent);
}
