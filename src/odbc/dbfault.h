// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_DBFAULT_H
#define TKV_ODBC_DBFAULT_H

#include <wx/string.h>

#include <string>

class TDb;

// Seconds a catalogue connection waits for a lock another program holds
// (SQLite's busy timeout) or for a server to answer the login: the
// environment's TKV_DB_TIMEOUT (1 to 600), else 3.
int DbTimeoutSeconds();

// Gives a statement of a catalogue connection a limit (ten times
// DbTimeoutSeconds): a server lost in the middle of a query must not hold
// the program. Drivers that do not know the limit go on without.
void SetQueryTimeout(void* statement);

// The connection string for SQLDriverConnect: the data source, user and
// password, and the busy timeout. Empty when a value cannot be written
// into one bare (";", "{", "}", "=", spaces at an end); the caller then
// connects without.
std::string DbConnectString(const std::string& dsn, const std::string& user,
                            const std::string& password, int timeoutSeconds);

// The cause of the connection's last failure in words for the user,
// followed by an empty line; empty when its errors tell none of: locked by
// another program, not a database file, server not reachable. The error
// list is left as it is.
wxString DbFaultText(TDb* db);

#endif
