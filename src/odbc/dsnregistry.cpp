// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/dsnregistry.h"

#include "model/numtext.h"
#include "odbc/odbc.h"

#include <odbcinst.h>

#include <string>

namespace {

// The installer keeps one config mode per process; every call here leaves
// it at "both", where user entries shadow system ones.
class TConfigModeScope
{
public:
    explicit TConfigModeScope(UWORD mode) { SQLSetConfigMode(mode); }
    ~TConfigModeScope() { SQLSetConfigMode(ODBC_BOTH_DSN); }
    TConfigModeScope(const TConfigModeScope&) = delete;
    TConfigModeScope& operator=(const TConfigModeScope&) = delete;
};

wxString FindDsn(const TDsnAttributes& attributes)
{
    for (const auto& attribute : attributes) {
        if (attribute.first.IsSameAs("DSN", false))
            return attribute.second;
    }
    return wxString();
}

bool WriteIn(UWORD mode, const wxString& driver, const TDsnAttributes& attributes)
{
    const std::string dsn = ToUtf8(FindDsn(attributes));
    if (dsn.empty())
        return false;
    TConfigModeScope scope(mode);
    if (!SQLWriteDSNToIni(dsn.c_str(), ToUtf8(driver).c_str()))
        return false;
    for (const auto& attribute : attributes) {
        if (attribute.first.IsSameAs("DSN", false))
            continue;
        if (!SQLWritePrivateProfileString(dsn.c_str(), ToUtf8(attribute.first).c_str(),
                                          ToUtf8(attribute.second).c_str(), "odbc.ini"))
            return false;
    }
    return true;
}

// The installer writes values as they are: a line end in a folder name
// would add lines (keys, sections) to odbc.ini, a NUL cut the attribute
// list. Such names are refused, not repaired.
bool HasControlCharacter(const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar::value_type c = (*it).GetValue();
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return true;
    }
    return false;
}

bool IsWritable(const wxString& driver, const TDsnAttributes& attributes)
{
    if (HasControlCharacter(driver))
        return false;
    for (const auto& attribute : attributes)
        if (HasControlCharacter(attribute.first) || HasControlCharacter(attribute.second))
            return false;
    return true;
}

bool HasUserEntry(const wxString& dsn)
{
    TConfigModeScope scope(ODBC_USER_DSN);
    char value[1024] = {0};
    return SQLGetPrivateProfileString(ToUtf8(dsn).c_str(), "Driver", "", value, sizeof value,
                                      "odbc.ini") > 0;
}

} // namespace

wxString GetDataSourceValue(const wxString& dsn, const wxString& key)
{
    TConfigModeScope scope(ODBC_BOTH_DSN);
    char value[1024] = {0};
    const int n = SQLGetPrivateProfileString(ToUtf8(dsn).c_str(), ToUtf8(key).c_str(), "", value,
                                             sizeof value, "odbc.ini");
    if (n <= 0)
        return wxString();
    return FromDbText(value);
}

bool IsDataSourceRegistered(const wxString& dsn)
{
    return !dsn.empty() && !GetDataSourceValue(dsn, "Driver").empty();
}

bool ConfigDataSource(const wxString& driver, const TDsnAttributes& attributes, bool systemDsn)
{
    if (!IsWritable(driver, attributes))
        return false;
    std::string list;
    for (const auto& attribute : attributes) {
        list += ToUtf8(attribute.first + "=" + attribute.second);
        list += '\0';
    }
    list += '\0';
    // No window handle: a set-up routine on this platform would read it as
    // its own structure, and none shows a dialog anyway.
    return SQLConfigDataSource(nullptr, systemDsn ? ODBC_ADD_SYS_DSN : ODBC_ADD_DSN,
                               ToUtf8(driver).c_str(), list.c_str()) != FALSE;
}

bool WriteDataSource(const wxString& driver, const TDsnAttributes& attributes, bool systemDsn)
{
    if (!IsWritable(driver, attributes))
        return false;
    // A user entry of the same name would shadow a new system entry.
    if (systemDsn && !HasUserEntry(FindDsn(attributes)) &&
        WriteIn(ODBC_SYSTEM_DSN, driver, attributes))
        return true;
    return WriteIn(ODBC_USER_DSN, driver, attributes);
}
