// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its data, and the component file given on its
// command line.
#include "apptest.h"

#include "app/datapaths.h"
#include "app/ids.h"
#include "app/rawargs.h"
#include "view/canvas.h"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

void Touch(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0755, wxPATH_MKDIR_FULL);
    wxFFile(path, "w").Write("x");
}

TEST(DataPaths, InstalledTreeIsBesideTheProgramsFolder)
{
    EXPECT_EQ(InstalledDataFolder("/opt/tkv/bin"), "/opt/tkv/share/tkv-dodivi");
    EXPECT_EQ(InstalledDataFolder("/usr/bin/"), "/usr/share/tkv-dodivi");
}

TEST(DataPaths, CatalogueFolderWorkingDirectoryFirst)
{
    struct Case
    {
        bool local, installed, localFolderOnly;
        const char* expected; // "cwd" or "inst"
    } cases[] = {
        {true, true, false, "cwd"},  {false, true, false, "inst"}, {false, false, false, "cwd"},
        {false, true, true, "inst"}, {true, false, false, "cwd"},
    };
    for (const Case& c : cases) {
        const wxString root = apptest::MakeTempDir("paths");
        const wxString cwd = root + "/work", bin = root + "/usr/bin";
        wxFileName::Mkdir(cwd, 0755, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(bin, 0755, wxPATH_MKDIR_FULL);
        if (c.local)
            Touch(cwd + "/Database/Baustoffe.mdb");
        if (c.localFolderOnly)
            wxFileName::Mkdir(cwd + "/Database", 0755, wxPATH_MKDIR_FULL);
        if (c.installed)
            Touch(root + "/usr/share/tkv-dodivi/Database/Baustoffe.mdb");
        const wxString expected = std::string(c.expected) == "cwd"
                                      ? cwd + "/Database"
                                      : root + "/usr/share/tkv-dodivi/Database";
        EXPECT_EQ(FindDatabaseFolder(cwd, bin, "Baustoffe.mdb"), expected)
            << c.local << c.installed << c.localFolderOnly;
        apptest::RemoveTree(root);
    }
}

TEST(DataPaths, HelpBookBesideTheProgramFirst)
{
    struct Case
    {
        bool beside, installed;
        const char* expected;
    } cases[] = {
        {true, true, "/usr/bin/TKVHilfe1"},
        {false, true, "/usr/share/tkv-dodivi/TKVHilfe1"},
        {false, false, "/usr/bin/TKVHilfe1"},
    };
    for (const Case& c : cases) {
        const wxString root = apptest::MakeTempDir("help");
        wxFileName::Mkdir(root + "/usr/bin", 0755, wxPATH_MKDIR_FULL);
        if (c.beside)
            Touch(root + "/usr/bin/TKVHilfe1.hhp");
        if (c.installed)
            Touch(root + "/usr/share/tkv-dodivi/TKVHilfe1.hhp");
        EXPECT_EQ(FindHelpBook(root + "/usr/bin"), root + c.expected) << c.beside << c.installed;
        apptest::RemoveTree(root);
    }
}

// Restarts the application as if started with these arguments.
class StartFile : public testing::Test
{
protected:
    void StartWith(const std::vector<std::string>& args)
    {
        m_args = args;
        m_args.insert(m_args.begin(), "tkv-dodivi");
        m_argv.clear();
        for (std::string& a : m_args)
            m_argv.push_back(&a[0]);
        m_argv.push_back(nullptr);
        tkvtest::App().argc = static_cast<int>(m_args.size());
        tkvtest::App().argv.Init(tkvtest::App().argc, m_argv.data());
        SetRawArguments(tkvtest::App().argc, m_argv.data());
        tkvtest::ClearLog();
        tkvtest::RestartApp();
    }
    void TearDown() override { StartWith({}); }

    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
};

TEST_F(StartFile, OpensTheFileGivenAtStart)
{
    const std::string file = TKV_SOURCE_DIR "/examples/aussenwand-tauwasser.tkv";
    StartWith({file});
    ASSERT_NE(tkvtest::Document(), nullptr);
    EXPECT_EQ(U8(tkvtest::Document()->GetFilename()), file);
    EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()), "TKV-Dodivi 2003 - aussenwand-tauwasser.tkv");
    EXPECT_EQ(tkvtest::Document()->GetComponent()->GetLayers()->GetCount(), 4);
    EXPECT_FALSE(tkvtest::Document()->IsModified());
    // As after "Öffnen...": the simulation can start.
    EXPECT_TRUE(tkvtest::Frame()->GetEditMenu()->IsEnabled(ID_SIM_START));
    EXPECT_TRUE(tkvtest::LogText().empty()) << U8(tkvtest::LogText());
    // The keys scroll the page, not the first toolbar field.
    tkvtest::Pump();
    EXPECT_EQ(wxWindow::FindFocus(), tkvtest::Frame()->GetCanvas());
}

