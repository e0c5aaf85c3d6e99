// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_PROJECTDIALOG_H
#define TKV_DIALOGS_PROJECTDIALOG_H

#include "model/componentsettings.h"

#include <wx/dialog.h>

class TDocument;
class wxTextCtrl;

// "Projektangaben": Bauvorhaben, Bauteil, Bearbeiter, Datum, Bemerkung of
// one component, for the page's header, the print and the reports. Modal.
class TProjectDialog : public wxDialog
{
public:
    static constexpr int kFieldCount = 5;

    TProjectDialog(wxWindow* parent, const TProjectData& data);

    TProjectData GetData() const;
    // In the order above, 0 <= i < kFieldCount.
    wxTextCtrl* GetField(int i) const { return m_fields[i]; }

private:
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_fields[kFieldCount] = {};
};

// Shows the dialog for the document's component and hands a change to the
// document as one undoable step. False when nothing changed.
bool EditProjectData(wxWindow* parent, TDocument* document);

#endif
