// SPDX-License-Identifier: GPL-3.0-or-later
// Hover tips through the real canvas and view, after a real paint of the
// four-layer example wall. The regions themselves are covered by the view's
// unit tests; here: one tip window at a time, parented to the frame, kept
// across regions, closed off them, and not reopened after closing itself;
// with the real pointer: the tip neither grabs it nor lies under it.
#include "test_sim_helpers.h"
#include "view/dcpagecanvas.h"
#include "view/tippopup.h"

#include "model/numtext.h"
#include "page/pagepainter.h"

#include <gtest/gtest.h>

#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>

namespace {

class HoverGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real pointer stays off the frame: its own motion events would
        // otherwise reach the canvas between the test's events.
        ParkPointer();
        m_view = simtest::OpenAndPaint(simtest::ExamplePath("aussenwand-tauwasser.tkv"));
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(m_view->GetGeometry().drawn);
        m_c = tkvtest::Document()->GetComponent();
        ASSERT_EQ(m_c->GetLayers()->GetCount(), 4);
    }
    void TearDown() override
    {
        ParkPointer();
        simtest::CloseToNew();
    }

    static void ParkPointer()
    {
        wxUIActionSimulator().MouseMove(1275, 1020);
        tkvtest::Pump();
    }

    // Moves the real pointer through the X server onto page point (x, y) and
    // lets its events arrive, until the view has seen it there.
    void PointTo(double x, double y)
    {
        TCanvas* canvas = tkvtest::Frame()->GetCanvas();
        wxUIActionSimulator().MouseMove(canvas->ClientToScreen(simtest::PageToWindow(x, y)));
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        for (int i = 0; i < 200 && (m_view->GetMouseX() != px || m_view->GetMouseY() != py);
             ++i) {
            tkvtest::Pump(1);
            wxMilliSleep(5);
        }
        tkvtest::Pump();
        ASSERT_EQ(wxPoint(m_view->GetMouseX(), m_view->GetMouseY()), wxPoint(px, py))
            << "the real pointer's motion reached the view";
    }

    // Centre of temperature marker i (boundary i, counted from 0).
    wxPoint TempMarker(int i) const
    {
        const TPageGeometry& g = m_view->GetGeometry();
        return wxPoint(static_cast<int>(g.boundaryX[i]), static_cast<int>(g.tempY[i]));
    }
    std::string TempTip(int i) const
    {
        return CFormatStd("Temperatur = %0.2f °C",
                          tkvtest::Document()->GetResults().graphical.boundaryTemps[i]);
    }
    // Left of the diagrams, below the titles: no region.
    void MoveOff() { simtest::MoveToPage(20, m_view->GetGeometry().vapBottom + 40); }
    void PointOff() { PointTo(20, m_view->GetGeometry().vapBottom + 40); }

    TView* m_view = nullptr;
    TComponent* m_c = nullptr;
};

} // namespace

TEST_F(HoverGui, TipOpensKeepsAndCloses)
{
    // The page reaches above its origin here, so the canvas shifts it down;
    // the mouse must still land on the marker.
    ASSERT_GT(tkvtest::Frame()->GetCanvas()->GetPageOffset(), 0);

    const wxPoint m3 = TempMarker(2);
    simtest::MoveToPage(m3.x + 4, m3.y - 4);
    EXPECT_EQ(m_view->GetMouseX(), m3.x + 4);
    EXPECT_EQ(m_view->GetMouseY(), m3.y - 4);
    TTipPopup* tip = m_view->GetTipWindow();
    ASSERT_NE(tip, nullptr);
    wxWeakRef<TTipPopup> tipRef(tip);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetParent(), tkvtest::Frame());
    EXPECT_EQ(m_view->GetTipText().utf8_string(), TempTip(2));
    EXPECT_EQ(m_view->GetTipWidth(), 200);
    EXPECT_TRUE(m_view->IsTipShown());

    // Straight onto the next marker, and the button signals: the first tip stays.
    const wxPoint m4 = TempMarker(3);
    simtest::MoveToPage(m4.x, m4.y);
    m_view->Hover(0, 0);
    m_view->Hover(-1, -1);
    EXPECT_EQ(m_view->GetMouseY(), -1);
    tkvtest::Pump();
    EXPECT_EQ(m_view->GetTipWindow(), tip);
    EXPECT_EQ(m_view->GetTipText().utf8_string(), TempTip(2));
    EXPECT_TRUE(m_view->IsTipShown());

    // Beyond 9 units right of the centre: outside every region.
    simtest::MoveToPage(std::ceil(m_view->GetGeometry().boundaryX[3]) + 9, m4.y);
    EXPECT_EQ(m_view->GetTipWindow(), nullptr);
    EXPECT_FALSE(m_view->IsTipShown());
    tkvtest::Pump();
    EXPECT_FALSE(tipRef) << "the closed tip window is destroyed";

    // The next region opens a new tip with its own text and width.
    const TPageGeometry& g = m_view->GetGeometry();
    const double mid = (g.boundaryX[1] + g.boundaryX[2]) / 2.0;
    simtest::MoveToPage(mid, g.tempTop + 10);
    ASSERT_NE(m_view->GetTipWindow(), nullptr);
    EXPECT_EQ(m_view->GetTipText(), m_c->GetLayers()->GetAt(1)->GetMaterial() +
                                        CFormat("\nDicke = %0.3f m", 0.1));
    EXPECT_EQ(m_view->GetTipWidth(), 300);
    MoveOff();
    EXPECT_EQ(m_view->GetTipWindow(), nullptr);
}

