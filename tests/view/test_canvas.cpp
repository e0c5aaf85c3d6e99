// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's mouse rules on a canvas of its own, in a plain frame: what
// reaches the view's hover, and how a simulation run is held.
#include "view/canvas.h"
#include "view/runinput.h"
#include "view/view.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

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

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

// A canvas as the main window makes it: 20-pixel scroll units over the
// plain scroll area, in a frame that is shown.
class CanvasMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(10, 10), wxSize(640, 480));
        m_canvas = new TCanvas(nullptr, m_frame, wxPoint(0, 0), wxSize(640, 480), 0);
        m_canvas->SetScrollbars(TCanvas::kPixelsPerUnit, TCanvas::kPixelsPerUnit, 50, 50, 0, 0);
        m_frame->Show();
        Pump();
        m_canvas->SetView(&m_view);
        m_canvas->SetHoverView(&m_view);
        m_canvas->SetRunInput(&m_run);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        Pump();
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

    wxFrame* m_frame = nullptr;
    TCanvas* m_canvas = nullptr;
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
    Pump();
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
        {2.0, 0, 100, 40, {50, 20}},  {2.0, 3, 100, 40, {50, 50}},  {2.0, 0, 101, 41, {50, 20}},
        {0.5, 0, 100, 40, {200, 80}}, {1.2, 2, 120, 60, {100, 83}}, {1.2, 0, 120, 60, {100, 50}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scrolled " << c.scrollY);
        m_canvas->SetZoom(c.zoom);
        m_canvas->Scroll(0, c.scrollY);
        Pump();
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
        {"paused: release gives the position", true, false, wxEVT_RIGHT_UP, {{30, 40}}, false},
        {"paused: double click holds too", true, false, wxEVT_MIDDLE_DCLICK, {}, true},
        {"run ended while held: the release clears",
         false,
         false,
         wxEVT_MIDDLE_UP,
         {{30, 40}},
         false},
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

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_string().c_str(), line)
            << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
            << msg.utf8_string();
    });
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
