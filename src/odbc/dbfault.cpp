// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/dbfault.h"

#include "odbc/odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>

int DbTimeoutSeconds()
{
    const char* text = std::getenv("TKV_DB_TIMEOUT");
    if (text && *text) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (*end == '\0' && value >= 1 && value <= 600)
            return static_cast<int>(value);
    }
    return 3;
}

void SetQueryTimeout(void* statement)
{
    const SQLULEN seconds = static_cast<SQLULEN>(DbTimeoutSeconds()) * 10;
    SQLSetStmtAttr(static_cast<SQLHSTMT>(statement), SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(seconds), SQL_IS_UINTEGER);
}

std::string DbConnectString(const std::string& dsn, const std::string& user,
                            const std::string& password, int timeoutSeconds)
{
    // Values go in bare: the SQLite driver takes braces as part of the
    // data source's name.
    for (const std::string* value : {&dsn, &user, &password})
        if (value->find_first_of(";{}=") != std::string::npos ||
            (!value->empty() && (value->front() == ' ' || value->back() == ' ')))
            return std::string();
    // Timeout is the SQLite driver's busy timeout in ms (its own default
    // is 100 s, for every statement); other drivers ignore it.
    return "DSN=" + dsn + ";UID=" + user + ";PWD=" + password +
           ";Timeout=" + std::to_string(timeoutSeconds * 1000);
}

wxString DbFaultText(TDb* db)
{
    if (!db)
        return wxString();
    wxString all;
    for (int i = 0; i < TDb::kErrorListSize; ++i)
        all << db->ErrorListEntry(i).Lower() << "\n";
    if (all.Contains("database is locked") || all.Contains("database table is locked") ||
        all.Contains("(5): [sqlite]"))
        return wxString::FromUTF8(
            "Baustoffkatalog ist gesperrt (von einem anderen Programm geöffnet).\n\n");
    if (all.Contains("file is not a database") || all.Contains("database disk image is malformed"))
        return wxString::FromUTF8("Der Baustoffkatalog ist keine Datenbankdatei (beschädigt oder "
                                  "eine andere Datei).\n\n");
    if (all.Contains("08001") || all.Contains("08s01") || all.Contains("08006") ||
        all.Contains("hyt00") || all.Contains("could not connect to server") ||
        all.Contains("connection refused") || all.Contains("timeout expired"))
        return wxString::FromUTF8("Der Datenbankserver des Baustoffkatalogs ist nicht "
                                  "erreichbar.\n\n");
    return wxString();
}
