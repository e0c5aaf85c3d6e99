// Scrolling and zoom of the page in the main window.
#include "apptest.h"

#include "app/canvas.h"
#include "app/ids.h"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

wxPoint ViewStart()
{
    int x = 0, y = 0;
    tkvtest::Frame()->GetCanvas()->GetViewStart(&x, &y);
    return wxPoint(x, y);
}

// Lets events run until the view start differs from before, or a second passed.
wxPoint WaitForScroll(const wxPoint& before)
{
    for (int i = 0; i < 100 && ViewStart() == before; ++i) {
        tkvtest::Pump(1);
        wxMilliSleep(10);
    }
    return ViewStart();
}

// One notch of the real wheel over the canvas, through the X server.
void TurnWheel(bool down, const char* modifier = nullptr)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    const wxPoint at = canvas->ClientToScreen(wxPoint(200, 200));
    wxString command = wxString::Format("xdotool mousemove --sync %d %d", at.x, at.y);
    if (modifier)
        command << " keydown " << modifier;
    command << " click " << (down ? 5 : 4);
    if (modifier)
        command << " keyup " << modifier;
    ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
}

} // namespace

TEST(CanvasScroll, RealWheelScrolls)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    tkvtest::Frame()->Raise();
    canvas->Scroll(0, 0);
    tkvtest::Pump();
    const wxPoint before = ViewStart();
    TurnWheel(true);
    const wxPoint after = WaitForScroll(before);
    EXPECT_GT(after.y, before.y);
}

TEST(PrintPreview, FitsTheDisplay)
{
    apptest::Command(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* win : wxTopLevelWindows)
        if (auto* p = dynamic_cast<wxPreviewFrame*>(win))
            preview = p;
    ASSERT_NE(preview, nullptr);
    tkvtest::Pump();
    const wxRect area = wxDisplay(0u).GetClientArea();
    printf("preview %d %d %d %d area %d %d %d %d\n", preview->GetRect().x, preview->GetRect().y, preview->GetRect().width, preview->GetRect().height, area.x, area.y, area.width, area.height);
    EXPECT_TRUE(area.Contains(preview->GetRect()));
    preview->Close(true);
    tkvtest::Pump();
}
