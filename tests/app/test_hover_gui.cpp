// Hover tips through the real canvas and view, after a real paint of the
// four-layer example wall. The regions themselves are covered by the view's
// unit tests; here: one tip window at a time, parented to the frame, kept
// across regions, closed off them, and not reopened after closing itself.
#include "test_sim_helpers.h"
#include "view/dcpagecanvas.h"

#include "model/numtext.h"
#include "page/pagepainter.h"

#include <gtest/gtest.h>

#include <wx/tipwin.h>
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
        wxUIActionSimulator().MouseMove(1275, 1020);
        tkvtest::Pump();
        m_view = simtest::OpenAndPaint(simtest::ExamplePath("aussenwand-tauwasser.tkv"));
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(m_view->GetGeometry().drawn);
        m_c = tkvtest::Document()->GetComponent();
        ASSERT_EQ(m_c->GetLayers()->GetCount(), 4);
    }
    void TearDown() override { simtest::CloseToNew(); }

    // Centre of temperature marker i (boundary i, counted from 0).
    wxPoint TempMarker(int i) const
    {
        const TPageGeometry& g = m_view->GetGeometry();
        return wxPoint(static_cast<int>(g.boundaryX[i]), static_cast<int>(g.tempY[i]));
    }
    std::string TempTip(int i) const
    {
        return CFormatStd("Temperatur = %0.2f °C", m_c->GetBoundaryTemps()[i]);
    }
    // Left of the diagrams, below the titles: no region.
    void MoveOff() { simtest::MoveToPage(20, m_view->GetGeometry().vapBottom + 40); }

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
    wxTipWindow* tip = m_view->GetTipWindow();
    ASSERT_NE(tip, nullptr);
    wxWeakRef<wxTipWindow> tipRef(tip);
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
    const wxPoint m3 = TempMarker(2);
    simtest::MoveToPage(m3.x, m3.y);
    ASSERT_NE(m_view->GetTipWindow(), nullptr);

    // What a click on the tip does: it closes and clears the view's pointer.
    m_view->GetTipWindow()->Close();
    EXPECT_EQ(m_view->GetTipWindow(), nullptr);
    tkvtest::Pump();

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
}

TEST_F(HoverGui, ClosingTheDocumentClosesTheTip)
{
    const wxPoint m1 = TempMarker(0);
    simtest::MoveToPage(m1.x, m1.y);
    wxWeakRef<wxTipWindow> tipRef(m_view->GetTipWindow());
    ASSERT_TRUE(tipRef);
    simtest::CloseToNew();
    tkvtest::Pump();
    EXPECT_FALSE(tipRef);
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
