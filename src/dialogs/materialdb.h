// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_MATERIALDB_H
#define TKV_DIALOGS_MATERIALDB_H

#include "odbc/columndef.h"
#include "odbc/dbtable.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class wxGrid;

using TColumnDefList = std::vector<TColumnDef>;

// One table of the material database bound to the grid that shows it.
class TMaterialDb : public TDbTable
{
public:
    TMaterialDb(const wxString& tableName, const TColumnDefList& columns, TDb* db, wxGrid* grid);
    ~TMaterialDb() override;

    // Fills the grid with every row (no filter) or with the rows whose
    // integer column filterColumn equals key. 0, or -1 after a failure that
    // has been reported; the grid then keeps its content.
    int Query();
    int Query(const wxString& filterColumn, const wxString& key);

    wxGrid* GetGrid() const { return m_grid; }
    // A cell's value as fetched, numbers with all their digits (the grid
    // shows them rounded); the cell's text for rows put in otherwise, ""
    // outside the grid.
    wxString GetExactValue(int row, int col) const;

private:
    void SetupGrid();
    int Fill(bool ok, int line);

    TColumnDefList m_columns;
    std::unique_ptr<unsigned char[]> m_buffer;
    wxGrid* m_grid;
    std::vector<std::vector<wxString>> m_exact; // [row][column], as the grid
};

#endif
