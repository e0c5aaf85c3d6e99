// SPDX-License-Identifier: GPL-3.0-or-later
// The program against hostile files and failures: what cannot be a component
// file is refused without touching the open document, a save dies or fails
// without losing the old file or leaving litter, a failed check or an
// exception in an action is reported and the program goes on.
#include "apptest.h"

#include "fileio/wholefile.h"
#include "view/canvas.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/image.h>

#include <csignal>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

wxArrayString FilesIn(const wxString& dir)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    files.Sort();
    return files;
}

bool InHistory(const wxString& path)
{
    const wxFileHistory* h = tkvtest::App().GetDocManager()->GetFileHistory();
    for (size_t i = 0; h && i < h->GetCount(); ++i)
        if (h->GetHistoryFile(i) == path)
            return true;
    return false;
}

class Robust : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("robust");
        tkvtest::ClearLog();
    }
    void TearDown() override
    {
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::RemoveTree(m_dir);
    }
    wxString Path(const char* name) const { return m_dir + "/" + name; }

    // A document opened from a file and changed since, like one in work.
    TDocument* OpenModifiedWall(const wxString& path)
    {
        apptest::WriteBytes(path, apptest::WallFile());
        apptest::OpenThroughMenu(path);
        EXPECT_EQ(tkvtest::Document()->GetFilename(), path);
        apptest::AddLayer("Putz", 0.1);
        return tkvtest::Document();
    }

    wxString m_dir;
};

} // namespace

TEST_F(Robust, FileThatCannotBeOpenedLeavesTheDocumentAndTheHistoryAlone)
{
    std::string many = "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n1001\r\n";
    for (int i = 0; i < 1001; ++i)
        many += "0.01\r\nS\r\n1\r\n1\r\n1\r\n";
    const struct
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"nul.tkv", std::string("1\r\n-10\0\r\n", 9), "enthält ein Nullbyte"},
        {"bild.tkv", "GIF89a\x01\x00", "der erste Wert ist keine ganze Zahl"},
        {"viele.tkv", many, "zu viele Schichten (1001, höchstens 1000)"},
    };
    TDocument* doc = OpenModifiedWall(Path("wand.tkv"));
    for (const auto& k : cases) {
        tkvtest::ClearLog();
        const wxString path = Path(k.name);
        apptest::WriteBytes(path, k.bytes);
        apptest::OpenThroughMenu(path);
        EXPECT_EQ(tkvtest::Document(), doc) << k.name;
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 2);
        EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()).find(k.name), std::string::npos);
        EXPECT_FALSE(InHistory(path)) << k.name;
        const std::string log = U8(tkvtest::LogText());
        EXPECT_NE(log.find("Die Datei \"" + U8(path) + "\" wird nicht geöffnet: "),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(k.why), std::string::npos) << log;
        // The same through the file history's road (a path, no dialog).
        EXPECT_EQ(tkvtest::App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
        EXPECT_EQ(tkvtest::Document(), doc);
        // And straight into a document: refused, nothing read.
        TDocument other;
        EXPECT_FALSE(other.OnOpenDocument(path));
        EXPECT_EQ(other.GetComponent()->GetLayers()->GetCount(), 0);
    }
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
}

namespace {

// The reads of one file; the first gives the file other content, as if it
// were replaced between the check and the open.
std::string g_watched;
int g_reads = 0;

void SeeRead(const std::string& path)
{
    if (path == g_watched && ++g_reads == 1)
        apptest::WriteBytes(wxString::FromUTF8(path), apptest::WallFile("Beton"));
}

void OpenFromHistory(const wxString& path)
{
    const wxFileHistory* h = tkvtest::App().GetDocManager()->GetFileHistory();
    for (size_t i = 0; i < h->GetCount(); ++i)
        if (h->GetHistoryFile(i) == path) {
            apptest::Command(h->GetBaseId() + static_cast<int>(i));
            return;
        }
}

} // namespace

TEST_F(Robust, OpenReadsAndParsesTheFileOnceWhateverTheRoad)
{
    const struct
    {
        const char* name;
        std::function<void(const wxString&)> open;
    } roads[] = {
        {"menu.tkv", apptest::OpenThroughMenu},
        {"pfad.tkv",
         [](const wxString& path) {
             tkvtest::App().GetDocManager()->CreateDocument(path, wxDOC_SILENT);
         }},
        {"zuletzt.tkv", OpenFromHistory},
    };
    const wxString other = Path("andere.tkv");
    apptest::WriteBytes(other, apptest::WallFile());
    for (const auto& road : roads) {
        const wxString path = Path(road.name);
        apptest::WriteBytes(path, apptest::WallFile("Ziegel"));
        // In the history, and another file open.
        tkvtest::App().GetDocManager()->CreateDocument(path, wxDOC_SILENT);
        tkvtest::App().GetDocManager()->CreateDocument(other, wxDOC_SILENT);
        ASSERT_EQ(tkvtest::Document()->GetFilename(), other);

        g_watched = std::string(path.fn_str());
        g_reads = 0;
        SetReadWholeFileHook(SeeRead);
        road.open(path);
        SetReadWholeFileHook(nullptr);
        EXPECT_EQ(g_reads, 1) << road.name;
        TDocument* doc = tkvtest::Document();
        ASSERT_EQ(doc->GetFilename(), path) << road.name;
        ASSERT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 1) << road.name;
        EXPECT_EQ(doc->GetComponent()->GetLayers()->GetAt(0)->GetMaterial(), "Ziegel") << road.name;
        EXPECT_TRUE(doc->GetComponent()->IsValid()) << road.name;
        EXPECT_FALSE(doc->IsModified()) << road.name;
        EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo()) << road.name;
    }
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
}

