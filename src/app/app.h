// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_APP_H
#define TKV_APP_APP_H

#include <wx/app.h>

class TFrame;
class wxDocManager;

class TApp : public wxApp
{
public:
    TApp();

    bool OnInit() override;
    int OnExit() override;
    // One optional argument: the component file to open at start.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // A failed toolkit check is logged with file and line and shown as a
    // plain error message, never as the toolkit's modal assertion dialog.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;
    // An exception out of an event handler (a user action) is reported and
    // the program goes on.
    bool OnExceptionInMainLoop() override;
    void OnUnhandledException() override;

    TFrame* GetFrame() const { return m_frame; }
    wxDocManager* GetDocManager() const { return m_docManager; }

    // The frame is going away; nothing may reach it through the app after.
    void ForgetFrame(TFrame* frame);

    // The help book's name without extension: beside the executable, or
    // the installed one (datapaths.h).
    static wxString GetHelpBookPath();
    // Where the material database is looked for: the working directory's
    // "Database", or the installed catalogue's folder (datapaths.h).
    static wxString GetDatabaseFolder();
    // The folder of the running program, symbolic links resolved.
    static wxString ExecutableFolder();

private:
    // The file of the command line, or the first, empty document.
    void OpenFirstDocument();

    TFrame* m_frame;
    wxDocManager* m_docManager;
    wxString m_startFile;
    // Ends the program once the main window is on the screen.
    bool m_exitWhenShown = false;
};

wxDECLARE_APP(TApp);

#endif