TEST_F(HoverGui, TipThatClosedItselfIsNotReopenedInTheRegion)
{
    // Closed from outside, or by a click on the tip itself: either clears the
    // view's pointer at once.
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "click on the tip" : "Close()");
        const wxPoint m3 = TempMarker(2);
        simtest::MoveToPage(m3.x, m3.y);
        TTipPopup* tip = m_view->GetTipWindow();
        ASSERT_NE(tip, nullptr);
        wxWeakRef<TTipPopup> tipRef(tip);

        if (click) {
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            down.SetEventObject(tip);
            tip->ProcessWindowEvent(down);
        } else {
            tip->Close();
        }
        EXPECT_EQ(m_view->GetTipWindow(), nullptr);
        EXPECT_FALSE(tip->IsShown());
        tkvtest::Pump();
        EXPECT_FALSE(tipRef) << "the closed tip window is destroyed";

        simtest::MoveToPage(m3.x + 5, m3.y + 5);
        simtest::MoveToPage(m3.x - 5, m3.y);
        EXPECT_EQ(m_view->GetTipWindow(), nullptr);
        EXPECT_TRUE(m_view->IsTipShown());

        // Leaving every region ends it; coming back opens a fresh tip.
        MoveOff();
        EXPECT_FALSE(m_view->IsTipShown());
        simtest::MoveToPage(m3.x, m3.y);
        ASSERT_NE(m_view->GetTipWindow(), nullptr);
        EXPECT_EQ(m_view->GetTipText().utf8_string(), TempTip(2));
        MoveOff();
    }
}

TEST_F(HoverGui, ClosingTheDocumentClosesTheTip)
{
    const wxPoint m1 = TempMarker(0);
    simtest::MoveToPage(m1.x, m1.y);
    wxWeakRef<TTipPopup> tipRef(m_view->GetTipWindow());
    ASSERT_TRUE(tipRef);
    simtest::CloseToNew();
    tkvtest::Pump();
    EXPECT_FALSE(tipRef);
}

// The frame goes while a tip is open: the tip, a child of the frame, goes
// with it, once.
TEST_F(HoverGui, EndingTheProgramWithAnOpenTip)
{
    const wxPoint m1 = TempMarker(0);
    simtest::MoveToPage(m1.x, m1.y);
    wxWeakRef<TTipPopup> tipRef(m_view->GetTipWindow());
    ASSERT_TRUE(tipRef);
    tkvtest::RestartApp();
    tkvtest::Pump();
    EXPECT_FALSE(tipRef);
    ASSERT_NE(tkvtest::Frame(), nullptr);
}

