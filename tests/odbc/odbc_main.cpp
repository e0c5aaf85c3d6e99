// SPDX-License-Identifier: GPL-3.0-or-later
// Test main for the ODBC layer: wxBase and a private ODBC set-up.
#include "odbctestenv.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/memconf.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    odbctest::Init();
    delete wxConfigBase::Set(new wxMemoryConfig());
    const int result = RUN_ALL_TESTS();
    delete wxConfigBase::Set(nullptr);
    odbctest::Cleanup();
    return result;
}
