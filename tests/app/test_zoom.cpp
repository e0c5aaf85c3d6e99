// SPDX-License-Identifier: GPL-3.0-or-later
// Scrolling and zoom of the page in the main window.
#include "test_sim_helpers.h"

#include "imagecompare.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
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

wxSize ScrollArea()
{
    return tkvtest::Frame()->GetCanvas()->GetVirtualSize();
}

double Zoom()
{
    return tkvtest::Frame()->GetCanvas()->GetZoom();
}

// One notch of the real wheel over the canvas, through the X server.
void TurnWheel(bool down, const char* modifier = nullptr)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    const wxPoint at = canvas->ClientToScreen(wxPoint(200, 200));
    wxString command = wxString::Format("xdotool mousemove %d %d", at.x, at.y);
    if (modifier)
        command << " keydown " << modifier;
    command << " click " << (down ? 5 : 4);
    if (modifier)
        command << " keyup " << modifier;
    ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
}

// Every test starts and ends at 100 %, scrolled to the top, the canvas
// focused: the zoom is kept in the configuration the other tests share.
class ZoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::Command(ID_ZOOM_100);
        canvas()->Scroll(0, 0);
        tkvtest::Frame()->Raise();
        canvas()->SetFocus();
        tkvtest::Pump();
    }
    void TearDown() override
    {
        apptest::Command(ID_ZOOM_100);
        canvas()->Scroll(0, 0);
        tkvtest::Pump();
    }
    static TCanvas* canvas() { return tkvtest::Frame()->GetCanvas(); }
};

using CanvasScroll = ZoomTest;

} // namespace

TEST_F(CanvasScroll, RealWheelTurnScrollsDownAndUp)
{
    ASSERT_GT(ScrollArea().y, canvas()->GetClientSize().y);
    TurnWheel(true);
    const wxPoint down = WaitForScroll(wxPoint(0, 0));
    EXPECT_GT(down.y, 0);
    EXPECT_EQ(down.x, 0);
    TurnWheel(false);
    EXPECT_LT(WaitForScroll(down).y, down.y);
    EXPECT_DOUBLE_EQ(Zoom(), 1.0);
}

TEST_F(CanvasScroll, WheelWithAnOpenTipScrollsAndClosesIt)
{
    // Left open, the tip would name a point no longer under the mouse.
    TView* view = simtest::OpenAndPaint(simtest::ExamplePath("aussenwand-tauwasser.tkv"));
    ASSERT_NE(view, nullptr);
    const TPageGeometry& g = view->GetGeometry();
    const wxPoint marker = simtest::PageToWindow(g.boundaryX[2] + 4, g.tempY[2] - 4);
    const wxPoint at = canvas()->ClientToScreen(marker);
    ASSERT_EQ(std::system(wxString::Format("xdotool mousemove %d %d", at.x, at.y).utf8_str()), 0);
    for (int i = 0; i < 100 && !view->GetTipWindow(); ++i) {
        tkvtest::Pump(1);
        wxMilliSleep(10);
    }
    ASSERT_NE(view->GetTipWindow(), nullptr);

    ASSERT_EQ(std::system("xdotool click 5"), 0);
    EXPECT_GT(WaitForScroll(wxPoint(0, 0)).y, 0);
    EXPECT_EQ(view->GetTipWindow(), nullptr);
    wxUIActionSimulator().MouseMove(1275, 1020);
    simtest::CloseToNew();
}

