// SPDX-License-Identifier: GPL-3.0-or-later
// Saving through the framework: the exact bytes, the reopen, the safe save
// that never destroys the old file, and the save question when the program
// ends.
#include "apptest.h"

#include "app/ids.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <csignal>
#include <sys/resource.h>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

// Files in dir, so that no temporary file may stay behind.
wxArrayString FilesIn(const wxString& dir)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    files.Sort();
    return files;
}

class Saving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("save");
        tkvtest::ClearLog();
    }
    void TearDown() override
    {
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::RemoveTree(m_dir);
    }
    wxString Path(const char* name) const { return m_dir + "/" + name; }

    // Opens a file holding the one-layer wall and adds a layer, so that
    // "&Speichern" writes to that file.
    void OpenModifiedWall(const wxString& path, const wxString& material)
    {
        apptest::WriteBytes(path, apptest::WallFile());
        apptest::OpenThroughMenu(path);
        ASSERT_EQ(tkvtest::Document()->GetFilename(), path);
        apptest::AddLayer(material, 0.1);
        ASSERT_TRUE(tkvtest::Document()->IsModified());
    }

    wxString m_dir;
};

} // namespace

TEST_F(Saving, SaveAsWritesTheFileAndReopensIt)
{
    apptest::Command(wxID_NEW);
    TComponent* c = tkvtest::Document()->GetComponent();
    TLayerList layers;
    layers.Insert(0, TLayer(0.015, 0.87, "Kalk, Zement Putz", 15.0, 35.0));
    layers.Insert(1, TLayer(0.175, 0.99, "", 5.0, 10.0));
    c->SetLayers(layers);
    c->ApplyClimate(true, {{20.25, 50.0175}, {-12.5, 80}}, 7);

    const wxString path = Path("wand.tkv");
    wxTEST_DIALOG(apptest::Command(wxID_SAVEAS), apptest::TExpectFile(path));

    EXPECT_EQ(apptest::ReadBytes(path),
              "1\r\n-12.500000\r\n20.250000\r\n80.000000\r\n50.017500\r\n7\r\n2\r\n"
              "0.015000\r\nKalk, Zement Putz\r\n0.870000\r\n15.000000\r\n35.000000\r\n"
              "0.175000\r\n\r\n0.990000\r\n5.000000\r\n10.000000\r\n");
    TDocument* doc = tkvtest::Document();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()), "TKV-Dodivi 2003 - wand.tkv");
    EXPECT_EQ(FilesIn(m_dir).size(), 1u);

    apptest::Command(wxID_NEW);
    apptest::OpenThroughMenu(path);
    const TComponent* r = tkvtest::Document()->GetComponent();
    EXPECT_TRUE(r->IsValid());
    EXPECT_EQ(r->GetType(), 7);
    EXPECT_EQ(r->GetRsi(), 0.17);
    EXPECT_EQ(r->GetOutsideTemp(), -12.5);
    EXPECT_EQ(r->GetInsideTemp(), 20.25);
    EXPECT_EQ(r->GetInsideHumidity(), 50.0175);
    ASSERT_EQ(r->GetLayers()->GetCount(), 2);
    EXPECT_EQ(r->GetLayers()->GetAt(0)->GetMaterial(), "Kalk, Zement Putz");
    EXPECT_EQ(r->GetLayers()->GetAt(0)->GetMuMax(), 35.0);
    EXPECT_EQ(r->GetLayers()->GetAt(1)->GetMaterial(), "");
    EXPECT_EQ(r->GetLayers()->GetAt(1)->GetThickness(), 0.175);
    EXPECT_FALSE(tkvtest::Document()->IsModified());
}

TEST_F(Saving, NewDocumentWithoutAnythingGivesSevenLines)
{
    apptest::Command(wxID_NEW);
    const wxString path = Path("leer.tkv");
    wxTEST_DIALOG(apptest::Command(wxID_SAVEAS), apptest::TExpectFile(path));
    EXPECT_EQ(apptest::ReadBytes(path),
              "0\r\n0.000000\r\n0.000000\r\n0.000000\r\n0.000000\r\n0\r\n0\r\n");
}

