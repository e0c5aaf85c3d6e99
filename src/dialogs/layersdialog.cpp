// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/layersdialog.h"

#include "dialogs/dialogcommon.h"
#include "dialogs/layerlistctrl.h"
#include "model/component.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(TLayersDialog, wxDialog)
    EVT_CLOSE(TLayersDialog::OnClose)
    EVT_BUTTON(TLayersDialog::ID_ADD, TLayersDialog::OnAdd)
    EVT_BUTTON(TLayersDialog::ID_REMOVE, TLayersDialog::OnRemove)
    EVT_BUTTON(TLayersDialog::ID_CHANGE, TLayersDialog::OnChange)
    EVT_LIST_ITEM_SELECTED(TLayersDialog::ID_LIST, TLayersDialog::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(TLayersDialog::ID_LIST, TLayersDialog::OnItemDeselected)
    EVT_LIST_ITEM_ACTIVATED(TLayersDialog::ID_LIST, TLayersDialog::OnItemActivated)
    EVT_LIST_KEY_DOWN(TLayersDialog::ID_LIST, TLayersDialog::OnListKey)
    EVT_BUTTON(TLayersDialog::ID_MOVE_UP, TLayersDialog::OnMoveUp)
    EVT_BUTTON(TLayersDialog::ID_MOVE_DOWN, TLayersDialog::OnMoveDown)
    EVT_BUTTON(TLayersDialog::ID_OK, TLayersDialog::OnOK)
    EVT_BUTTON(TLayersDialog::ID_CANCEL, TLayersDialog::OnCancel)
wxEND_EVENT_TABLE()

TLayersDialog::TLayersDialog(wxWindow* parent, TDocument* document, const wxString& title,
                             const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, pos, size, kTkvDialogStyle),
      m_document(document)
{
    OpenInputDialog(this, m_modality,
                    {{wxACCEL_NORMAL, WXK_ESCAPE, ID_CANCEL},
                     {wxACCEL_NORMAL, WXK_RETURN, ID_OK},
                     {wxACCEL_NORMAL, WXK_DELETE, ID_REMOVE},
                     {wxACCEL_NORMAL, WXK_INSERT, ID_ADD},
                     {wxACCEL_ALT, 'U', ID_MOVE_UP},
                     {wxACCEL_ALT, 'D', ID_MOVE_DOWN},
                     {wxACCEL_ALT, 'C', ID_CHANGE}});

    // A copy from the start, so that no edit can reach the component before
    // "OK".
    if (m_document)
        m_workLayers = *m_document->GetComponent()->GetLayers();
    CreateControls(size);
}

TLayersDialog::~TLayersDialog()
{
    // Destroyed without a close (its parent went first): the layer dialog
    // outlives us for a moment and must not call back.
    if (m_layerDialog)
        m_layerDialog->DetachHost();
}

void TLayersDialog::CreateControls(const wxSize& size)
{
    m_panel = CreateDialogPanel(this);

    m_list = new TLayerListCtrl(m_panel, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->CreateColumns();
    m_list->ShowLayers(m_workLayers);

    auto button = [this](int id, const char* label) {
        return new wxButton(m_panel, id, wxString::FromUTF8(label));
    };
    m_addButton = button(ID_ADD, "Hinzufügen");
    m_removeButton = button(ID_REMOVE, "Entfernen");
    m_changeButton = button(ID_CHANGE, "Ändern");
    m_upButton = button(ID_MOVE_UP, "Nach oben");
    m_downButton = button(ID_MOVE_DOWN, "Nach unten");
    m_cancelButton = button(ID_CANCEL, "Abbrechen");
    m_okButton = button(ID_OK, "OK");

    // The row commands at the top, "OK" and "Abbrechen" at the bottom, all
    // as wide as the widest.
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {m_addButton, m_removeButton, m_changeButton, m_upButton, m_downButton})
        buttons->Add(b, wxSizerFlags().Expand().Border(wxBOTTOM, 5));
    buttons->AddStretchSpacer();
    buttons->Add(m_okButton, wxSizerFlags().Expand().Border(wxBOTTOM, 5));
    buttons->Add(m_cancelButton, wxSizerFlags().Expand());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, 5));
    row->Add(buttons, wxSizerFlags().Expand().Border(wxTOP | wxRIGHT | wxBOTTOM, 5));
    UpdateListMinSize();
    FitDialogPanel(this, m_panel, row, size);

    m_removeButton->Disable();
    m_changeButton->Disable();
    m_upButton->Disable();
    m_downButton->Disable();
}