TEST_F(CanvasScroll, KeysScrollTheFocusedCanvas)
{
    // At 200 % the page is wider than the window too.
    canvas()->SetZoom(2.0);
    canvas()->Scroll(0, 0);
    canvas()->SetFocus();
    tkvtest::Pump();
    ASSERT_GT(ScrollArea().x, canvas()->GetClientSize().x);
    int endX = 0, endY = 0;
    canvas()->GetScrollPixelsPerUnit(&endX, &endY);
    endY = canvas()->GetScrollRange(wxVERTICAL) - canvas()->GetScrollThumb(wxVERTICAL);

    struct TKey
    {
        const char* what;
        int key;
        // Expected view start afterwards; -1: larger than before.
        int x, y;
    };
    const TKey keys[] = {
        {"PageDown", WXK_PAGEDOWN, 0, -1},
        {"Down", WXK_DOWN, 0, -1},
        {"Home", WXK_HOME, 0, 0},
        {"End", WXK_END, 0, endY},
        {"Up", WXK_UP, 0, endY - 1},
        {"PageUp", WXK_PAGEUP, 0, -2},
        {"Right", WXK_RIGHT, 1, -3},
        {"Left", WXK_LEFT, 0, -3},
    };
    wxUIActionSimulator sim;
    for (const TKey& k : keys) {
        SCOPED_TRACE(k.what);
        const wxPoint before = ViewStart();
        sim.Char(k.key);
        const wxPoint after = WaitForScroll(before);
        EXPECT_EQ(after.x, k.x);
        if (k.y == -1)
            EXPECT_GT(after.y, before.y);
        else if (k.y == -2)
            EXPECT_LT(after.y, before.y);
        else if (k.y == -3)
            EXPECT_EQ(after.y, before.y);
        else
            EXPECT_EQ(after.y, k.y);
    }
}


TEST_F(CanvasScroll, CanvasTakesTheFocusForItsKeys)
{
    TFrame* frame = tkvtest::Frame();
    wxWindow* field = frame->GetToolBar()->GetChildren().back();
    field->SetFocus();
    tkvtest::Pump();
    ASSERT_NE(wxWindow::FindFocus(), canvas());
    apptest::Command(wxID_NEW);
    EXPECT_EQ(wxWindow::FindFocus(), canvas()) << "a document was shown";

    field->SetFocus();
    tkvtest::Pump();
    ASSERT_NE(wxWindow::FindFocus(), canvas());
    wxUIActionSimulator sim;
    sim.MouseMove(canvas()->ClientToScreen(wxPoint(300, 300)));
    tkvtest::Pump();
    sim.MouseClick();
    tkvtest::Pump();
    EXPECT_EQ(wxWindow::FindFocus(), canvas()) << "a click on the page";
}

TEST_F(ZoomTest, CtrlWheelZoomsAroundTheMouse)
{
    const wxSize area = ScrollArea();
    TurnWheel(false, "ctrl");
    for (int i = 0; i < 100 && Zoom() == 1.0; ++i) {
        tkvtest::Pump(1);
        wxMilliSleep(10);
    }
    EXPECT_DOUBLE_EQ(Zoom(), 1.2);
    EXPECT_NEAR(ScrollArea().y, area.y * 1.2, TCanvas::kPixelsPerUnit);
    // The point under the mouse (200, 200) stays, within a scroll unit.
    const wxPoint page = canvas()->WindowToPage(wxPoint(200, 200));
    EXPECT_NEAR(page.y, 200, TCanvas::kPixelsPerUnit);

    TurnWheel(true, "ctrl");
    for (int i = 0; i < 100 && Zoom() != 1.0; ++i) {
        tkvtest::Pump(1);
        wxMilliSleep(10);
    }
    EXPECT_DOUBLE_EQ(Zoom(), 1.0);
    EXPECT_EQ(ScrollArea(), area);
}

