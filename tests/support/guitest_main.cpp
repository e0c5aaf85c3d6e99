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
#include <wx/utils.h>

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

} // namespace

namespace tkvtest {

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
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
    return GetCurrentDocument();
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
    return rc;
}