TEST_F(Robust, UndefinedCodePageBytesSurviveOpenAndSave)
{
    const wxString path = Path("c1.tkv");
    const std::string bytes = apptest::WallFile("Zie\x81gel \x8D\x8F\x90\x9D \x80");
    apptest::WriteBytes(path, bytes);
    apptest::OpenThroughMenu(path);
    TDocument* doc = tkvtest::Document();
    ASSERT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(doc->GetComponent()->GetLayers()->GetAt(0)->GetMaterial(),
              wxString(L"Zie\u0081gel \u008D\u008F\u0090\u009D \u20AC"));
    ::unlink(path.fn_str());
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(apptest::ReadBytes(path), bytes);
}

TEST_F(Robust, NumberThatCannotBeSavedIsRefusedNamingIt)
{
    const wxString path = Path("wand.tkv");
    TDocument* doc = OpenModifiedWall(path);
    TLayerList layers = *doc->GetComponent()->GetLayers();
    layers.GetAt(1)->Set(0.1, std::numeric_limits<double>::infinity(), "Putz", 15, 35);
    doc->GetComponent()->SetLayers(layers);
    tkvtest::ClearLog();
    apptest::Command(wxID_SAVE);
    EXPECT_EQ(apptest::ReadBytes(path), apptest::WallFile());
    EXPECT_TRUE(doc->IsModified());
    const std::string log = U8(tkvtest::LogText());
    EXPECT_NE(log.find("Schicht 2: λ ist keine endliche Zahl (inf)"), std::string::npos) << log;
    EXPECT_EQ(FilesIn(m_dir).size(), 1u);
}

TEST_F(Robust, FullDiskLeavesTheOldFileAndNoLitter)
{
    const wxString path = Path("wand.tkv");
    TDocument* doc = OpenModifiedWall(path);
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 10;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = doc->OnSaveDocument(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(apptest::ReadBytes(path), apptest::WallFile());
    EXPECT_EQ(FilesIn(m_dir), wxArrayString(1, &path));
    EXPECT_NE(tkvtest::LogText().Find("File too large"), wxNOT_FOUND) << U8(tkvtest::LogText());
}

TEST_F(Robust, FailedCheckIsLoggedWithFileAndLineNotShownAsADialog)
{
    tkvtest::App().OnAssertFailure(wxT("frame.cpp"), 123, wxT("OnPaint"), wxT("bitmap.IsOk()"),
                                   wxT("Bild fehlt"));
    tkvtest::Pump();
    EXPECT_EQ(tkvtest::UnexpectedDialogCount(), 0);
    const std::string log = U8(tkvtest::LogText());
    EXPECT_NE(log.find("Interner Fehler in frame.cpp:123 (OnPaint): bitmap.IsOk(): Bild fehlt"),
              std::string::npos)
        << log;
}

namespace {

std::function<void()> g_raise;

void Raise(wxCommandEvent&)
{
    g_raise();
}

} // namespace

TEST_F(Robust, ExceptionInAnActionIsReportedAndTheProgramGoesOn)
{
    const wxString path = Path("wand.tkv");
    TDocument* doc = OpenModifiedWall(path);
    const int id = wxWindow::NewControlId();
    const struct
    {
        std::function<void()> raise;
        const char* message;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "Zu wenig Speicher: die letzte Aktion wurde abgebrochen."},
        {[] { throw std::runtime_error("kaputt"); },
         "Die letzte Aktion wurde wegen eines Fehlers abgebrochen: kaputt"},
    };
    for (const auto& k : cases) {
        tkvtest::ClearLog();
        g_raise = k.raise;
        tkvtest::Frame()->Bind(wxEVT_MENU, &Raise, id);
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(tkvtest::Frame());
        tkvtest::Frame()->HandleWindowEvent(event);
        tkvtest::Frame()->Unbind(wxEVT_MENU, &Raise, id);
        tkvtest::Pump();
        EXPECT_NE(U8(tkvtest::LogText()).find(k.message), std::string::npos)
            << U8(tkvtest::LogText());
        ASSERT_NE(tkvtest::Frame(), nullptr);
        EXPECT_EQ(tkvtest::Document(), doc);
        EXPECT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 2);
    }
}

TEST_F(Robust, WindowShowsTheFaultsInPlaceOfTheCurves)
{
    const wxString path = Path("fehler.tkv");
    apptest::WriteBytes(path, "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n2\r\n0.24\r\nMauerwerk\r\n0\r\n5"
                              "\r\n10\r\n0.1\r\nD\xe4mmung\r\n0.04\r\n1\r\n1\r\n");
    apptest::OpenThroughMenu(path);
    ASSERT_EQ(tkvtest::Document()->GetFilename(), path);
    wxWindow* canvas = tkvtest::Frame()->GetCanvas();
    tkvtest::Frame()->Raise();
    canvas->Refresh();
    canvas->Update();
    tkvtest::Pump(20);

    // What the screen shows of the canvas.
    const wxRect area(canvas->GetScreenPosition(), canvas->GetClientSize());
    wxBitmap shot(area.width, area.height, 24);
    {
        wxMemoryDC mem(shot);
        wxScreenDC screen;
        mem.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    const wxImage image = shot.ConvertToImage();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxFileName::GetTempDir() + "/tkv-fehlerseite.png", wxBITMAP_TYPE_PNG);
    int dark = 0, red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            dark += r < 80 && g < 80 && b < 80;
            red += r > 200 && g < 60 && b < 60;
        }
    EXPECT_GT(dark, 500) << "no fault text on the canvas";
    EXPECT_EQ(red, 0) << "a temperature curve was drawn";
}
