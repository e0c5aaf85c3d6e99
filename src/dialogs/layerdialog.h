// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_LAYERDIALOG_H
#define TKV_DIALOGS_LAYERDIALOG_H

#include "dialogs/materialtarget.h"
#include "dialogs/modality.h"
#include "model/layer.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

class TLayersDialog;
class wxChoice;
class wxRadioBox;
class wxTextCtrl;

// "Neue Schicht" (n > 0: proposed 1-based position) or "Ändere Schicht"
// (n < 0: edits layer -n) over the layers dialog's working list. Modeless,
// destroys itself on close; the caller shows it.
class TLayerDialog : public wxDialog, public TMaterialTarget
{
public:
    enum
    {
        ID_OK = 0,
        ID_CANCEL = 1,
        ID_DATABASE = 2
    };

    TLayerDialog(int n, int count, TLayersDialog* parent, const wxString& title, const wxPoint& pos,
                 const wxSize& size);
    ~TLayerDialog() override;

    // TMaterialTarget
    wxTextCtrl* GetMaterialText() override { return m_materialText; }
    wxTextCtrl* GetLambdaText() override { return m_lambdaText; }
    wxTextCtrl* GetMuMinText() override { return m_muMinText; }
    wxTextCtrl* GetMuMaxText() override { return m_muMaxText; }
    wxTextCtrl* GetThicknessText() override { return m_thicknessText; }
    // The catalogue's "Gewicht" is the layer's density for the proof.
    wxTextCtrl* GetMaterialDensityText() override { return m_densityText; }

    wxTextCtrl* GetNumberText() const { return m_numberText; }
    // Moisture proof: the layer's class and density.
    wxChoice* GetClassChoice() const { return m_classChoice; }
    wxTextCtrl* GetDensityText() const { return m_densityText; }
    wxRadioBox* GetPositionBox() const { return m_position; }
    bool IsChange() const { return m_isChange; }
    wxWindow* GetMaterialDialog() const { return m_materialDialog.get(); }

    // The layers dialog is going away without closing us first: stop calling
    // back and give up exclusive input.
    void DetachLayersDialog();

private:
    void OnClose(wxCloseEvent& event);
    void OnPosition(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDatabase(wxCommandEvent& event);

    void CreateControls(const wxSize& size);

    wxTextCtrl* m_numberText = nullptr;
    wxTextCtrl* m_materialText = nullptr;
    wxTextCtrl* m_thicknessText = nullptr;
    wxTextCtrl* m_lambdaText = nullptr;
    wxTextCtrl* m_muMinText = nullptr;
    wxTextCtrl* m_muMaxText = nullptr;
    wxChoice* m_classChoice = nullptr;
    TLayer m_layer{0.0, 0.0, wxString(), 0.0, 0.0};
    wxTextCtrl* m_densityText = nullptr;
    // The material browser opened last; closed with us.
    wxWeakRef<wxWindow> m_materialDialog;
    // Where the focus was when the browser opened; it returns there.
    wxWeakRef<wxWindow> m_beforeBrowser;
    bool m_isChange = false;
    bool m_closing = false;
    wxRadioBox* m_position = nullptr;
    TLayersDialog* m_layersDialog;
    TModality m_modality;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TLayerDialog);
};

#endif
