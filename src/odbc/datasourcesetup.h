// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_DATASOURCESETUP_H
#define TKV_ODBC_DATASOURCESETUP_H

#include "odbc/odbc.h"

#include <wx/string.h>

#include <memory>

// The connection settings of the material database and, once opened, its
// connection.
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

    const wxString& GetDsn() const { return m_dsn; }
    const wxString& GetUser() const { return m_user; }
    // The catalogue's file name, without folder.
    const wxString& GetDbFile() const { return m_dbFile; }

    // Registers dsn for the driver, pointing at dbPath. Always true: whether
    // it worked shows when the connection is tried.
    bool CreateDataSource(const wxString& driver, const wxString& dsn, const wxString& description,
                          bool systemDsn, const wxString& dbPath, const wxString& user);

private:
    wxString m_dsn;
    wxString m_user;
    wxString m_password;
    wxString m_dbFile;
    std::unique_ptr<TDbConnectInf> m_connectInf;
    std::unique_ptr<TDb> m_db;
};

#endif
