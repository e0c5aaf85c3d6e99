// SPDX-License-Identifier: GPL-3.0-or-later
// Test main for the windows of the material database: a plain wxApp inside
// the real GTK event loop, a private ODBC set-up, and wx assertions reported
// as test failures.
#include "odbctestenv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/memconf.h>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    odbctest::Init();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        odbctest::Cleanup();
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    // Log messages go to stderr: a log window would wait for a user at exit.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    delete wxConfigBase::Set(new wxMemoryConfig());
    const int result = RUN_ALL_TESTS();
    delete wxConfigBase::Set(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    odbctest::Cleanup();
    return result;
}
