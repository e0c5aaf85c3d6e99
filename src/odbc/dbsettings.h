// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_DBSETTINGS_H
#define TKV_ODBC_DBSETTINGS_H

#include <wx/string.h>

// The user name and password of the material database connection.
//
// The user name lives in the program's configuration (wxConfig), group
// "Datenbank", key "Benutzer". The password lives only in the desktop's
// secret store (Secret Service), under the attributes
// application = kDbSecretApplication and dsn = the data source name; it is
// never written to a file. Without an entry, or without a secret service,
// the defaults apply.

extern const char* const kDefaultDbUser;
extern const char* const kDefaultDbPassword;
extern const char* const kDbUserConfigKey;
extern const char* const kDbSecretApplication;

wxString LoadDbUser();
wxString LoadDbPassword(const wxString& dsn);

#endif
