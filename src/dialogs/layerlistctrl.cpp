// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/layerlistctrl.h"

#include "model/layer.h"
#include "model/numtext.h"

#include <wx/settings.h>

#include <algorithm>

namespace {

// Column of the material name: it takes the width left over.
constexpr int kMaterialColumn = 2;
// Beside a text the list draws 5 px on either side in the header and a few
// in a cell; 9 on either side is what it adds itself when autosizing.
constexpr int kColumnMargin = 18;

} // namespace

wxBEGIN_EVENT_TABLE(TLayerListCtrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, TLayerListCtrl::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, TLayerListCtrl::OnItemDeselected)
    EVT_SIZE(TLayerListCtrl::OnSize)
wxEND_EVENT_TABLE()

TLayerListCtrl::TLayerListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "wxListCtrl")
{
}

long TLayerListCtrl::GetSelection() const
{
    return m_selection ? *m_selection + 1 : 0;
}

void TLayerListCtrl::SelectRow(long n)
{
    if (n > 0) {
        if (n - 1 < GetItemCount())
            SetItemState(n - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    } else if (m_selection && *m_selection < GetItemCount()) {
        SetItemState(*m_selection, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

void TLayerListCtrl::CreateColumns()
{
    const char* const headers[] = {"Schicht-Nr.", "d [m]", "Material",
                                   "λ [W/(m·K)]", "µ min", "µ max"};
    for (int c = 0; c < 6; ++c)
        InsertColumn(c, wxString::FromUTF8(headers[c]), wxLIST_FORMAT_LEFT);
    FitColumns();
}

int TLayerListCtrl::NeededColumnWidth(int c) const
{
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    GetColumn(c, column);
    int widest = GetTextExtent(column.GetText()).x;
    for (long row = 0; row < GetItemCount(); ++row)
        widest = std::max(widest, GetTextExtent(GetItemText(row, c)).x);
    return widest + kColumnMargin;
}

int TLayerListCtrl::GetNeededWidth() const
{
    int total = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        total += NeededColumnWidth(c);
    return total;
}

void TLayerListCtrl::FitColumns()
{
    const int count = GetColumnCount();
    if (count == 0)
        return;
    int total = 0;
    for (int c = 0; c < count; ++c) {
        const int width = NeededColumnWidth(c);
        SetColumnWidth(c, width);
        total += width;
    }
    // Keep clear of a vertical scroll bar, shown or to come.
    const int room = GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    if (room > total && kMaterialColumn < count)
        SetColumnWidth(kMaterialColumn, NeededColumnWidth(kMaterialColumn) + room - total);
}

void TLayerListCtrl::OnSize(wxSizeEvent& event)
{
    event.Skip();
    FitColumns();
}

void TLayerListCtrl::ShowLayers(const TLayerList& layers)
{
    DeleteAllItems();
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        AddRow(GetItemCount(), CFormat("%d", k + 1), CFormat("%g", l->GetThickness()),
               l->GetMaterial(), CFormat("%g", l->GetLambda()), CFormat("%g", l->GetMuMin()),
               CFormat("%g", l->GetMuMax()));
    }
    FitColumns();
}

void TLayerListCtrl::AddRow(long row, const wxString& t0, const wxString& t1, const wxString& t2,
                            const wxString& t3, const wxString& t4, const wxString& t5)
{
    InsertItem(row, t0);
    const wxString texts[] = {t0, t1, t2, t3, t4, t5};
    for (int c = 0; c < 6; ++c)
        SetItem(row, c, texts[c]);
}

void TLayerListCtrl::OnItemSelected(wxListEvent& event)
{
    if (event.GetIndex() >= 0)
        m_selection = event.GetIndex();
    // The parent sees the row remembered.
    event.Skip();
}

void TLayerListCtrl::OnItemDeselected(wxListEvent& event)
{
    m_selection.reset();
    event.Skip();
}