TEST_F(ZoomTest, PageIsDrawnAtTheZoom)
{
    // Drawn as a paint draws it (the canvas prepares the device context),
    // on a bitmap large enough for the whole page.
    TView* view = simtest::OpenAndPaint(simtest::ExamplePath("aussenwand-tauwasser.tkv"));
    ASSERT_NE(view, nullptr);
    const auto inkAt = [&](double zoom) {
        canvas()->SetZoom(zoom);
        canvas()->Scroll(0, 0);
        tkvtest::Pump();
        wxBitmap bitmap(2000, 2200, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        canvas()->DoPrepareDC(dc);
        view->OnDraw(&dc);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        return imagecompare::InkBox(image, wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    };
    const wxRect full = inkAt(1.0);
    const wxRect half = inkAt(0.5);
    ASSERT_FALSE(full.IsEmpty());
    ASSERT_GT(full.GetTop(), 0) << "the page offset keeps the titles in view";
    // Texts are laid out at their drawn size, so allow a few pixels.
    EXPECT_NEAR(half.GetLeft(), full.GetLeft() / 2.0, 3);
    EXPECT_NEAR(half.GetTop(), full.GetTop() / 2.0, 3);
    EXPECT_NEAR(half.GetRight(), full.GetRight() / 2.0, 6);
    EXPECT_NEAR(half.GetBottom(), full.GetBottom() / 2.0, 6);
    simtest::CloseToNew();
}

TEST_F(ZoomTest, KeysAndMenuStepThroughTheZoom)
{
    struct TStep
    {
        const char* what;
        int key;   // sent as a real key with Ctrl, or 0
        int shift; // wxMOD_SHIFT where the character needs it
        int command; // sent as a menu command, or 0
        double zoom;
    };
    const TStep steps[] = {
        {"Ctrl+Plus", '+', wxMOD_SHIFT, 0, 1.2},
        {"Ctrl+=", '=', 0, 0, 1.44},
        {"Ctrl+Minus", '-', 0, 0, 1.2},
        {"Vergrößern", 0, 0, ID_ZOOM_IN, 1.44},
        {"Verkleinern", 0, 0, ID_ZOOM_OUT, 1.2},
        {"100 %", 0, 0, ID_ZOOM_100, 1.0},
        {"Ctrl+Minus below 100 %", '-', 0, 0, 0.83},
    };
    wxUIActionSimulator sim;
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.what);
        const double before = Zoom();
        if (s.key) {
            sim.Char(s.key, wxMOD_CONTROL | s.shift);
            for (int i = 0; i < 100 && Zoom() == before; ++i) {
                tkvtest::Pump(1);
                wxMilliSleep(10);
            }
        } else {
            apptest::Command(s.command);
        }
        EXPECT_DOUBLE_EQ(Zoom(), s.zoom);
    }
    EXPECT_EQ(tkvtest::Frame()->GetStatusBar()->GetStatusText(0), "Zoom 83 %");
}

