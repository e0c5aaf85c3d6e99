// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_DSNREGISTRY_H
#define TKV_ODBC_DSNREGISTRY_H

#include <wx/string.h>

#include <utility>
#include <vector>

// Data source entries through the ODBC installer library.

using TDsnAttributes = std::vector<std::pair<wxString, wxString>>;

// True when a user or system data source of this name names a driver.
bool IsDataSourceRegistered(const wxString& dsn);

// The data source's value for key ("" when absent), user entries first.
wxString GetDataSourceValue(const wxString& dsn, const wxString& key);

// Both writers refuse (false, nothing written) a driver, key or value with a
// control character: a line end in a folder name would add lines to
// odbc.ini.

// Asks the driver's own set-up routine (SQLConfigDataSource) to add the
// data source; false when the driver has none or it refuses.
bool ConfigDataSource(const wxString& driver, const TDsnAttributes& attributes, bool systemDsn);

// Writes the data source itself: a system data source when systemDsn is set
// and the system file may be written, otherwise a user data source. The
// attribute "DSN" names the section and is not written as a key.
bool WriteDataSource(const wxString& driver, const TDsnAttributes& attributes, bool systemDsn);

#endif
