#ifndef TKV_DIALOGS_MATERIALDIALOG_H
#define TKV_DIALOGS_MATERIALDIALOG_H

#include "odbc/columndef.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class TDataSourceSetup;
class TMaterialDb;
class TMaterialTarget;
class wxGrid;
class wxGridEvent;

// The material browser: groups, the materials of the chosen group and the
// value sets of the chosen material, each in a grid. "OK" writes the
// material's description, lambda, muMin and muMax into the target's fields.
// Modeless; it has its own connection for its whole life. The target must
// outlive the browser (it is the parent, which takes the browser with it).
class TMaterialDialog : public wxDialog
{
public:
    enum
    {
        ID_OK = 0,
        ID_CANCEL = 1,
        ID_GROUP_GRID = 2,
        ID_MATERIAL_GRID = 3,
        ID_VALUE_GRID = 4
    };

    TMaterialDialog(wxWindow* parent, TMaterialTarget* target, const wxString& title,
                    const wxPoint& pos, const wxSize& size);
    ~TMaterialDialog() override;

    // Fills the materials (fromGroup: of the group with this key) and the
    // value sets (of the first material, or of the material with this key).
    void Requery(bool fromGroup, const wxString& key);

    int GetGroupRow() const { return m_groupRow; }
    int GetMaterialRow() const { return m_materialRow; }
    int GetValueRow() const { return m_valueRow; }
    // Null when no connection could be opened.
    wxGrid* GetGroupGrid() const { return m_groupGrid; }
    wxGrid* GetMaterialGrid() const { return m_materialGrid; }
    wxGrid* GetValueGrid() const { return m_valueGrid; }

private:
    void OnGroupSelected(wxGridEvent& event);
    void OnMaterialSelected(wxGridEvent& event);
    void OnValueSelected(wxGridEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    int m_groupRow = 0;
    int m_materialRow = 0;
    int m_valueRow = 0;
    wxGrid* m_groupGrid = nullptr;
    wxGrid* m_materialGrid = nullptr;
    wxGrid* m_valueGrid = nullptr;
    std::vector<TColumnDef> m_groupColumns;
    std::vector<TColumnDef> m_materialColumns;
    std::vector<TColumnDef> m_valueColumns;
    std::unique_ptr<TMaterialDb> m_groupTable;
    std::unique_ptr<TMaterialDb> m_materialTable;
    std::unique_ptr<TMaterialDb> m_valueTable;
    std::unique_ptr<TDataSourceSetup> m_setup;
    TMaterialTarget* m_target;
    // Set while the grids are refilled: moving or deleting rows moves the
    // grid cursor, and those moves are not the user's choice.
    bool m_requerying = false;

    wxDECLARE_EVENT_TABLE();
};

#endif
