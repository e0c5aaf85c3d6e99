// SPDX-License-Identifier: GPL-3.0-or-later
// A file changed on disk while its document was open: another window or
// program saved it. The save asks instead of silently undoing that change.

#include "document/document.h"

#include "model/componentfile.h"

#include <wx/cmdproc.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <memory>
#include <string>

bool TDocument::ChangedOnDisk(bool quick) const
{
    return GetDocumentSaved() && m_disk.Check(GetFilename(), quick) != TDiskState::TChange::None;
}

bool TDocument::Save()
{
    // Another program's version (asked about first) or none at all: the
    // window shows what the file should hold.
    if (!IsModified() && ChangedOnDisk(false))
        return OnSaveDocument(GetFilename());
    return wxDocument::Save();
}

bool TDocument::ConfirmOverwrite(const wxString& file)
{
    wxMessageDialog question(
        GetDocumentWindow(),
        wxString::FromUTF8("Die Datei wurde inzwischen außerhalb geändert: überschreiben, neu "
                           "laden oder abbrechen?") +
            "\n\n" + file,
        wxString::FromUTF8("Speichern"), wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetYesNoCancelLabels(wxString::FromUTF8("Ü&berschreiben"), "&Neu laden", "&Abbrechen");
    switch (question.ShowModal()) {
    case wxID_YES:
        return true;
    case wxID_NO:
        Reload(file);
        return false;
    default:
        return false;
    }
}

void TDocument::Reload(const wxString& file)
{
    std::string error;
    std::unique_ptr<TComponent> loaded = LoadComponentFile(m_disk.SavePath(file), &error);
    if (!loaded) {
        wxLogError(wxString::FromUTF8("Die Datei \"%s\" wird nicht geöffnet: %s."), file,
                   wxString::FromUTF8(error.c_str()));
        return;
    }
    // The same component object: views and dialogs keep their pointer.
    m_component->Restore(loaded->GetData());
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    m_savedSerial = 0;
    Modify(false);
    m_disk.Opened(file);
    UpdateAllViews();
}