// The real pointer, moved through the X server: a grabbing tip would take its
// motion, so the tip would stay open off the regions and no second tip could
// open.
TEST_F(HoverGui, RealPointerOpensAndClosesTipsWithoutAClick)
{
    const wxPoint m3 = TempMarker(2);
    PointTo(m3.x + 2, m3.y - 2);
    TTipPopup* tip = m_view->GetTipWindow();
    ASSERT_NE(tip, nullptr);
    wxWeakRef<TTipPopup> tipRef(tip);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetParent(), tkvtest::Frame());
    EXPECT_EQ(m_view->GetTipText().utf8_string(), TempTip(2));
    EXPECT_EQ(tip->GetTextLabel()->GetLabelText().utf8_string(), TempTip(2));
    EXPECT_FALSE(tip->GetScreenRect().Contains(wxGetMousePosition()));

    PointOff();
    EXPECT_EQ(m_view->GetTipWindow(), nullptr);
    EXPECT_FALSE(m_view->IsTipShown());
    tkvtest::Pump();
    EXPECT_FALSE(tipRef);

    // Another marker now: its own tip.
    const wxPoint m1 = TempMarker(0);
    PointTo(m1.x, m1.y);
    ASSERT_NE(m_view->GetTipWindow(), nullptr);
    EXPECT_TRUE(m_view->GetTipWindow()->IsShown());
    EXPECT_EQ(m_view->GetTipText().utf8_string(), TempTip(0));
    EXPECT_FALSE(m_view->GetTipWindow()->GetScreenRect().Contains(wxGetMousePosition()));

    // A layer's tip, wrapped to its line length, with the pointer inside the
    // layer's wide region.
    const TPageGeometry& g = m_view->GetGeometry();
    PointOff();
    PointTo((g.boundaryX[1] + g.boundaryX[2]) / 2.0, g.tempTop + 10);
    ASSERT_NE(m_view->GetTipWindow(), nullptr);
    EXPECT_FALSE(m_view->GetTipWindow()->GetScreenRect().Contains(wxGetMousePosition()));
    EXPECT_LE(m_view->GetTipWindow()->GetTextLabel()->GetSize().x, 300);
    PointOff();
    EXPECT_EQ(m_view->GetTipWindow(), nullptr);
}

// A region cut by the window's edge reaches past it, so the toolkit's leave
// event can carry a position inside it: the tip closes all the same.
TEST_F(HoverGui, LeavingTheCanvasClosesTheTip)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    const wxPoint m3 = TempMarker(2);
    PointTo(m3.x, m3.y);
    ASSERT_NE(m_view->GetTipWindow(), nullptr);

    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetPosition(simtest::PageToWindow(m3.x + 1, m3.y));
    leave.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(leave);
    tkvtest::Pump();
    EXPECT_FALSE(m_view->IsTipShown());
    EXPECT_EQ(m_view->GetTipWindow(), nullptr);

    // Back onto the same marker: its tip opens again.
    PointOff();
    PointTo(m3.x, m3.y);
    ASSERT_NE(m_view->GetTipWindow(), nullptr);
    EXPECT_EQ(m_view->GetTipText().utf8_string(), TempTip(2));
}

// While a tip is open the pointer belongs to nobody: a real click lands on
// the canvas, and the tip has not taken the focus.
TEST_F(HoverGui, OpenTipLeavesClicksAndFocusAlone)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    canvas->SetFocus();
    tkvtest::Pump();
    wxWindow* focus = wxWindow::FindFocus();

    const wxPoint m3 = TempMarker(2);
    PointTo(m3.x, m3.y);
    TTipPopup* tip = m_view->GetTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(wxWindow::FindFocus(), focus);

    int downs = 0;
    int ups = 0;
    auto count = [](int* n) {
        return [n](wxMouseEvent& event) {
            ++*n;
            event.Skip();
        };
    };
    auto onDown = count(&downs);
    auto onUp = count(&ups);
    canvas->Bind(wxEVT_LEFT_DOWN, onDown);
    canvas->Bind(wxEVT_LEFT_UP, onUp);
    wxUIActionSimulator().MouseClick();
    for (int i = 0; i < 200 && ups == 0; ++i) {
        tkvtest::Pump(1);
        wxMilliSleep(5);
    }
    canvas->Unbind(wxEVT_LEFT_DOWN, onDown);
    canvas->Unbind(wxEVT_LEFT_UP, onUp);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The click was inside the marker's region: the tip stays.
    EXPECT_EQ(m_view->GetTipWindow(), tip);
    EXPECT_TRUE(tip->IsShown());
}

