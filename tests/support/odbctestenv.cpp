// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbctestenv.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <odbcinst.h>

#include <cstdlib>
#include <string>

namespace odbctest {

namespace {

wxString g_dir;

wxString FindDriver(const char* name)
{
    static const char* const dirs[] = {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc",
                                       "/usr/lib/i386-linux-gnu/odbc", "/usr/lib/odbc", "/usr/lib64"};
    for (const char* dir : dirs) {
        const wxString path = wxString(dir) + "/" + name;
        if (wxFileExists(path))
            return path;
    }
    return name;
}

void WriteFile(const wxString& path, const wxString& text)
{
    wxFFile file(path, "w");
    file.Write(text, wxConvUTF8);
}

// The installer keeps what it read for 20 seconds unless something is
// written through it.
void ForgetIniCache()
{
    const std::string dummy = (g_dir + "/cache-flush.ini").utf8_string();
    SQLWritePrivateProfileString("flush", "flush", "1", dummy.c_str());
}

wxString EnvOr(const char* name, const wxString& fallback)
{
    wxString value;
    return wxGetEnv(name, &value) && !value.empty() ? value : fallback;
}

} // namespace

void Init()
{
    char pattern[] = "/tmp/tkv-odbc-test.XXXXXX";
    const char* dir = mkdtemp(pattern);
    g_dir = dir ? wxString(dir) : wxString("/tmp");
    wxSetEnv("ODBCSYSINI", g_dir);
    wxSetEnv("ODBCINI", UserIni());
    // The connection settings must not come from the desktop of whoever
    // runs the tests.
    wxUnsetEnv("DBUS_SESSION_BUS_ADDRESS");
    wxUnsetEnv("XDG_RUNTIME_DIR");

    const wxString sqlite = FindDriver("libsqlite3odbc.so");
    const wxString pg = FindDriver("psqlodbcw.so");
    WriteFile(g_dir + "/odbcinst.ini", "[Microsoft Access driver (*.mdb)]\nDriver=" + sqlite +
                                           "\nSetup=" + sqlite +
                                           "\n\n[PostgreSQL Unicode]\nDriver=" + pg + "\n");
    ResetDataSources();
}

void Cleanup()
{
    if (g_dir.StartsWith("/tmp/tkv-odbc-test."))
        wxFileName::Rmdir(g_dir, wxPATH_RMDIR_RECURSIVE);
}

wxString Dir() { return g_dir; }
wxString SystemIni() { return g_dir + "/odbc.ini"; }
wxString UserIni() { return g_dir + "/user-odbc.ini"; }

wxString FixtureDb()
{
    return EnvOr("TKV_DB_DATA_DIR", TKV_BINARY_DIR "/tests/support/data") + "/fixture.db";
}

wxString CatalogueDb()
{
    return EnvOr("TKV_DB_DATA_DIR", TKV_BINARY_DIR "/tests/support/data") + "/catalogue.db";
}

int PgPort()
{
    const wxString state = EnvOr("TKV_PG_STATE", wxString());
    if (state.empty() || !wxFileExists(state))
        return 0;
    const wxString text = ReadFile(state);
    const int at = text.Find("port=");
    if (at == wxNOT_FOUND)
        return 0;
    long port = 0;
    text.Mid(at + 5).BeforeFirst('\n').ToLong(&port);
    return static_cast<int>(port);
}

void ResetDataSources(bool withSystemIni)
{
    if (withSystemIni)
        WriteFile(SystemIni(), "");
    else if (wxFileExists(SystemIni()))
        wxRemoveFile(SystemIni());
    if (wxFileExists(UserIni()))
        wxRemoveFile(UserIni());
    ForgetIniCache();
}

void AddDataSource(const wxString& dsn, const wxString& driver, const TDsnAttributes& values,
                   bool system)
{
    TDsnAttributes attributes = values;
    attributes.insert(attributes.begin(), {"DSN", dsn});
    WriteDataSource(driver, attributes, system);
}

void AddVediravedad(const wxString& dbFile)
{
    AddDataSource("Vediravedad", "Microsoft Access driver (*.mdb)",
                  {{"Database", dbFile}, {"NoCreat", "1"}});
}

wxString SqliteDsn(bool catalogue)
{
    const wxString dsn = catalogue ? "TkvSqliteCatalogue" : "TkvSqliteFixture";
    AddDataSource(dsn, "Microsoft Access driver (*.mdb)",
                  {{"Database", catalogue ? CatalogueDb() : FixtureDb()}, {"NoCreat", "1"}});
    return dsn;
}

wxString PgDsn(bool catalogue)
{
    const wxString dsn = catalogue ? "TkvPgCatalogue" : "TkvPgFixture";
    AddDataSource(dsn, "PostgreSQL Unicode",
                  {{"Servername", "127.0.0.1"},
                   {"Port", wxString::Format("%d", PgPort())},
                   {"Database", catalogue ? "catalogue" : "fixture"}});
    return dsn;
}

wxString PgDsnFor(const wxString& database)
{
    const wxString dsn = "TkvPg_" + database;
    AddDataSource(dsn, "PostgreSQL Unicode",
                  {{"Servername", "127.0.0.1"},
                   {"Port", wxString::Format("%d", PgPort())},
                   {"Database", database}});
    return dsn;
}

wxString CopyCatalogue()
{
    static int count = 0;
    const wxString path = wxString::Format("%s/catalogue-copy-%d.db", g_dir, ++count);
    wxCopyFile(CatalogueDb(), path, true);
    return path;
}

bool MakeSqliteReadOnly(const wxString& path)
{
    wxFile file(path, wxFile::read_write);
    if (!file.IsOpened() || file.Seek(18) != 18)
        return false;
    const unsigned char version = 3;
    return file.Write(&version, 1) == 1;
}

namespace {

wxString Quoted(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace("'", "'\\''");
    return "'" + quoted + "'";
}

bool RunPsqlArgs(const wxString& database, const wxString& user, const wxString& args)
{
    const int port = PgPort();
    if (port == 0)
        return false;
    const wxString command =
        wxString::Format("PGCLIENTENCODING=UTF8 PGOPTIONS='-c client_min_messages=warning' "
                         "psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p %d -U %s -d %s %s "
                         ">/dev/null",
                         port, Quoted(user), Quoted(database), args);
    return std::system(command.utf8_str()) == 0;
}

} // namespace

bool RunPsqlFile(const wxString& database, const wxString& sqlFile, const wxString& user)
{
    return RunPsqlArgs(database, user, "-f " + Quoted(sqlFile));
}

bool RunPsql(const wxString& database, const wxString& sql, const wxString& user)
{
    return RunPsqlArgs(database, user, "-c " + Quoted(sql));
}

wxString ReadFile(const wxString& path)
{
    wxString text;
    if (!wxFileExists(path))
        return text;
    wxFFile file(path, "r");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

} // namespace odbctest
