// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_COLUMNDEF_H
#define TKV_ODBC_COLUMNDEF_H

#include <wx/string.h>

#include <sql.h>

#include <cstddef>

// Database data type codes of a column.
enum TDbDataType
{
    kDbText = 1,
    kDbInteger = 2,
    kDbFloat = 3
};

// One bound column: its name, its grid label and width, and its place in the
// buffer that the driver fills on every fetch.
class TColumnDef
{
public:
    TColumnDef(const wxString& name, const wxString& heading, int dbType, SQLSMALLINT cType,
               int length, double widthShare);

    // Bytes the column needs in the buffer. Text is kept as UTF-8, so a
    // column of m_length characters may need up to four bytes for each.
    size_t BufferSize() const;
    // Takes the place at p, zero-filled, and returns the place after it.
    unsigned char* Bind(unsigned char* p);
    void ClearValue();
    // The fetched value as text ("%ld", "%g", or the characters); the
    // buffer is emptied afterwards, so a NULL shows as "", 0 or 0. exact,
    // when given, gets the value with every digit it needs to read back
    // exactly (the same text but for numbers with more than six digits).
    wxString FormatValue(wxString* exact = nullptr);

    const wxString& GetName() const { return m_name; }
    // The grid label: the heading, or the name when there is none.
    wxString GetLabel() const { return m_heading.empty() ? m_name : m_heading; }
    int GetDbType() const { return m_dbType; }
    SQLSMALLINT GetCType() const { return m_cType; }
    int GetLength() const { return m_length; }
    double GetWidthShare() const { return m_widthShare; }
    unsigned char* GetData() const { return m_data; }

private:
    wxString m_name;
    wxString m_heading;
    int m_dbType;
    SQLSMALLINT m_cType;
    int m_length;
    double m_widthShare;
    unsigned char* m_data = nullptr;
};

#endif
