// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's mouse rules, the view's life cycle on the canvas and the
// model's refresh seam.
#include "apptest.h"

#include "app/canvas.h"
#include "app/ids.h"
#include "app/runcontrol.h"
#include "view/view.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <utility>
#include <vector>

namespace {

// A view recording what reaches Hover.
class TRecordingView : public TView
{
public:
    void Hover(int x, int y) override
    {
        TView::Hover(x, y);
        calls.emplace_back(x, y);
    }
    std::vector<std::pair<int, int>> calls;
};

// A run whose state the test sets.
class TFakeRun : public TRunInput
{
public:
    void SetRun(bool active, bool advancing)
    {
        m_active = active;
        m_advancing = advancing;
    }
    bool IsRunActive() const override { return m_active; }
    bool IsAdvancing() const override { return m_advancing; }
    bool IsMouseHeld() const override { return m_held; }
    void SetMouseHeld(bool held) override { m_held = held; }

private:
    bool m_active = false;
    bool m_advancing = false;
    bool m_held = false;
};

using TCalls = std::vector<std::pair<int, int>>;

class CanvasMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_canvas = tkvtest::Frame()->GetCanvas();
        m_oldView = m_canvas->GetView();
        m_oldHover = m_canvas->GetHoverView();
        m_canvas->SetView(&m_view);
        m_canvas->SetHoverView(&m_view);
        m_canvas->SetRunInput(&m_run);
        m_canvas->Scroll(0, 0);
    }
    void TearDown() override
    {
        m_canvas->SetView(m_oldView);
        m_canvas->SetHoverView(m_oldHover);
        m_canvas->SetRunInput(&tkvtest::Frame()->GetRunControl());
        m_canvas->SetZoom(1.0);
        m_canvas->Scroll(0, 0);
    }
    // Sends one mouse event at window position (x, y); returns what reached
    // the view.
    TCalls Send(wxEventType type, int x, int y, bool control = false)
    {
        m_view.calls.clear();
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.SetControlDown(control);
        if (type == wxEVT_MOUSEWHEEL) {
            event.m_wheelRotation = 120;
            event.m_wheelDelta = 120;
        }
        event.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(event);
        return m_view.calls;
    }

    TCanvas* m_canvas = nullptr;
    wxView* m_oldView = nullptr;
    TView* m_oldHover = nullptr;
    TRecordingView m_view;
    TFakeRun m_run;
};

} // namespace

TEST_F(CanvasMouse, PositionsReachTheViewUnscrolled)
{
    // A page is shifted down only when it reaches above its own origin
    // (test_hover_gui.cpp); this view draws nothing, so there is no shift.
    ASSERT_EQ(m_canvas->GetPageOffset(), 0);
    EXPECT_EQ(Send(wxEVT_MOTION, 100, 40), (TCalls{{100, 40}}));
    m_canvas->Scroll(0, 3);
    tkvtest::Pump();
    int x = 0, y = 0;
    m_canvas->GetViewStart(&x, &y);
    ASSERT_EQ(y, 3);
    EXPECT_EQ(Send(wxEVT_MOTION, 100, 40), (TCalls{{100, 100}}));
    EXPECT_EQ(m_view.GetMouseX(), 100);
    EXPECT_EQ(m_view.GetMouseY(), 100);
    // Without a run, a press and a release are handled like a motion.
    EXPECT_EQ(Send(wxEVT_LEFT_DOWN, 10, 20), (TCalls{{10, 80}}));
    EXPECT_EQ(Send(wxEVT_LEFT_UP, 10, 20), (TCalls{{10, 80}}));
}

