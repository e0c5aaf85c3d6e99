// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_ODBCTESTENV_H
#define TKV_TESTS_SUPPORT_ODBCTESTENV_H

#include "odbc/dsnregistry.h"

#include <wx/string.h>

// An ODBC set-up of the test's own: ODBCSYSINI and ODBCINI point into a new
// folder (nothing under /etc or $HOME is read or written), with the SQLite
// driver registered as "Microsoft Access driver (*.mdb)" and the PostgreSQL
// driver as "PostgreSQL Unicode".
namespace odbctest {

// Call once from main, before anything touches ODBC.
void Init();
void Cleanup();

wxString Dir();
wxString SystemIni();
wxString UserIni();

// The SQLite files that the test fixture built from the SQL text.
wxString FixtureDb();
wxString CatalogueDb();

// The port of the PostgreSQL server of the test fixture, 0 when none runs.
int PgPort();

// Both odbc.ini files back to the given state (the system one empty, the
// user one absent); the installer forgets what it read.
void ResetDataSources(bool withSystemIni = true);
// A data source written with the installer API.
void AddDataSource(const wxString& dsn, const wxString& driver, const TDsnAttributes& values,
                   bool system = true);
// "Vediravedad" on an SQLite file.
void AddVediravedad(const wxString& dbFile);
// A data source name for the fixture or catalogue on each backend.
wxString SqliteDsn(bool catalogue = false);
wxString PgDsn(bool catalogue = false);
// A data source on one database of the PostgreSQL server of the fixture.
wxString PgDsnFor(const wxString& database);

// A private copy of the shipped catalogue, for tests that write; a new
// file under Dir() on every call.
wxString CopyCatalogue();
// Makes an SQLite file read-only for every user, root included: SQLite
// opens a file whose write version (header byte 18) it does not know for
// reading only.
bool MakeSqliteReadOnly(const wxString& path);
// Runs an SQL file or one statement through psql on the fixture's server
// as the given user; true when psql succeeded.
bool RunPsqlFile(const wxString& database, const wxString& sqlFile,
                 const wxString& user = "Administrator");
bool RunPsql(const wxString& database, const wxString& sql, const wxString& user = "postgres");

wxString ReadFile(const wxString& path);

} // namespace odbctest

#endif
