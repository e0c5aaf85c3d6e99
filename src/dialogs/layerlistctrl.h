// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_LAYERLISTCTRL_H
#define TKV_DIALOGS_LAYERLISTCTRL_H

#include <wx/listctrl.h>

#include <optional>

class TLayerList;

// A table of the layers it is given. Remembers the row of the last
// item-selected event; only the item events change that memory, showing
// other layers does not. The item events go on to the parent, which decides
// what a selection makes possible.
class TLayerListCtrl : public wxListCtrl
{
public:
    TLayerListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style);

    // 1-based row number of the remembered row, 0 when none.
    long GetSelection() const;
    // Highlights row n (1-based); n <= 0 highlights the remembered row again.
    void SelectRow(long n);
    // The table's six columns, with their units.
    void CreateColumns();
    // One row per layer in place of the rows shown, the columns fitted to
    // them.
    void ShowLayers(const TLayerList& layers);
    // Each column as wide as its header and its widest cell; width the list
    // has beyond that goes to the material column.
    void FitColumns();
    // What the columns need side by side, in pixels, without a scroll bar.
    int GetNeededWidth() const;

    // Forgets the remembered row.
    void ForgetSelection() { m_selection.reset(); }

private:
    void AddRow(long row, const wxString& t0, const wxString& t1, const wxString& t2,
                const wxString& t3, const wxString& t4, const wxString& t5);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnSize(wxSizeEvent& event);
    // Header or widest cell of column c plus the room the list draws beside
    // a text.
    int NeededColumnWidth(int c) const;

    std::optional<long> m_selection;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TLayerListCtrl);
};

#endif
