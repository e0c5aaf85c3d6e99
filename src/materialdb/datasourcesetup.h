#ifndef TKV_MATERIALDB_DATASOURCESETUP_H
#define TKV_MATERIALDB_DATASOURCESETUP_H

#include "materialdb/odbc.h"

#include <wx/string.h>

#include <memory>

class wxWindow;

// The connection settings of the material database and, once opened, its
// connection. CheckDataSource (the start-up test with its questions) is the
// only part that needs windows; it is built into the GUI library.
class TDataSourceSetup
{
public:
    TDataSourceSetup();
    ~TDataSourceSetup();
    TDataSourceSetup(const TDataSourceSetup&) = delete;
    TDataSourceSetup& operator=(const TDataSourceSetup&) = delete;

    // Connects to the data source; the open connection, or null.
    TDb* OpenDb();
    TDb* GetDb() const { return m_db.get(); }

    // True when the data source opens at once; otherwise asks the user and
    // registers it for the file in folder. False in every other case.
    bool CheckDataSource(wxWindow* parent, const wxString& folder);

    // Registers dsn for the driver, pointing at dbPath. Always true: whether
    // it worked shows when the connection is tried.
    bool CreateDataSource(const wxString& driver, const wxString& dsn,
                          const wxString& description, bool systemDsn, const wxString& dbPath,
                          const wxString& user, wxWindow* parent);

private:
    wxString m_dsn;
    wxString m_user;
    wxString m_password;
    wxString m_dbFile;
    std::unique_ptr<TDbConnectInf> m_connectInf;
    std::unique_ptr<TDb> m_db;
};

#endif
