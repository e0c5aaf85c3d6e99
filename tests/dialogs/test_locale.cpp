// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogtest.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// The second run of this suite asks for the user's German locale, in which
// the C library writes and reads a decimal comma; the dialogs must not care.
bool DecimalCommaRun()
{
    const char* v = std::getenv("TKV_TEST_DECIMAL_COMMA");
    return v && *v && std::strcmp(v, "0") != 0;
}

class LocaleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (DecimalCommaRun())
            std::setlocale(LC_ALL, "");
    }
};

::testing::Environment* const kLocaleEnvironment =
    ::testing::AddGlobalTestEnvironment(new LocaleEnvironment);

TEST(DialogLocale, TheRunHasTheLocaleItAskedFor)
{
    const std::string point = std::localeconv()->decimal_point;
    EXPECT_EQ(point, DecimalCommaRun() ? "," : ".");
}

} // namespace
