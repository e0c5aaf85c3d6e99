#ifndef TKV_MODEL_NUMTEXT_H
#define TKV_MODEL_NUMTEXT_H

#include <wx/string.h>

#include <string>

// Number <-> text in the "C" locale, whatever locale the user runs.

// True when the whole, non-empty text is one finite decimal number with a
// point as decimal separator, as strtod reads it in the C locale: leading
// blanks, a sign and an exponent are accepted; a comma, a unit, a trailing
// blank, "inf", "nan" and hexadecimal forms are not.
bool ParseDecimal(const wxString& text, double* value);

// Whole number as strtol reads it in base 10: leading blanks and a sign
// allowed, stops at the first non-digit, no digits gives 0. Saturates.
long ParseLongPrefix(const wxString& text);

// printf-style formatting in the C locale. The format is UTF-8.
std::string CFormatStd(const char* format, ...) __attribute__((format(printf, 1, 2)));
wxString CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
