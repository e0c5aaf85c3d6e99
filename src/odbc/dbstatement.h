// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_DBSTATEMENT_H
#define TKV_ODBC_DBSTATEMENT_H

#include "odbc/odbc.h"

#include <wx/string.h>

#include <string>
#include <vector>

// One prepared statement with bound parameters: the values never become
// part of the SQL text. Errors go to the connection's error list.
class TDbStatement
{
public:
    explicit TDbStatement(TDb* db);
    TDbStatement(const TDbStatement&) = delete;
    TDbStatement& operator=(const TDbStatement&) = delete;

    // Prepares sql (ASCII, parameters as "?") and forgets earlier values.
    bool Prepare(const char* sql);
    // Parameter i (1-based) of the next Execute.
    void BindText(int i, const wxString& text);
    void BindDouble(int i, double value);
    void BindLong(int i, long value);
    bool Execute();
    // Rows changed by the last Execute; -1 when the driver cannot say.
    long RowCount();

    // The next row of a result; false at its end or on an error (then
    // FetchFailed).
    bool Fetch();
    bool FetchFailed() const { return m_fetchFailed; }
    // Column c (1-based) of the fetched row; *isNull (may be null) tells a
    // NULL, which reads as 0 or empty.
    long GetLong(int c, bool* isNull = nullptr);
    double GetDouble(int c, bool* isNull = nullptr);
    wxString GetText(int c, bool* isNull = nullptr);

private:
    struct Param
    {
        SQLSMALLINT cType = 0;
        SQLSMALLINT sqlType = 0;
        std::string text;
        double number = 0.0;
        SQLINTEGER whole = 0;
        SQLLEN indicator = 0;
    };

    Param& At(int i);
    bool Fail();

    TDb* m_db;
    TOdbcHandle m_hstmt;
    std::vector<Param> m_params;
    bool m_prepared = false;
    bool m_fetchFailed = false;
};

#endif