void TLayersDialog::UpdateListMinSize()
{
    // Every column readable without scrolling sideways, up to most of the
    // screen; a longer material name scrolls.
    const int screen = wxDisplay(this).GetClientArea().width;
    const int needed = m_list->GetNeededWidth() +
                       wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) +
                       (m_list->GetSize().x - m_list->GetClientSize().x);
    m_list->SetMinSize(wxSize(std::min(needed, screen * 3 / 4), 12 * m_list->GetCharHeight()));
}

void TLayersDialog::Refill()
{
    m_list->ShowLayers(m_workLayers);
    UpdateListMinSize();
    GrowDialogToFit(this);
}

void TLayersDialog::ShowSelected(long n)
{
    m_list->SelectRow(n);
    EnableButtons(true);
}

bool TLayersDialog::HasSelectedLayer() const
{
    const long n = m_list->GetSelection();
    return n > 0 && n <= m_workLayers.GetCount();
}

int TLayersDialog::GetSelectedLayer() const
{
    return static_cast<int>(m_list->GetSelection()) - 1;
}

void TLayersDialog::InsertLayer(int index, const TLayer& layer)
{
    // The row the layer gets is the remembered one from now on.
    m_list->ForgetSelection();
    EnableButtons(false);
    // "unterhalb" below a remembered row past the end would point beyond the
    // list.
    index = std::clamp(index, 0, m_workLayers.GetCount());
    m_workLayers.Insert(index, layer);
    Refill();
    ShowSelected(index + 1);
}

void TLayersDialog::ReplaceLayer(int index, const TLayer& layer)
{
    m_list->ForgetSelection();
    EnableButtons(false);
    if (index < 0 || index >= m_workLayers.GetCount())
        return;
    m_workLayers.SetAt(index, layer);
    Refill();
    ShowSelected(index + 1);
}

TLayer TLayersDialog::GetLayer(int index) const
{
    if (index >= 0 && index < m_workLayers.GetCount())
        return *m_workLayers.GetAt(index);
    return TLayer(0.0, 0.0, wxString(), 0.0, 0.0);
}

void TLayersDialog::EnableButtons(bool on)
{
    if (!on) {
        for (wxButton* b : {m_okButton, m_cancelButton, m_addButton, m_removeButton, m_changeButton,
                            m_upButton, m_downButton})
            b->Disable();
        return;
    }
    m_okButton->Enable();
    m_cancelButton->Enable();
    m_addButton->Enable();
    // Row commands only on a row the user can see selected.
    const bool row = HasSelectedLayer();
    for (wxButton* b : {m_removeButton, m_changeButton, m_upButton, m_downButton})
        b->Enable(row);
}

void TLayersDialog::LayerEditorClosed()
{
    m_layerDialog = nullptr;
    EnableButtons(true);
    // Modal again for the rest of our life, and the keys work at once: the
    // list has the focus with its row selected (it had none while disabled).
    m_modality.Begin(this);
    CallAfter([this] { FocusList(); });
}

