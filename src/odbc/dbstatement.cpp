// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/dbstatement.h"

#include "model/numtext.h"
#include "odbc/dbfault.h"

#include <climits>
#include <cstdint>

TDbStatement::TDbStatement(TDb* db)
    : m_db(db)
{
}

bool TDbStatement::Fail()
{
    if (m_db && m_hstmt)
        m_db->StoreErrors(SQL_HANDLE_STMT, m_hstmt.Get());
    if (m_hstmt)
        SQLFreeStmt(m_hstmt.Get(), SQL_CLOSE);
    return false;
}

bool TDbStatement::Prepare(const char* sql)
{
    m_prepared = false;
    m_params.clear();
    if (!m_db || !m_db->IsOpen()) {
        if (m_db)
            m_db->AddError("08003 (0): no open connection");
        return false;
    }
    if (!m_hstmt) {
        if (!m_hstmt.Allocate(SQL_HANDLE_STMT, m_db->GetHdbc())) {
            m_db->StoreErrors(SQL_HANDLE_DBC, m_db->GetHdbc());
            return false;
        }
        SetQueryTimeout(m_hstmt.Get());
    }
    SQLFreeStmt(m_hstmt.Get(), SQL_CLOSE);
    SQLFreeStmt(m_hstmt.Get(), SQL_RESET_PARAMS);
    if (!SQL_SUCCEEDED(SQLPrepare(m_hstmt.Get(), (SQLCHAR*)sql, SQL_NTS)))
        return Fail();
    m_prepared = true;
    return true;
}

TDbStatement::Param& TDbStatement::At(int i)
{
    const size_t index = i > 0 ? static_cast<size_t>(i - 1) : 0;
    if (m_params.size() <= index)
        m_params.resize(index + 1);
    return m_params[index];
}

void TDbStatement::BindText(int i, const wxString& text)
{
    Param& p = At(i);
    p.cType = SQL_C_CHAR;
    p.sqlType = SQL_VARCHAR;
    p.text = ToUtf8(text);
    p.indicator = static_cast<SQLLEN>(p.text.size());
}

void TDbStatement::BindDouble(int i, double value)
{
    Param& p = At(i);
    p.cType = SQL_C_DOUBLE;
    p.sqlType = SQL_DOUBLE;
    p.number = value;
    p.indicator = 0;
}

void TDbStatement::BindLong(int i, long value)
{
    Param& p = At(i);
    p.cType = SQL_C_LONG;
    p.sqlType = SQL_INTEGER;
    // Callers keep keys within the integer columns; clamping keeps the
    // conversion defined for anything else.
    p.whole = static_cast<SQLINTEGER>(value < INT32_MIN   ? INT32_MIN
                                      : value > INT32_MAX ? INT32_MAX
                                                          : value);
    p.indicator = 0;
}

bool TDbStatement::Execute()
{
    if (!m_prepared) {
        if (m_db)
            m_db->AddError("HY010 (0): statement not prepared");
        return false;
    }
    SQLHSTMT hstmt = m_hstmt.Get();
    SQLFreeStmt(hstmt, SQL_CLOSE);
    for (size_t i = 0; i < m_params.size(); ++i) {
        Param& p = m_params[i];
        SQLPOINTER value = nullptr;
        SQLULEN size = 0;
        SQLLEN bufferLength = 0;
        switch (p.cType) {
        case SQL_C_CHAR:
            value = const_cast<char*>(p.text.data());
            size = p.text.empty() ? 1 : p.text.size();
            bufferLength = static_cast<SQLLEN>(p.text.size());
            break;
        case SQL_C_DOUBLE:
            value = &p.number;
            size = 15;
            break;
        case SQL_C_LONG:
            value = &p.whole;
            size = 10;
            break;
        default:
            m_db->AddError(CFormat("07002 (0): parameter %zu has no value", i + 1));
            return false;
        }
        if (!SQL_SUCCEEDED(SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1),
                                            SQL_PARAM_INPUT, p.cType, p.sqlType, size, 0, value,
                                            bufferLength, &p.indicator)))
            return Fail();
    }
    const SQLRETURN rc = SQLExecute(hstmt);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return Fail();
    return true;
}

long TDbStatement::RowCount()
{
    SQLLEN count = -1;
    if (!m_hstmt || !SQL_SUCCEEDED(SQLRowCount(m_hstmt.Get(), &count)))
        return -1;
    return static_cast<long>(count);
}

bool TDbStatement::Fetch()
{
    m_fetchFailed = false;
    if (!m_hstmt)
        return false;
    const SQLRETURN rc = SQLFetch(m_hstmt.Get());
    if (rc == SQL_NO_DATA) {
        SQLFreeStmt(m_hstmt.Get(), SQL_CLOSE);
        return false;
    }
    if (!SQL_SUCCEEDED(rc)) {
        m_fetchFailed = true;
        return Fail();
    }
    return true;
}

namespace {

// Column c of the fetched row as a fixed-size C type; 0 for NULL or a
// failed read, which *isNull then tells.
template <typename T> T GetFixed(SQLHSTMT hstmt, int c, SQLSMALLINT cType, bool* isNull)
{
    T value = 0;
    SQLLEN indicator = 0;
    const bool ok = SQL_SUCCEEDED(
        SQLGetData(hstmt, static_cast<SQLUSMALLINT>(c), cType, &value, 0, &indicator));
    const bool null = !ok || indicator == SQL_NULL_DATA;
    if (isNull)
        *isNull = null;
    return null ? T(0) : value;
}

} // namespace

long TDbStatement::GetLong(int c, bool* isNull)
{
    return GetFixed<SQLINTEGER>(m_hstmt.Get(), c, SQL_C_LONG, isNull);
}

double TDbStatement::GetDouble(int c, bool* isNull)
{
    return GetFixed<double>(m_hstmt.Get(), c, SQL_C_DOUBLE, isNull);
}

wxString TDbStatement::GetText(int c, bool* isNull)
{
    std::string bytes;
    char chunk[1024];
    bool null = false;
    // Long texts come in pieces, each call after the first one going on
    // where the last one stopped.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_hstmt.Get(), static_cast<SQLUSMALLINT>(c), SQL_C_CHAR,
                                        chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc)) {
            null = bytes.empty();
            break;
        }
        if (indicator == SQL_NULL_DATA) {
            null = true;
            break;
        }
        const bool partial =
            rc == SQL_SUCCESS_WITH_INFO &&
            (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof chunk));
        bytes.append(chunk, partial ? sizeof chunk - 1 : static_cast<size_t>(indicator));
        if (!partial)
            break;
    }
    if (isNull)
        *isNull = null;
    return FromDbText(bytes.c_str());
}
