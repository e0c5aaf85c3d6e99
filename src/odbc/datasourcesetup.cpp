// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/datasourcesetup.h"

#include "odbc/dbsettings.h"
#include "odbc/dsnregistry.h"

#include <wx/filename.h>

TDataSourceSetup::TDataSourceSetup()
    : m_dsn("Vediravedad"),
      m_user(LoadDbUser()),
      m_password(LoadDbPassword(m_dsn)),
      m_dbFile("Baustoffe.mdb")
{
}

TDataSourceSetup::~TDataSourceSetup()
{
    // The connection lives in the environment of the connection parameters.
    m_db.reset();
    m_connectInf.reset();
}

TDb* TDataSourceSetup::OpenDb()
{
    m_db.reset();
    m_connectInf = std::make_unique<TDbConnectInf>(m_dsn, m_user, m_password);
    m_db = std::make_unique<TDb>(m_connectInf.get());
    // The driver manager remembers a missing data source for a while, also
    // after it has been registered: ask the installer first and leave the
    // driver manager out of it while there is nothing to find.
    if (!IsDataSourceRegistered(m_dsn) || !m_db->Open()) {
        m_db.reset();
        m_connectInf.reset();
    }
    return m_db.get();
}

bool TDataSourceSetup::CreateDataSource(const wxString& driver, const wxString& dsn,
                                        const wxString& description, bool systemDsn,
                                        const wxString& dbPath, const wxString& user)
{
    const wxString dir = wxFileName(dbPath).GetPath();
    // DBQ for Access drivers, Database for the SQLite driver, which would
    // otherwise create an empty database where the file is missing.
    TDsnAttributes attributes = {{"DSN", dsn},
                                 {"Description", description},
                                 {"DBQ", dbPath},
                                 {"DefaultDir", dir},
                                 {"UID", user}};
    if (!ConfigDataSource(driver, attributes, systemDsn)) {
        attributes.push_back({"Database", dbPath});
        attributes.push_back({"NoCreat", "1"});
        WriteDataSource(driver, attributes, systemDsn);
    }
    return true;
}
