// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_MONTHLYDIALOG_H
#define TKV_DIALOGS_MONTHLYDIALOG_H

#include "model/componentsettings.h"

#include <wx/dialog.h>

class TDocument;
class wxButton;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxTextCtrl;

// "Monatsverfahren": the outdoor climate (a built-in one or a CSV file) and
// the indoor climate by fixed values or by humidity class. Modal.
class TMonthlyDialog : public wxDialog
{
public:
    TMonthlyDialog(wxWindow* parent, const TMonthlySettings& settings);

    // The settings the controls give; false with a German message naming
    // the field when one is wrong (a climate file is read to check it).
    bool ReadSettings(TMonthlySettings* settings, wxString* error) const;

    wxComboBox* GetClimateBox() const { return m_climate; }
    wxRadioButton* GetFixedButton() const { return m_fixed; }
    wxRadioButton* GetClassButton() const { return m_byClass; }
    wxTextCtrl* GetTempField() const { return m_temp; }
    wxTextCtrl* GetHumidityField() const { return m_humidity; }
    wxChoice* GetClassChoice() const { return m_class; }

private:
    void OnFile(wxCommandEvent& event);
    void OnMode(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void EnableFields();

    wxComboBox* m_climate = nullptr;
    wxButton* m_file = nullptr;
    wxRadioButton* m_fixed = nullptr;
    wxRadioButton* m_byClass = nullptr;
    wxTextCtrl* m_temp = nullptr;
    wxTextCtrl* m_humidity = nullptr;
    wxChoice* m_class = nullptr;
};

// Shows the dialog for the document's component and hands a change to the
// document as one undoable step. False when nothing changed.
bool EditMonthlySettings(wxWindow* parent, TDocument* document);

#endif