// Wrapped to the line length, "&" shown as it is, in tooltip colours.
TEST_F(HoverGui, TipWrapsItsTextInTooltipColours)
{
    const wxString text = wxString::FromUTF8(
        "Holzfaser-Dämmplatte & Putzträger mit einem recht langen Namen\nDicke = 0.100 m");
    auto* tip = new TTipPopup(tkvtest::Frame(), text, 200);
    tkvtest::Pump();
    EXPECT_TRUE(tip->IsShown());
    EXPECT_NE(wxWindow::FindFocus(), static_cast<wxWindow*>(tip));
    EXPECT_NE(wxWindow::FindFocus(), static_cast<wxWindow*>(tip->GetTextLabel()));

    wxString shown = tip->GetTextLabel()->GetLabelText();
    EXPECT_GE(shown.Freq('\n'), 2) << shown;
    EXPECT_LE(tip->GetTextLabel()->GetSize().x, 200);
    EXPECT_GT(tip->GetTextLabel()->GetSize().x, 100);
    shown.Replace("\n", " ");
    wxString flat = text;
    flat.Replace("\n", " ");
    EXPECT_EQ(shown, flat);

    EXPECT_EQ(tip->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    EXPECT_EQ(tip->GetTextLabel()->GetForegroundColour(),
              wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    EXPECT_TRUE(tip->HasFlag(wxBORDER_SIMPLE));
    tip->Dismiss();
}

// Where a tip goes: never over the pointer's hot spot, inside the area.
TEST(TipPlacement, BesideThePointerAndOnTheScreen)
{
    const wxRect screen(0, 0, 1280, 1024);
    const wxSize cursor(24, 24);
    struct Case
    {
        const char* what;
        wxPoint pointer;
        wxSize tip;
        wxRect area;
        wxPoint expected;
    };
    const Case cases[] = {
        {"below the cursor", {600, 500}, {200, 40}, screen, {600, 524}},
        {"right edge: moved left", {1270, 500}, {200, 40}, screen, {1080, 524}},
        {"bottom edge: above", {600, 1000}, {200, 40}, screen, {600, 956}},
        {"bottom right corner", {1279, 1023}, {200, 40}, screen, {1080, 979}},
        {"too tall for above or below: right", {600, 500}, {200, 1000}, screen, {624, 0}},
        {"too tall, right edge: left", {1270, 500}, {200, 1000}, screen, {1066, 0}},
        {"pointer on a panel above the area", {600, 10}, {200, 40}, {0, 30, 1280, 994}, {600, 34}},
        {"area of a second display", {1500, 300}, {200, 40}, {1280, 0, 800, 600}, {1500, 324}},
        {"no room beside the cursor image", {10, 10}, {1270, 1010}, screen, {10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxPoint at = PlaceTip(c.pointer, c.tip, c.area, cursor);
        EXPECT_EQ(at, c.expected);
        const wxRect placed(at, c.tip);
        EXPECT_FALSE(placed.Contains(c.pointer));
        EXPECT_TRUE(c.area.Contains(placed));
    }
    // Larger than the screen: its top left corner stays visible.
    EXPECT_EQ(PlaceTip({600, 500}, {1400, 1100}, screen, cursor), wxPoint(0, 0));
}

// The rule: when the page last drawn reaches above its origin (the titles on
// screens under 1143 units high), the canvas draws it that far lower, plus
// the page margin, and takes the shift off every mouse position again. The
// scroll area covers the whole page so shifted, and at least 1000 x 1000.
TEST_F(HoverGui, CanvasShowsTheWholePage)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    const TPageGeometry& g = m_view->GetGeometry();
    ASSERT_LT(g.extentTop, 0) << "the title above the temperature diagram";
    const int offset = canvas->GetPageOffset();
    EXPECT_EQ(offset, -PageBounds(g).GetTop());

    const wxSize extent = ToWxSize(PageExtent(g));
    int unitX = 0, unitY = 0, unitsX = 0, unitsY = 0;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    canvas->GetVirtualSize(&unitsX, &unitsY);
    EXPECT_EQ(unitX, 20);
    EXPECT_EQ(unitY, 20);
    EXPECT_GE(unitsY, extent.y + offset);
    EXPECT_LT(unitsY, extent.y + offset + 20);
    EXPECT_GE(unitsX, std::max(1000, extent.x));

    canvas->Scroll(0, 3);
    tkvtest::Pump();
    simtest::SendMouse(wxEVT_MOTION, wxPoint(100, 40));
    EXPECT_EQ(m_view->GetMouseX(), 100);
    EXPECT_EQ(m_view->GetMouseY(), 100 - offset);
    canvas->Scroll(0, 0);

    // A new document draws nothing: back to the plain area.
    simtest::CloseToNew();
    EXPECT_EQ(canvas->GetPageOffset(), 0);
    EXPECT_EQ(canvas->GetPageArea(), wxSize(1000, 1000));
}