TEST_F(StartFile, RelativeNameIsTakenFromTheWorkingDirectory)
{
    const wxString old = wxFileName::GetCwd();
    ASSERT_TRUE(wxFileName::SetCwd(TKV_SOURCE_DIR "/examples"));
    StartWith({"tangente.tkv"});
    wxFileName::SetCwd(old);
    ASSERT_NE(tkvtest::Document(), nullptr);
    EXPECT_EQ(U8(tkvtest::Document()->GetFilename()), TKV_SOURCE_DIR "/examples/tangente.tkv");
    EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()), "TKV-Dodivi 2003 - tangente.tkv");
}

// A name in Latin-1 (from an old share, or a double click on it) is a valid
// path whatever its encoding: it opens, and a save goes back to it.
TEST_F(StartFile, NameThatIsNoUtf8IsOpenedAndSavedUnderItsBytes)
{
    const wxString dir = apptest::MakeTempDir("latin1");
    const std::string file = std::string(dir.fn_str()) + "/W\xe4nde \\351.tkv";
    {
        std::ofstream out(file, std::ios::binary);
        out << apptest::WallFile();
    }
    StartWith({file});
    ASSERT_NE(tkvtest::Document(), nullptr);
    EXPECT_TRUE(tkvtest::LogText().empty()) << U8(tkvtest::LogText());
    EXPECT_EQ(std::string(tkvtest::Document()->GetFilename().fn_str()), file);
    EXPECT_EQ(tkvtest::Document()->GetComponent()->GetLayers()->GetCount(), 1);
    apptest::AddLayer("Folie", 0.001);
    apptest::Command(wxID_SAVE);
    EXPECT_FALSE(tkvtest::Document()->IsModified());
    EXPECT_NE(apptest::ReadBytes(wxString(file.c_str(), *wxConvFileName)).find("Folie"),
              std::string::npos);
    std::remove(file.c_str());
    apptest::RemoveTree(dir);
}

TEST_F(StartFile, MissingFileIsReportedAndAnEmptyDocumentOpens)
{
    StartWith({"/nonexistent/wand.tkv"});
    EXPECT_NE(tkvtest::LogText().Find("/nonexistent/wand.tkv"), wxNOT_FOUND)
        << U8(tkvtest::LogText());
    ASSERT_NE(tkvtest::Document(), nullptr);
    // A new document: never saved, named by the framework.
    EXPECT_FALSE(tkvtest::Document()->GetDocumentSaved());
    EXPECT_EQ(tkvtest::Document()->GetFilename().Find("wand"), wxNOT_FOUND);
    EXPECT_EQ(tkvtest::Document()->GetComponent()->GetLayers()->GetCount(), 0);
    EXPECT_TRUE(U8(tkvtest::Frame()->GetTitle()).rfind("TKV-Dodivi 2003 - ", 0) == 0);
    EXPECT_FALSE(tkvtest::Frame()->GetEditMenu()->IsEnabled(ID_SIM_START));
    EXPECT_EQ(tkvtest::App().GetDocManager()->GetDocuments().GetCount(), 1u);
}

} // namespace
