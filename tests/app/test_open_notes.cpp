// SPDX-License-Identifier: GPL-3.0-or-later
// Files that open with something to say: one shorter than its layer count,
// one of 0 bytes; and a save that fails names the file and the reason in
// its first line.
#include "apptest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

bool InHistory(const wxString& path)
{
    wxFileHistory* history = tkvtest::App().GetDocManager()->GetFileHistory();
    for (size_t i = 0; i < history->GetCount(); ++i)
        if (history->GetHistoryFile(i) == path)
            return true;
    return false;
}

class FileNotes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("notes");
        tkvtest::ClearLog();
        // Whatever an earlier test left open goes without a question.
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
    }
    void TearDown() override
    {
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::Command(wxID_NEW);
        apptest::RemoveTree(m_dir);
    }
    wxString m_dir;
};

TEST_F(FileNotes, AShortFileSaysWhichLayerIsMissingAndOpensModified)
{
    // Two layers declared, one there; a section after it must not be taken
    // for the second layer.
    const std::string wall = apptest::WallFile();
    std::string shortFile = wall;
    shortFile.replace(shortFile.find("0\r\n1\r\n0.24"), 6, "0\r\n2\r\n");
    shortFile += "[Projekt]\r\nBauvorhaben=Haus\r\n";
    const wxString path = m_dir + "/kurz.tkv";
    apptest::WriteBytes(path, shortFile);
    apptest::OpenThroughMenu(path);
    TDocument* doc = tkvtest::Document();
    ASSERT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 1);
    EXPECT_TRUE(doc->IsModified()) << "saving the short file must be a decision";
    const wxString log = tkvtest::LogText();
    EXPECT_NE(U8(log).find("Datei unvollständig: Schicht 2 fehlt"), std::string::npos) << U8(log);
    EXPECT_TRUE(InHistory(path));

    // A complete file says nothing and opens unmodified.
    tkvtest::ClearLog();
    const wxString whole = m_dir + "/ganz.tkv";
    apptest::WriteBytes(whole, wall);
    doc->Modify(false);
    apptest::OpenThroughMenu(whole);
    EXPECT_FALSE(tkvtest::Document()->IsModified());
    EXPECT_TRUE(tkvtest::LogText().empty()) << U8(tkvtest::LogText());
}

TEST_F(FileNotes, AnEmptyFileOpensAsAnEmptyComponentOutsideTheHistory)
{
    const wxString path = m_dir + "/leer.tkv";
    apptest::WriteBytes(path, std::string());
    apptest::OpenThroughMenu(path);
    TDocument* doc = tkvtest::Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 0);
    EXPECT_FALSE(doc->GetComponent()->IsValid());
    EXPECT_NE(U8(tkvtest::LogText()).find("ist leer"), std::string::npos)
        << U8(tkvtest::LogText());
    EXPECT_FALSE(InHistory(path));
}

TEST_F(FileNotes, AFailedSaveNamesTheFileAndTheReasonInItsFirstLine)
{
    const wxString path = m_dir + "/fehlt/wand.tkv";
    apptest::AddLayer("Ziegel");
    EXPECT_FALSE(tkvtest::Document()->OnSaveDocument(path));
    const wxArrayString messages = tkvtest::LogMessages();
    ASSERT_EQ(messages.size(), 1u) << U8(tkvtest::LogText());
    const wxString first = messages[0].BeforeFirst('\n');
    EXPECT_NE(U8(first).find(U8(path)), std::string::npos) << U8(first);
    EXPECT_NE(U8(first).find(std::strerror(ENOENT)), std::string::npos) << U8(first);
    EXPECT_TRUE(tkvtest::Document()->IsModified());
}

} // namespace
