// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file that cannot be written (a read-only home): said once per
// session, not at every zoom step or file open, and the program works on.
#include "apptest.h"

#include "app/ids.h"
#include "app/settingsfile.h"

#include <gtest/gtest.h>

#include <wx/config.h>

TEST(SettingsFile, UnwritableFileIsReportedOncePerSession)
{
    // A folder that is a file cannot be written into, not even by root.
    const wxString dir = apptest::MakeTempDir("settings");
    apptest::WriteBytes(dir + "/kein-ordner", "");
    auto* settings = new TSettingsFile(dir + "/kein-ordner/tkv-dodivi.conf");
    wxConfigBase* old = wxConfigBase::Set(settings);
    tkvtest::ClearLog();

    for (int i = 0; i < 3; ++i) {
        apptest::Command(ID_ZOOM_IN);
        apptest::Command(ID_ZOOM_OUT);
    }
    apptest::Command(wxID_NEW);
    EXPECT_TRUE(settings->HasFailed());
    const wxArrayString log = tkvtest::LogMessages();
    ASSERT_EQ(log.size(), 1u) << tkvtest::LogText();
    EXPECT_TRUE(log[0].Contains(wxString::FromUTF8("Die Einstellungen können nicht in"))) << log[0];
    EXPECT_TRUE(log[0].Contains("Not a directory")) << log[0];

    delete wxConfigBase::Set(old);
    EXPECT_EQ(tkvtest::LogMessages().size(), 1u) << tkvtest::LogText();
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
    apptest::RemoveTree(dir);
}
