// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_PROOFDIALOG_H
#define TKV_DIALOGS_PROOFDIALOG_H

#include "model/componentsettings.h"
#include "model/proofsettings.h"

#include <wx/dialog.h>

class TDocument;
class wxCheckBox;
class wxChoice;
class wxRadioBox;

// "Tauwasser-Nachweis": edition of DIN 4108-3, roof and dark covering of
// one component. Modal.
class TProofDialog : public wxDialog
{
public:
    TProofDialog(wxWindow* parent, const TProofSettings& settings, int type,
                 const THeatSettings& heat = THeatSettings());

    // What the controls say; a roof left as the kind suggests stays automatic.
    TProofSettings GetSettings() const;
    // The heat-protection requirement: the kind's own unless another was
    // picked.
    THeatSettings GetHeatSettings() const;

    wxRadioBox* GetNormBox() const { return m_norm; }
    wxCheckBox* GetRoofCheck() const { return m_roof; }
    wxCheckBox* GetDarkRoofCheck() const { return m_darkRoof; }
    // Entry 0: as the kind says; then the categories.
    wxChoice* GetRequirementChoice() const { return m_requirement; }

private:
    void OnRoof(wxCommandEvent& event);

    TProofSettings m_initial;
    int m_type;
    wxRadioBox* m_norm = nullptr;
    wxCheckBox* m_roof = nullptr;
    wxCheckBox* m_darkRoof = nullptr;
    wxChoice* m_requirement = nullptr;
};

// Shows the dialog for the document's component and hands a change to the
// document. False when nothing changed.
bool EditProofSettings(wxWindow* parent, TDocument* document);

#endif
