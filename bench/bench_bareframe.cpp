// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-bareframe: the start-up to compare with. A wxWidgets frame with a
// status bar, of the main window's size and place, that ends as soon as it
// has painted itself on the screen, as "tkv-dodivi --exit-when-shown" does.
// The README's benchmark section times both.
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <cstdio>
#include <cstdlib>

namespace {

void AssertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg)
{
    std::fprintf(stderr, "%s:%d: %s: %s %s\n", file.utf8_string().c_str(), line,
                 func.utf8_string().c_str(), cond.utf8_string().c_str(), msg.utf8_string().c_str());
}

class TBareApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxSetAssertHandler(AssertToStderr);
        const wxRect screen = wxDisplay(0u).GetGeometry();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "tkv-bench-bareframe", wxPoint(10, 10),
                                  wxSize(screen.width * 8 / 10, screen.height * 8 / 10));
        wxStatusBar* status = frame->CreateStatusBar(2);
        // A painted window is on the screen; the time up to here is start-up,
        // clean-up is not.
        status->Bind(wxEVT_PAINT, [status](wxPaintEvent& event) {
            event.Skip();
            status->CallAfter([] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        });
        SetTopWindow(frame);
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(TBareApp);