TEST_F(Saving, SaveKeepsThePermissionsOfTheOldFile)
{
    const wxString path = Path("wand.tkv");
    OpenModifiedWall(path, "Putz");
    ASSERT_EQ(::chmod(path.fn_str(), 0640), 0);
    apptest::Command(wxID_SAVE);
    EXPECT_FALSE(tkvtest::Document()->IsModified());
    EXPECT_NE(apptest::ReadBytes(path).find("Putz\r\n"), std::string::npos);
    struct stat st;
    ASSERT_EQ(::stat(path.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(m_dir).size(), 1u);
}

TEST_F(Saving, MaterialWindows1252CannotHoldFailsNamingTheLayer)
{
    const wxString path = Path("wand.tkv");
    OpenModifiedWall(path, wxString::FromUTF8("Lehm ☺"));
    apptest::Command(wxID_SAVE);

    EXPECT_EQ(apptest::ReadBytes(path), apptest::WallFile());
    EXPECT_TRUE(tkvtest::Document()->IsModified());
    const std::string log = U8(tkvtest::LogText());
    EXPECT_NE(log.find("Schicht 2"), std::string::npos) << log;
    EXPECT_NE(log.find("☺"), std::string::npos) << log;
    EXPECT_EQ(FilesIn(m_dir).size(), 1u);
}

TEST_F(Saving, WriteThatFailsHalfwayLeavesTheOldFile)
{
    const wxString path = Path("wand.tkv");
    OpenModifiedWall(path, "Putz");

    // Files may grow to 40 bytes only: the write stops in the middle, as on
    // a full disk. Root is bound by this limit too.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 40;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    apptest::Command(wxID_SAVE);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(apptest::ReadBytes(path), apptest::WallFile());
    EXPECT_TRUE(tkvtest::Document()->IsModified());
    EXPECT_NE(tkvtest::LogText().Find("wand.tkv"), wxNOT_FOUND) << U8(tkvtest::LogText());
    EXPECT_EQ(FilesIn(m_dir).size(), 1u);
}

TEST_F(Saving, TargetsThatCannotBeWritten)
{
    const wxString wall = Path("wand.tkv");
    OpenModifiedWall(wall, "Putz");
    TDocument* doc = tkvtest::Document();

    // A folder where the file should go: the rename over it fails.
    const wxString folder = Path("ordner.tkv");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    apptest::WriteBytes(folder + "/drin.txt", "bleibt");
    EXPECT_FALSE(doc->OnSaveDocument(folder));
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_EQ(apptest::ReadBytes(folder + "/drin.txt"), "bleibt");

    // A folder that does not exist: nothing can be created.
    const wxString missing = Path("fehlt/wand.tkv");
    EXPECT_FALSE(doc->OnSaveDocument(missing));
    EXPECT_FALSE(wxFileExists(missing));

    const wxString log = tkvtest::LogText();
    // One message each, the file and the reason in its first line.
    EXPECT_NE(log.Find(wxString::FromUTF8("Die Datei \"") + folder +
                       wxString::FromUTF8("\" wurde nicht gespeichert: ")),
              wxNOT_FOUND)
        << U8(log);
    EXPECT_NE(log.Find(wxString::FromUTF8("Die Datei \"") + missing +
                       wxString::FromUTF8("\" kann nicht angelegt werden: ")),
              wxNOT_FOUND)
        << U8(log);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilename(), wall);
    EXPECT_EQ(apptest::ReadBytes(wall), apptest::WallFile());
    EXPECT_EQ(FilesIn(m_dir), wxArrayString(1, &wall)); // no temporary file left
}

// "&Beenden": the save question decides; cancel keeps the program running.
class Ending : public Saving
{
protected:
    void TearDown() override
    {
        if (!tkvtest::Frame())
            tkvtest::RestartApp();
        Saving::TearDown();
    }
};

TEST_F(Ending, CancelKeepsTheProgramAndTheChanges)
{
    const wxString path = Path("wand.tkv");
    OpenModifiedWall(path, "Putz");
    TDocument* doc = tkvtest::Document();
    wxString question;
    wxTEST_DIALOG(apptest::Command(wxID_EXIT),
                  apptest::TExpectMessage(wxID_CANCEL, nullptr, &question));
    EXPECT_NE(question.Find("wand.tkv"), wxNOT_FOUND) << U8(question);
    ASSERT_NE(tkvtest::Frame(), nullptr);
    EXPECT_TRUE(tkvtest::Frame()->IsShown());
    EXPECT_EQ(tkvtest::Document(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 2);
    EXPECT_EQ(apptest::ReadBytes(path), apptest::WallFile());
}

TEST_F(Ending, YesSavesAndEnds)
{
    const wxString path = Path("wand.tkv");
    OpenModifiedWall(path, "Putz");
    wxTEST_DIALOG(apptest::Command(wxID_EXIT), wxExpectModal<wxMessageDialog>(wxID_YES));
    tkvtest::Pump();
    EXPECT_EQ(tkvtest::Frame(), nullptr);
    EXPECT_TRUE(wxTopLevelWindows.empty());
    const std::string bytes = apptest::ReadBytes(path);
    EXPECT_NE(bytes.find("\r\n2\r\n0.240000\r\nZiegel\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("0.100000\r\nPutz\r\n"), std::string::npos) << bytes;
}

TEST_F(Ending, NoDiscardsAndEnds)
{
    const wxString path = Path("wand.tkv");
    OpenModifiedWall(path, "Putz");
    wxTEST_DIALOG(apptest::Command(wxID_EXIT), wxExpectModal<wxMessageDialog>(wxID_NO));
    tkvtest::Pump();
    EXPECT_EQ(tkvtest::Frame(), nullptr);
    EXPECT_EQ(apptest::ReadBytes(path), apptest::WallFile());
}

TEST_F(Ending, UnmodifiedDocumentEndsWithoutAQuestionAndClosesTheHelp)
{
    apptest::Command(wxID_NEW);
    apptest::Command(ID_HELP);
    ASSERT_EQ(wxTopLevelWindows.size(), 2u);
    apptest::Command(wxID_EXIT);
    tkvtest::Pump();
    EXPECT_EQ(tkvtest::Frame(), nullptr);
    EXPECT_TRUE(wxTopLevelWindows.empty());
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
}

TEST_F(Ending, RestartedProgramHasAFreshFrameAndDocument)
{
    apptest::Command(wxID_EXIT);
    tkvtest::RestartApp();
    ASSERT_NE(tkvtest::Frame(), nullptr);
    EXPECT_TRUE(U8(tkvtest::Frame()->GetTitle()).rfind("TKV-Dodivi 2003 - Unbenannt", 0) == 0);
    EXPECT_NE(tkvtest::Document(), nullptr);
}
