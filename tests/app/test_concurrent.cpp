// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one file: a save notices that another process saved the
// file since it was read, asks, and does what the answer says; a link on
// the opened path that another process points elsewhere does not redirect
// the save.
#include "apptest.h"

#include "fileio/safesave.h"

#include <wx/cmdproc.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

const char kQuestion[] =
    "Die Datei wurde inzwischen außerhalb geändert: überschreiben, neu laden oder abbrechen?";

// The wall as another window saved it: Ti 21 instead of 20, same size.
std::string OtherWall()
{
    std::string bytes = apptest::WallFile();
    bytes.replace(bytes.find("20.000000"), 9, "21.000000");
    return bytes;
}

// Runs step in a process of its own, as another program would.
void InOtherProcess(const std::function<void()>& step)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        step();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Another program's save: renamed over the file (a new inode), or written
// into it with its old size and modification time (only the content tells).
void SaveElsewhere(const wxString& path, bool inPlace)
{
    const std::string p(path.fn_str());
    InOtherProcess([&] {
        if (!inPlace) {
            std::string error;
            ::_exit(SaveFileSafely(p, OtherWall(), &error) ? 0 : 1);
        }
        struct stat st;
        ::stat(p.c_str(), &st);
        apptest::WriteBytes(path, OtherWall());
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::_exit(::utimensat(AT_FDCWD, p.c_str(), times, 0) == 0 ? 0 : 1);
    });
}

bool SaveEnabled()
{
    wxUpdateUIEvent event(wxID_SAVE);
    tkvtest::App().GetDocManager()->ProcessEvent(event);
    return event.GetSetEnabled() && event.GetEnabled();
}

class Concurrent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("concurrent");
        m_path = m_dir + "/wand.tkv";
        tkvtest::ClearLog();
        // Whatever an earlier test left open goes without a question.
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
    }
    void TearDown() override
    {
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::RemoveTree(m_dir);
    }
    wxString m_dir;
    wxString m_path;
};

} // namespace

TEST_F(Concurrent, SaveOverAnotherProgramsSaveAsksAndDoesWhatTheAnswerSays)
{
    for (const bool inPlace : {false, true}) {
        for (const int answer : {wxID_CANCEL, wxID_YES, wxID_NO}) {
            SCOPED_TRACE(std::string(inPlace ? "in place, " : "renamed, ") +
                         (answer == wxID_YES  ? "overwrite"
                          : answer == wxID_NO ? "reload"
                                              : "cancel"));
            // A file of its own each time: opening an open file again
            // reads nothing.
            m_path = m_dir + wxString::Format("/wand%d%d.tkv", inPlace, answer);
            apptest::WriteBytes(m_path, apptest::WallFile());
            apptest::OpenThroughMenu(m_path);
            TDocument* doc = tkvtest::Document();
            ASSERT_EQ(doc->GetFilename(), m_path);
            apptest::AddLayer("Folie", 0.1);
            SaveElsewhere(m_path, inPlace);

            wxString message;
            wxTEST_DIALOG(apptest::Command(wxID_SAVE),
                          apptest::TExpectMessage(answer, nullptr, &message));
            EXPECT_TRUE(message.StartsWith(wxString::FromUTF8(kQuestion))) << message;
            const TComponentData& data = doc->GetComponent()->GetData();
            if (answer == wxID_YES) {
                EXPECT_FALSE(doc->IsModified());
                EXPECT_NE(apptest::ReadBytes(m_path).find("Folie"), std::string::npos);
                EXPECT_EQ(data.climate.inside.temp, 20.0);
            } else if (answer == wxID_NO) {
                EXPECT_FALSE(doc->IsModified());
                EXPECT_EQ(apptest::ReadBytes(m_path), OtherWall());
                EXPECT_EQ(data.climate.inside.temp, 21.0);
                EXPECT_EQ(data.layers.GetCount(), 1);
                EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
            } else {
                EXPECT_TRUE(doc->IsModified());
                EXPECT_EQ(apptest::ReadBytes(m_path), OtherWall());
                EXPECT_EQ(data.layers.GetCount(), 2);
            }
            // After overwriting or reloading the next save has nothing to
            // ask; after a cancel it asks again.
            doc->Modify(true);
            if (answer == wxID_CANCEL) {
                wxTEST_DIALOG(apptest::Command(wxID_SAVE),
                              apptest::TExpectMessage(wxID_CANCEL, nullptr, nullptr));
            } else {
                apptest::Command(wxID_SAVE);
            }
            EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
            doc->Modify(false);
        }
    }
}

TEST_F(Concurrent, UnmodifiedDocumentWhoseFileChangedIsWrittenAfterTheQuestion)
{
    apptest::WriteBytes(m_path, apptest::WallFile());
    apptest::OpenThroughMenu(m_path);
    ASSERT_FALSE(tkvtest::Document()->IsModified());
    EXPECT_FALSE(SaveEnabled());
    SaveElsewhere(m_path, false);
    EXPECT_TRUE(SaveEnabled());

    wxString message;
    wxTEST_DIALOG(apptest::Command(wxID_SAVE),
                  apptest::TExpectMessage(wxID_YES, nullptr, &message));
    EXPECT_TRUE(message.StartsWith(wxString::FromUTF8(kQuestion))) << message;
    EXPECT_EQ(apptest::ReadBytes(m_path), apptest::WallFile());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
}

// The file opened through a link is the one saved: a process that points
// the link elsewhere in between does not redirect the save.
TEST_F(Concurrent, LinkPointedElsewhereAfterTheOpenDoesNotRedirectTheSave)
{
    const wxString real = m_dir + "/echt.tkv";
    const wxString victim = m_dir + "/passwd";
    apptest::WriteBytes(real, apptest::WallFile());
    apptest::WriteBytes(victim, "root:x:0:0::/root:/bin/sh\n");
    ASSERT_EQ(::symlink("echt.tkv", std::string(m_path.fn_str()).c_str()), 0);
    apptest::OpenThroughMenu(m_path);
    ASSERT_EQ(tkvtest::Document()->GetFilename(), m_path);
    apptest::AddLayer("Folie", 0.001);

    const std::string link(m_path.fn_str());
    InOtherProcess([&] {
        ::unlink(link.c_str());
        ::_exit(::symlink("passwd", link.c_str()) == 0 ? 0 : 1);
    });
    apptest::Command(wxID_SAVE);
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
    EXPECT_FALSE(tkvtest::Document()->IsModified());
    EXPECT_EQ(apptest::ReadBytes(victim), "root:x:0:0::/root:/bin/sh\n");
    EXPECT_NE(apptest::ReadBytes(real).find("Folie"), std::string::npos);
}
