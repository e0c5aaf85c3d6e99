// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/columndef.h"

#include "model/numtext.h"
#include "odbc/odbc.h"

#include <sqlext.h>

#include <cstring>

TColumnDef::TColumnDef(const wxString& name, const wxString& heading, int dbType, SQLSMALLINT cType,
                       int length, double widthShare)
    : m_name(name),
      m_heading(heading),
      m_dbType(dbType),
      m_cType(cType),
      m_length(length < 1 ? 1 : length),
      m_widthShare(widthShare)
{
}

namespace {

// The shortest "%.*g" that reads back as the same double.
wxString ExactText(double value)
{
    for (int digits = 6; digits < 17; ++digits) {
        const std::string text = CFormatStd("%.*g", digits, value);
        if (CStringToDouble(text) == value)
            return wxString(text);
    }
    return CFormat("%.17g", value);
}

} // namespace

size_t TColumnDef::BufferSize() const
{
    switch (m_cType) {
    case SQL_C_CHAR:
        return static_cast<size_t>(m_length) * 4 + 1;
    case SQL_C_LONG:
        return sizeof(SQLINTEGER);
    case SQL_C_DOUBLE:
        return sizeof(SQLDOUBLE);
    default:
        return 0;
    }
}

unsigned char* TColumnDef::Bind(unsigned char* p)
{
    const size_t size = BufferSize();
    m_data = size > 0 ? p : nullptr;
    ClearValue();
    return p + size;
}

void TColumnDef::ClearValue()
{
    if (m_data)
        std::memset(m_data, 0, BufferSize());
}

wxString TColumnDef::FormatValue(wxString* exact)
{
    if (!m_data)
        return wxString();
    wxString text;
    switch (m_cType) {
    case SQL_C_CHAR:
        // The last byte stays 0 even when the driver filled the buffer.
        m_data[BufferSize() - 1] = 0;
        text = FromDbText(reinterpret_cast<const char*>(m_data));
        break;
    case SQL_C_LONG: {
        SQLINTEGER value;
        std::memcpy(&value, m_data, sizeof value);
        text = CFormat("%ld", static_cast<long>(value));
        break;
    }
    case SQL_C_DOUBLE: {
        SQLDOUBLE value;
        std::memcpy(&value, m_data, sizeof value);
        text = CFormat("%g", value);
        if (exact)
            *exact = ExactText(value);
        break;
    }
    default:
        break;
    }
    ClearValue();
    if (exact && m_cType != SQL_C_DOUBLE)
        *exact = text;
    return text;
}
