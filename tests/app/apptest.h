// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_APP_APPTEST_H
#define TKV_TESTS_APP_APPTEST_H

// Small helpers for the shell's GUI tests.

#include "guitest.h"

#include "app/app.h"
#include "app/frame.h"
#include "document/document.h"
#include "model/component.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <fstream>
#include <iterator>
#include <string>

namespace apptest {

// Sends a menu or tool command to the main frame as the menu bar would.
inline void Command(int id, wxEventType type = wxEVT_MENU)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(tkvtest::Frame());
    tkvtest::Frame()->ProcessWindowEvent(event);
    tkvtest::Pump();
}

inline std::string ReadBytes(const wxString& path)
{
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(static_cast<const char*>(path.fn_str()), std::ios::binary);
    out << bytes;
}

// A fresh empty folder below the system's temporary folder.
inline wxString MakeTempDir(const char* tag)
{
    wxString path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/tkv-" + tag);
    wxRemoveFile(path);
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
    return path;
}

inline void RemoveTree(const wxString& dir)
{
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

// The component file of a valid one-layer wall: Ta -10, Ti 20, rFa 80,
// rFi 50, type 0, 0.24 m of the named material.
inline std::string WallFile(const std::string& material = "Ziegel")
{
    return "1\r\n-10.000000\r\n20.000000\r\n80.000000\r\n50.000000\r\n0\r\n1\r\n"
           "0.240000\r\n" + material + "\r\n0.680000\r\n5.000000\r\n10.000000\r\n";
}

// Answers a file dialog with path. GTK's chooser takes a path only after its
// folder was read, so events run until it reports the path back.
// With a filter, that file type is chosen first; suggested, when given,
// receives the name the dialog offered.
class TExpectFile : public wxExpectModalBase<wxFileDialog, TExpectFile>
{
public:
    explicit TExpectFile(const wxString& path, int filter = -1, wxString* suggested = nullptr)
        : m_path(path), m_filter(filter), m_suggested(suggested)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        if (m_suggested)
            *m_suggested = dialog->GetFilename();
        if (m_filter >= 0)
            dialog->SetFilterIndex(m_filter);
        dialog->SetPath(m_path);
        for (int i = 0; i < 200 && dialog->GetPath() != m_path; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return dialog->GetPath() == m_path ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_path;
    int m_filter;
    wxString* m_suggested;
};

// Opens path through "&Öffnen..." with the file dialog answered.
inline void OpenThroughMenu(const wxString& path)
{
    wxTEST_DIALOG(Command(0), TExpectFile(path));
}

// Gives the open document layers, which marks it modified.
inline void AddLayer(const wxString& material, double thickness = 0.24)
{
    TComponent* c = tkvtest::Document()->GetComponent();
    TLayerList layers = *c->GetLayers();
    layers.Insert(layers.GetCount(), TLayer(thickness, 0.68, material, 5.0, 10.0));
    c->SetLayers(layers);
}

// Answers a message box and remembers its caption and text.
class TExpectMessage : public wxExpectModalBase<wxMessageDialog, TExpectMessage>
{
public:
    TExpectMessage(int answer, wxString* caption, wxString* message)
        : m_answer(answer), m_caption(caption), m_message(message)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (m_caption)
            *m_caption = dialog->GetTitle();
        if (m_message)
            *m_message = dialog->GetMessage();
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_caption;
    wxString* m_message;
};

} // namespace apptest

#endif
