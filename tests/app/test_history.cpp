// SPDX-License-Identifier: GPL-3.0-or-later
// The file history: kept in the program's configuration across a restart,
// opened from the menu with the program's title, and cleaned of files that
// are gone or are no component files.
#include "apptest.h"

#include "app/ids.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

wxFileHistory* FileHistory()
{
    return tkvtest::App().GetDocManager()->GetFileHistory();
}

std::vector<wxString> HistoryFiles()
{
    std::vector<wxString> files;
    for (size_t i = 0; i < FileHistory()->GetCount(); ++i)
        files.push_back(FileHistory()->GetHistoryFile(i));
    return files;
}

// A click on entry n (0-based) of the history in "&Datei".
void OpenFromHistory(size_t n)
{
    apptest::Command(FileHistory()->GetBaseId() + static_cast<int>(n));
}

class RecentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("hist");
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        while (FileHistory()->GetCount() > 0)
            tkvtest::App().GetDocManager()->RemoveFileFromHistory(0);
        tkvtest::ClearLog();
    }
    void TearDown() override
    {
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::RemoveTree(m_dir);
    }
    wxString Write(const char* name, const std::string& bytes)
    {
        const wxString path = m_dir + "/" + name;
        apptest::WriteBytes(path, bytes);
        return path;
    }

    wxString m_dir;
};

TEST_F(RecentFiles, SurvivesARestartAndOpensWithTheProgramsTitle)
{
    const wxString a = Write("a.tkv", apptest::WallFile("A"));
    const wxString b = Write("b.tkv", apptest::WallFile("B"));
    apptest::OpenThroughMenu(a);
    apptest::OpenThroughMenu(b);
    ASSERT_EQ(HistoryFiles(), (std::vector<wxString>{b, a}));
    EXPECT_EQ(wxConfigBase::Get()->Read("/Zuletzt/file1", wxString()), b);

    apptest::Command(wxID_EXIT);
    tkvtest::RestartApp();
    ASSERT_NE(tkvtest::Frame(), nullptr);
    EXPECT_EQ(HistoryFiles(), (std::vector<wxString>{b, a}));
    // And in the menu of the new frame.
    EXPECT_NE(tkvtest::Frame()->GetFileMenu()->FindItem(FileHistory()->GetBaseId() + 1), nullptr);

    OpenFromHistory(1);
    ASSERT_NE(tkvtest::Document(), nullptr);
    EXPECT_EQ(tkvtest::Document()->GetFilename(), a);
    EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()), "TKV-Dodivi 2003 - a.tkv");
    EXPECT_TRUE(tkvtest::Frame()->GetEditMenu()->IsEnabled(ID_SIM_START));
    EXPECT_EQ(HistoryFiles(), (std::vector<wxString>{a, b}));
    EXPECT_EQ(tkvtest::LogText(), "");
}

TEST_F(RecentFiles, EntriesThatCannotBeOpenedAreRemovedWithAMessage)
{
    const wxString gone = Write("weg.tkv", apptest::WallFile());
    const wxString binary = Write("bild.tkv", apptest::WallFile());
    const wxString good = Write("gut.tkv", apptest::WallFile());
    for (const wxString& path : {gone, binary, good})
        apptest::OpenThroughMenu(path);
    ASSERT_EQ(HistoryFiles(), (std::vector<wxString>{good, binary, gone}));
    TDocument* open = tkvtest::Document();

    const struct
    {
        wxString path;
        std::string bytes; // empty: the file is deleted
        const char* message;
    } cases[] = {
        {gone, "", "gibt es nicht mehr"},
        {binary, std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "wird nicht geöffnet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.path));
        if (c.bytes.empty())
            wxRemoveFile(c.path);
        else
            apptest::WriteBytes(c.path, c.bytes);
        tkvtest::ClearLog();
        const std::vector<wxString> before = HistoryFiles();
        const size_t n = static_cast<size_t>(
            std::find(before.begin(), before.end(), c.path) - before.begin());
        ASSERT_LT(n, before.size());
        OpenFromHistory(n);

        const wxString log = tkvtest::LogText();
        EXPECT_NE(log.Find(c.path), wxNOT_FOUND) << U8(log);
        EXPECT_NE(log.Find(wxString::FromUTF8(c.message)), wxNOT_FOUND) << U8(log);
        const std::vector<wxString> after = HistoryFiles();
        EXPECT_EQ(std::count(after.begin(), after.end(), c.path), 0);
        EXPECT_EQ(after.size(), before.size() - 1);
        // Nor in the configuration.
        for (size_t i = 1; i <= 9; ++i)
            EXPECT_NE(wxConfigBase::Get()->Read(wxString::Format("/Zuletzt/file%zu", i)),
                      c.path);
        // The open document stays.
        EXPECT_EQ(tkvtest::Document(), open);
        EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()), "TKV-Dodivi 2003 - gut.tkv");
    }
    EXPECT_EQ(HistoryFiles(), std::vector<wxString>{good});
}

} // namespace