TEST_F(ZoomTest, StepsStopAtTheLimits)
{
    for (int i = 0; i < 30; ++i)
        apptest::Command(ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(Zoom(), TCanvas::kMaxZoom);
    for (int i = 0; i < 30; ++i)
        apptest::Command(ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(Zoom(), TCanvas::kMinZoom);
    // From a fitted zoom between two steps, the next step up and down.
    EXPECT_DOUBLE_EQ(TCanvas::ZoomStepIn(0.9), 1.0);
    EXPECT_DOUBLE_EQ(TCanvas::ZoomStepOut(0.9), 0.83);
}

TEST_F(ZoomTest, FitShowsTheWholePageAndHundredRestoresIt)
{
    // A drawn page, larger than the window.
    apptest::Command(wxID_NEW);
    apptest::AddLayer("Ziegel");
    tkvtest::Document()->GetComponent()->ApplyClimate(true, {{20, 50}, {-10, 80}}, 0);
    tkvtest::Pump();
    const wxSize client = canvas()->GetClientSize();
    ASSERT_TRUE(ScrollArea().x > client.x || ScrollArea().y > client.y);

    apptest::Command(ID_ZOOM_FIT);
    tkvtest::Pump();
    EXPECT_LT(Zoom(), 1.0);
    EXPECT_LE(ScrollArea().x, canvas()->GetClientSize().x);
    EXPECT_LE(ScrollArea().y, canvas()->GetClientSize().y);
    EXPECT_EQ(ViewStart(), wxPoint(0, 0));
    // The page's area at that zoom fits one way and fills the other.
    const wxSize page = canvas()->GetPageArea();
    EXPECT_LE(page.x * Zoom(), client.x);
    EXPECT_LE(page.y * Zoom(), client.y);
    EXPECT_TRUE(page.x * Zoom() > client.x - 3 * TCanvas::kPixelsPerUnit ||
                page.y * Zoom() > client.y - 3 * TCanvas::kPixelsPerUnit);

    apptest::Command(ID_ZOOM_100);
    tkvtest::Pump();
    EXPECT_DOUBLE_EQ(Zoom(), 1.0);
    // Whole scroll units; the toolkit may report the window's size where
    // that is larger (with or without a classic scrollbar).
    const auto units = [](int pixels) {
        return (pixels + TCanvas::kPixelsPerUnit - 1) / TCanvas::kPixelsPerUnit *
               TCanvas::kPixelsPerUnit;
    };
    const wxSize natural = canvas()->GetPageArea();
    EXPECT_GE(ScrollArea().x, units(natural.x));
    EXPECT_LE(ScrollArea().x, std::max(canvas()->GetSize().x, units(natural.x)));
    EXPECT_EQ(ScrollArea().y, units(natural.y));
}

TEST_F(ZoomTest, WorksWithoutADocument)
{
    for (wxObject* doc : tkvtest::App().GetDocManager()->GetDocuments())
        static_cast<wxDocument*>(doc)->Modify(false);
    tkvtest::App().GetDocManager()->CloseDocuments(true);
    tkvtest::Frame()->DocumentOpened(false);
    tkvtest::Pump();
    apptest::Command(ID_ZOOM_IN);
    apptest::Command(ID_ZOOM_FIT);
    apptest::Command(ID_ZOOM_OUT);
    EXPECT_GT(Zoom(), 0.0);
    TurnWheel(true, "ctrl");
    TurnWheel(true);
    tkvtest::Pump();
    apptest::Command(wxID_NEW);
    ASSERT_NE(tkvtest::Document(), nullptr);
}

TEST_F(ZoomTest, SurvivesARestartThroughTheConfiguration)
{
    apptest::Command(ID_ZOOM_IN);
    apptest::Command(ID_ZOOM_IN);
    ASSERT_DOUBLE_EQ(Zoom(), 1.44);
    tkvtest::RestartApp();
    EXPECT_DOUBLE_EQ(Zoom(), 1.44);
    EXPECT_EQ(wxConfigBase::Get()->Read("/Ansicht/Zoom", wxString()), "144");

    // Whatever stands in the file, the zoom stays within its limits.
    struct TStored
    {
        const char* text;
        double zoom;
    };
    const TStored stored[] = {
        {"50", 0.5}, {"1e9", TCanvas::kMaxZoom}, {"-20", TCanvas::kMinZoom},
        {"nan", 1.0}, {"grosz", 1.0},      {"", 1.0},
    };
    for (const TStored& s : stored) {
        SCOPED_TRACE(s.text);
        wxConfigBase::Get()->Write("/Ansicht/Zoom", wxString(s.text));
        wxConfigBase::Get()->Flush();
        tkvtest::RestartApp();
        EXPECT_DOUBLE_EQ(Zoom(), s.zoom);
    }
}

TEST(PrintPreview, FitsTheDisplayItIsOpenedOn)
{
    // On a 1280 x 1024 screen the framework's preview of the page is about
    // 820 pixels high and was placed reaching below the screen.
    apptest::Command(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* win : wxTopLevelWindows)
        if (auto* p = dynamic_cast<wxPreviewFrame*>(win))
            preview = p;
    ASSERT_NE(preview, nullptr);
    tkvtest::Pump();
    const int display = wxDisplay::GetFromWindow(tkvtest::Frame());
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    EXPECT_TRUE(area.Contains(preview->GetRect()))
        << preview->GetRect().x << "," << preview->GetRect().y << " "
        << preview->GetRect().width << "x" << preview->GetRect().height;
    EXPECT_LE(preview->GetSize().y, area.height * 9 / 10);
    EXPECT_GT(preview->GetSize().y, area.height / 2) << "still large enough to read";
    preview->Close(true);
    tkvtest::Pump();
}
