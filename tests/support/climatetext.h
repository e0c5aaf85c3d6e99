// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_CLIMATETEXT_H
#define TKV_TESTS_SUPPORT_CLIMATETEXT_H

#include "model/climate.h"
#include "model/numtext.h"

#include <gtest/gtest.h>

namespace testclimate {

// The climate from four texts read as the climate dialog reads them (°C and
// %, decimal point), inside first.
inline TClimate FromTexts(const char* ti, const char* ta, const char* rfi, const char* rfa)
{
    TClimate k;
    EXPECT_TRUE(ParseDecimal(wxString::FromUTF8(ti), &k.inside.temp)) << ti;
    EXPECT_TRUE(ParseDecimal(wxString::FromUTF8(ta), &k.outside.temp)) << ta;
    EXPECT_TRUE(ParseDecimal(wxString::FromUTF8(rfi), &k.inside.humidity)) << rfi;
    EXPECT_TRUE(ParseDecimal(wxString::FromUTF8(rfa), &k.outside.humidity)) << rfa;
    return k;
}

} // namespace testclimate

#endif