void TLayersDialog::FocusList()
{
    if (m_layerDialog)
        return;
    Raise();
    m_list->SetFocus();
    const long n = m_list->GetSelection();
    if (n > 0 && n <= m_list->GetItemCount()) {
        m_list->SetItemState(n - 1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(n - 1);
    }
}

void TLayersDialog::OpenLayerDialog(int n, const wxString& title)
{
    m_modality.End();
    EnableButtons(false);
    m_layerDialog = new TLayerDialog(this, this, n, title, wxPoint(150, 150), wxDefaultSize);
    m_layerDialog->CentreOnParent();
    m_layerDialog->Show(true);
}

void TLayersDialog::OnAdd(wxCommandEvent&)
{
    // The row commands stay with the one open layer dialog; accelerators
    // would otherwise open a second one over it.
    if (m_layerDialog)
        return;
    long n = m_list->GetSelection();
    if (n == 0)
        n = m_workLayers.GetCount() + 1;
    OpenLayerDialog(static_cast<int>(n), "Neue Schicht");
}

void TLayersDialog::OnChange(wxCommandEvent&)
{
    if (m_layerDialog || !HasSelectedLayer())
        return;
    OpenLayerDialog(-static_cast<int>(m_list->GetSelection()),
                    wxString::FromUTF8("Schicht ändern"));
}

void TLayersDialog::OnItemSelected(wxListEvent&)
{
    EnableButtons(true);
}

void TLayersDialog::OnItemDeselected(wxListEvent&)
{
    EnableButtons(false);
}

void TLayersDialog::OnItemActivated(wxListEvent& event)
{
    OnChange(event);
}

void TLayersDialog::OnListKey(wxListEvent& event)
{
    // The space bar on a row opens it for change.
    if (event.GetKeyCode() == WXK_SPACE && HasSelectedLayer()) {
        OnChange(event);
        return;
    }
    event.Skip();
}

void TLayersDialog::OnRemove(wxCommandEvent&)
{
    if (m_layerDialog || !HasSelectedLayer())
        return;
    // The remembered row stays: a second "Entfernen" takes the next layer,
    // so that row is shown selected; after the last one, the one before.
    const long n = m_list->GetSelection();
    m_workLayers.Remove(static_cast<int>(n) - 1);
    Refill();
    const long count = m_workLayers.GetCount();
    if (count == 0) {
        m_list->ForgetSelection();
        EnableButtons(true);
    } else {
        const long next = std::min(n, count);
        ShowSelected(next);
        m_list->SetItemState(next - 1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(next - 1);
    }
}

void TLayersDialog::OnMoveUp(wxCommandEvent&)
{
    if (m_layerDialog)
        return;
    const long n = m_list->GetSelection();
    if (n <= 1 || n > m_workLayers.GetCount()) {
        m_upButton->Disable();
        return;
    }
    const int i = static_cast<int>(n) - 1;
    m_workLayers.Swap(i - 1, i);
    Refill();
    m_downButton->Enable();
    ShowSelected(i);
}

void TLayersDialog::OnMoveDown(wxCommandEvent&)
{
    if (m_layerDialog)
        return;
    const long n = m_list->GetSelection();
    if (n == 0 || n >= m_workLayers.GetCount()) {
        m_downButton->Disable();
        return;
    }
    const int i = static_cast<int>(n) - 1;
    m_workLayers.Swap(i, i + 1);
    Refill();
    m_upButton->Enable();
    ShowSelected(i + 2);
}

void TLayersDialog::OnOK(wxCommandEvent& event)
{
    if (ReturnPressesFocusedButton(this, event))
        return;
    // A layer still being edited is dropped, as on its own "Abbrechen".
    if (m_layerDialog)
        m_layerDialog->Close(true);
    if (m_document)
        m_document->SetLayers(m_workLayers);
    Close(true);
}

void TLayersDialog::OnCancel(wxCommandEvent&)
{
    Close(true);
}

void TLayersDialog::OnClose(wxCloseEvent&)
{
    if (m_layerDialog)
        m_layerDialog->Close(true);
    CloseInputDialog(this, m_modality);
}
