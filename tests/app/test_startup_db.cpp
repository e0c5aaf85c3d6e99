// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up check of the material database, for real: a frame under
// Xvfb, the unixODBC driver manager with a private set-up, the SQLite driver,
// message boxes answered by wxTEST_DIALOG.
#include "app/startupcheck.h"
#include "dbguitest.h"
#include "odbc/datasourcesetup.h"
#include "odbc/dsnregistry.h"

namespace {

using namespace dbguitest;


class CheckDataSourceTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        odbctest::ResetDataSources();
        m_folder = odbctest::Dir() + "/Database";
        if (!wxDirExists(m_folder))
            wxMkdir(m_folder);
        if (wxFileExists(m_folder + "/Baustoffe.mdb"))
            wxRemoveFile(m_folder + "/Baustoffe.mdb");
        m_frame = new wxFrame(nullptr, wxID_ANY, "TKV-Dodivi 2003 - unnamed1");
        m_frame->Show();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        odbctest::ResetDataSources();
        GuiTest::TearDown();
    }
    void ProvideFile() { ASSERT_TRUE(wxCopyFile(odbctest::FixtureDb(), m_folder + "/Baustoffe.mdb")); }

    wxString m_folder;
    wxFrame* m_frame = nullptr;
};

TEST_F(CheckDataSourceTest, PresentDataSourceOpensWithoutQuestion)
{
    ProvideFile();
    odbctest::AddVediravedad(m_folder + "/Baustoffe.mdb");
    TDataSourceSetup setup;
    EXPECT_TRUE(CheckDataSource(setup, m_frame, m_folder));
    ASSERT_NE(nullptr, setup.GetDb());
    EXPECT_TRUE(setup.GetDb()->IsOpen());
}

TEST_F(CheckDataSourceTest, CancelRegistersNothing)
{
    ProvideFile();
    wxString text, caption;
    bool result = true;
    {
        TDataSourceSetup setup;
        wxTEST_DIALOG(result = CheckDataSource(setup, m_frame, m_folder),
                      ExpectMessage(wxCANCEL, &text, &caption));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(kFirstQuestion, text);
    EXPECT_EQ("Datenbank Zugriff", caption);
    EXPECT_FALSE(IsDataSourceRegistered("Vediravedad"));
    TDataSourceSetup later;
    EXPECT_EQ(nullptr, later.OpenDb());
}

TEST_F(CheckDataSourceTest, OkRegistersTheFolderSilently)
{
    ProvideFile();
    wxString text;
    bool result = true;
    {
        TDataSourceSetup setup;
        // Only the question: the second message must not follow.
        wxTEST_DIALOG(result = CheckDataSource(setup, m_frame, m_folder),
                      ExpectMessage(wxOK, &text));
        EXPECT_NE(nullptr, setup.GetDb());
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(kFirstQuestion, text);
    EXPECT_EQ(m_folder + "/Baustoffe.mdb", GetDataSourceValue("Vediravedad", "DBQ"));
    EXPECT_EQ(m_folder + "/Baustoffe.mdb", GetDataSourceValue("Vediravedad", "Database"));
    EXPECT_EQ(m_folder, GetDataSourceValue("Vediravedad", "DefaultDir"));
    EXPECT_EQ("Administrator", GetDataSourceValue("Vediravedad", "UID"));
    EXPECT_NE(wxNOT_FOUND, odbctest::ReadFile(odbctest::SystemIni()).Find("[Vediravedad]"));

    // The next start finds it.
    TDataSourceSetup next;
    EXPECT_TRUE(CheckDataSource(next, m_frame, m_folder));
}

TEST_F(CheckDataSourceTest, OkWithoutTheFileShowsTheSecondMessage)
{
    wxString first, second, caption;
    bool result = true;
    {
        TDataSourceSetup setup;
        wxTEST_DIALOG(result = CheckDataSource(setup, m_frame, m_folder),
                      ExpectMessage(wxOK, &first), ExpectMessage(wxOK, &second, &caption));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(kFirstQuestion, first);
    EXPECT_EQ(kSecondMessage, second);
    EXPECT_EQ("Datenbank Zugriff", caption);
    EXPECT_FALSE(wxFileExists(m_folder + "/Baustoffe.mdb"));
}
} // namespace