TEST_F(CanvasMouse, PositionsReachTheViewUnzoomed)
{
    // Hover regions are in page coordinates: zoomed, the window position is
    // divided by the zoom, after the scrolling is added.
    struct TCase
    {
        double zoom;
        int scrollY; // scroll units
        int x, y;
        std::pair<int, int> page;
    };
    const TCase cases[] = {
        {2.0, 0, 100, 40, {50, 20}},   {2.0, 3, 100, 40, {50, 50}},
        {2.0, 0, 101, 41, {50, 20}},   {0.5, 0, 100, 40, {200, 80}},
        {1.2, 2, 120, 60, {100, 83}},  {1.2, 0, 120, 60, {100, 50}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scrolled " << c.scrollY);
        m_canvas->SetZoom(c.zoom);
        m_canvas->Scroll(0, c.scrollY);
        tkvtest::Pump();
        EXPECT_EQ(Send(wxEVT_MOTION, c.x, c.y), (TCalls{c.page}));
    }
}

TEST_F(CanvasMouse, ControlWheelZoomsWithoutTouchingTheHold)
{
    m_run.SetRun(true, true);
    Send(wxEVT_LEFT_DOWN, 30, 40);
    ASSERT_TRUE(m_canvas->IsRunHeld());
    EXPECT_TRUE(Send(wxEVT_MOUSEWHEEL, 30, 40, true).empty());
    EXPECT_DOUBLE_EQ(m_canvas->GetZoom(), 1.2);
    EXPECT_TRUE(m_canvas->IsRunHeld());
    Send(wxEVT_LEFT_UP, 30, 40);
    EXPECT_FALSE(m_canvas->IsRunHeld());
    m_run.SetRun(false, false);
}

TEST_F(CanvasMouse, RulesDuringARun)
{
    struct TStep
    {
        const char* what;
        bool active, advancing;
        wxEventType type;
        TCalls expected;
        bool heldAfter;
    };
    const TStep steps[] = {
        {"advancing: motion is kept from the view", true, true, wxEVT_MOTION, {}, false},
        {"press holds the run", true, true, wxEVT_LEFT_DOWN, {}, true},
        {"held: no event reaches the view", true, true, wxEVT_MOTION, {}, true},
        {"held: not even a wheel", true, true, wxEVT_MOUSEWHEEL, {}, true},
        {"release: nothing more while advancing", true, true, wxEVT_LEFT_UP, {}, false},
        {"advancing again", true, true, wxEVT_MOTION, {}, false},
        {"paused: positions reach the view", true, false, wxEVT_MOTION, {{30, 40}}, false},
        {"paused: a press still holds", true, false, wxEVT_RIGHT_DOWN, {}, true},
        {"paused: release gives the position", true, false, wxEVT_RIGHT_UP, {{30, 40}},
         false},
        {"paused: double click holds too", true, false, wxEVT_MIDDLE_DCLICK, {}, true},
        {"run ended while held: the release clears", false, false, wxEVT_MIDDLE_UP,
         {{30, 40}}, false},
        {"no run: press is a motion", false, false, wxEVT_LEFT_DOWN, {{30, 40}}, false},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.what);
        m_run.SetRun(s.active, s.advancing);
        EXPECT_EQ(Send(s.type, 30, 40), s.expected);
        EXPECT_EQ(m_canvas->IsRunHeld(), s.heldAfter);
    }
}

TEST_F(CanvasMouse, NoViewNoHandling)
{
    m_canvas->SetHoverView(nullptr);
    EXPECT_TRUE(Send(wxEVT_MOTION, 5, 5).empty());
    m_canvas->SetHoverView(&m_view);
    m_canvas->SetView(nullptr);
    EXPECT_TRUE(Send(wxEVT_LEFT_DOWN, 5, 5).empty());
}

TEST(ViewLifeCycle, NewDocumentReplacesTheViewAndStopsTheTimer)
{
    TFrame* frame = tkvtest::Frame();
    wxView* old = frame->GetCanvas()->GetView();
    ASSERT_NE(old, nullptr);
    frame->GetTimer()->Start(100000);
    apptest::Command(wxID_NEW);
    EXPECT_FALSE(frame->GetTimer()->IsRunning());
    wxView* now = frame->GetCanvas()->GetView();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, tkvtest::Document()->GetFirstView());
    EXPECT_EQ(frame->GetCanvas()->GetHoverView(), now);
    EXPECT_EQ(tkvtest::App().GetDocManager()->GetDocuments().GetCount(), 1u);
}

TEST(RefreshSeam, ChangesMarkTheDocumentAndRepaint)
{
    apptest::Command(wxID_NEW);
    TDocument* doc = tkvtest::Document();
    auto* view = dynamic_cast<TView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    TComponent* c = doc->GetComponent();
    EXPECT_EQ(tkvtest::Document()->GetComponent(), c);

    // Layers without a climate: modified, nothing to draw yet.
    apptest::AddLayer("Ziegel");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(view->GetGeometry().drawn);

    // The climate dialog's path: recalculated, drawn at once for the screen.
    doc->Modify(false);
    c->ApplyClimate(true, {{20, 50}, {-10, 80}}, 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->GetGeometry().drawn);
    EXPECT_EQ(view->GetGeometry().left, 192);
    EXPECT_EQ(view->GetGeometry().vapBottom, 623);
    ASSERT_EQ(view->GetGeometry().boundaryX.size(), 2u);
    EXPECT_DOUBLE_EQ(view->GetGeometry().boundaryX[1], 640.0);

    // The simulation's path leaves the flag alone but still repaints.
    doc->Modify(false);
    TLayerList two = *c->GetLayers();
    two.Insert(1, TLayer(0.24, 0.04, "Dämmung", 1.0, 1.0));
    c->SetLayers(two);
    doc->Modify(false);
    c->ApplyClimate(false, {{20, 50}, {-5, 80}}, 0);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(view->GetGeometry().boundaryX.size(), 3u);
    EXPECT_DOUBLE_EQ(view->GetGeometry().boundaryX[1], 416.0);
    tkvtest::Pump();
    doc->Modify(false);
}
