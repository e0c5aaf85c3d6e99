// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_CLIMATEDIALOG_H
#define TKV_DIALOGS_CLIMATEDIALOG_H

#include "dialogs/modality.h"
#include "document/document.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

class wxButton;
class wxPanel;
class wxRadioBox;
class wxTextCtrl;

// "Umgebungsbedingungen": kind of component and the climate of the
// condensation period. The texts are its only state until "OK" hands them to
// the document's component (nothing, when the document was closed
// meanwhile). Modeless, destroys itself on close; the caller
// shows it.
class TClimateDialog : public wxDialog
{
public:
    enum
    {
        ID_OK = 0,
        ID_CANCEL = 1
    };

    TClimateDialog(wxWindow* parent, TDocument* document, const wxString& title, const wxPoint& pos,
                   const wxSize& size);
    ~TClimateDialog() override;

    wxRadioBox* GetTypeBox() const { return m_typeBox; }
    wxTextCtrl* GetOutsideTempText() const { return m_outsideTempText; }
    wxTextCtrl* GetInsideTempText() const { return m_insideTempText; }
    wxTextCtrl* GetOutsideHumidityText() const { return m_outsideHumidityText; }
    wxTextCtrl* GetInsideHumidityText() const { return m_insideHumidityText; }

private:
    void OnClose(wxCloseEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    void CreateControls(const wxSize& size);

    wxPanel* m_panel = nullptr;
    wxRadioBox* m_typeBox = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_okButton = nullptr;
    wxTextCtrl* m_outsideTempText = nullptr;
    wxTextCtrl* m_insideTempText = nullptr;
    wxTextCtrl* m_outsideHumidityText = nullptr;
    wxTextCtrl* m_insideHumidityText = nullptr;
    wxWeakRef<TDocument> m_document;
    TModality m_modality;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TClimateDialog);
};

#endif
