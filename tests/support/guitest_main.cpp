// SPDX-License-Identifier: GPL-3.0-or-later

#include "guitest.h"

#include "app/app.h"
#include "app/frame.h"
#include "document/document.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {

wxArrayString g_log;
int g_unexpectedDialogs = 0;

class TCollectingLog : public wxLog
{
protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { g_log.Add(msg); }
};

// Consulted after any wxTEST_DIALOG hook: a dialog nobody expected must not
// block the test run.
class TFallbackDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ++g_unexpectedDialogs;
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            text << " / " << box->GetMessage();
        ADD_FAILURE() << "unexpected modal dialog: " << text.utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

// Closes what the running application holds without asking anything.
void ShutDownApp()
{
    TApp& app = tkvtest::App();
    if (wxDocManager* manager = app.GetDocManager()) {
        for (wxObject* obj : manager->GetDocuments())
            static_cast<wxDocument*>(obj)->Modify(false);
        manager->CloseDocuments(true);
    }
    tkvtest::Pump();
    if (TFrame* frame = app.GetFrame())
        frame->Destroy();
    tkvtest::Pump();
    // Help windows and dialogs left open.
    for (wxWindow* win : wxTopLevelWindows)
        win->Destroy();
    tkvtest::Pump();
    app.OnExit();
}

// A private ODBC set-up (nothing under /etc or $HOME is read): the SQLite
// driver under the name the program asks for and the data source
// "Vediravedad" on the catalogue the build made, so that the start-up check
// of the material database passes without a question.
wxString g_odbcDir;

void SetUpOdbc()
{
    char pattern[] = "/tmp/tkv-guitest-odbc.XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        return;
    g_odbcDir = dir;
    wxSetEnv("ODBCSYSINI", g_odbcDir);
    wxSetEnv("ODBCINI", g_odbcDir + "/user-odbc.ini");
    // Nor the program's own settings.
    wxSetEnv("XDG_CONFIG_HOME", g_odbcDir + "/config");
    // Connection settings must not come from the desktop of whoever runs the tests.
    wxUnsetEnv("DBUS_SESSION_BUS_ADDRESS");

    wxString driver = "libsqlite3odbc.so";
    for (const char* d : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc",
                          "/usr/lib/odbc"}) {
        if (wxFileExists(wxString(d) + "/libsqlite3odbc.so")) {
            driver = wxString(d) + "/libsqlite3odbc.so";
            break;
        }
    }
    wxFFile(g_odbcDir + "/odbcinst.ini", "w")
        .Write("[Microsoft Access driver (*.mdb)]\nDriver=" + driver + "\n");
    wxFFile(g_odbcDir + "/odbc.ini", "w")
        .Write("[Vediravedad]\nDriver=Microsoft Access driver (*.mdb)\n"
               "Description=Vediravedad Tabelle\nDatabase=" TKV_TEST_CATALOGUE "\nNoCreat=1\n");
}

void TearDownOdbc()
{
    if (g_odbcDir.StartsWith("/tmp/tkv-guitest-odbc."))
        wxFileName::Rmdir(g_odbcDir, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

namespace tkvtest {

namespace {

void PumpOnce()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

// Where every shown top-level window is and how large, as one text.
wxString TopLevelPlaces()
{
    wxString places;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown())
            places << w->GetScreenRect().x << ',' << w->GetScreenRect().y << ','
                   << w->GetSize().x << ',' << w->GetSize().y << ';';
    return places;
}

} // namespace

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        PumpOnce();
    // A window manager places, frames and resizes new windows in its own
    // process: wait until the windows have held still for a moment.
    if (!wxGetEnv("TKV_TEST_WINDOW_MANAGER", nullptr))
        return;
    wxString last = TopLevelPlaces();
    int still = 0;
    for (int i = 0; i < 200 && still < 3; ++i) {
        wxMilliSleep(10);
        PumpOnce();
        const wxString now = TopLevelPlaces();
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

TApp& App()
{
    return *static_cast<TApp*>(wxTheApp);
}

TFrame* Frame()
{
    return App().GetFrame();
}

TDocument* Document()
{
    wxDocManager* manager = App().GetDocManager();
    return manager ? wxDynamicCast(manager->GetCurrentDocument(), TDocument) : nullptr;
}

void RestartApp()
{
    ShutDownApp();
    if (!wxTheApp->CallOnInit())
        ADD_FAILURE() << "TApp::OnInit failed";
    Pump();
}

wxArrayString LogMessages()
{
    wxLog::FlushActive();
    return g_log;
}

wxString LogText()
{
    wxString text;
    for (const wxString& line : LogMessages())
        text << line << "\n";
    return text;
}

void ClearLog()
{
    wxLog::FlushActive();
    g_log.clear();
}

int UnexpectedDialogCount()
{
    return g_unexpectedDialogs;
}

} // namespace tkvtest

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // The application sees no test options.
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    SetUpOdbc();
    wxApp::SetInstance(new TApp);
    if (!wxEntryStart(wxArgc, wxArgv)) {
        fprintf(stderr, "cannot start the GUI (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new TCollectingLog);
    TFallbackDialogHook fallback;
    fallback.Register();

    int rc = 1;
    if (wxTheApp->CallOnInit()) {
        tkvtest::Pump();
        rc = RUN_ALL_TESTS();
        ShutDownApp();
    } else {
        fprintf(stderr, "TApp::OnInit failed\n");
    }
    fallback.Unregister();
    wxEntryCleanup();
    TearDownOdbc();
    return rc;
}
