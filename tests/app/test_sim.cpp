// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's run control driven as a user drives it: tool clicks, menu
// commands and timer ticks, over the real view and the example wall that
// condenses at its own climate.
#include "test_sim_helpers.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <vector>

namespace {

using simtest::Status;
using simtest::Tick;
using simtest::WaterPressed;

struct SimClimate
{
    double ti, ta, rfi, rfa;
    bool operator==(const SimClimate& o) const
    {
        return ti == o.ti && ta == o.ta && rfi == o.rfi && rfa == o.rfa;
    }
};

std::ostream& operator<<(std::ostream& os, const SimClimate& c)
{
    return os << "Ti " << c.ti << ", Ta " << c.ta << ", rFi " << c.rfi << ", rFa " << c.rfa;
}

class RunControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simtest::SetDefaultParams();
        m_view = simtest::OpenAndPaint(simtest::ExamplePath("aussenwand-tauwasser.tkv"));
        ASSERT_NE(m_view, nullptr);
        m_frame = tkvtest::Frame();
        m_c = tkvtest::Document()->GetComponent();
        ASSERT_TRUE(m_c->IsValid());
        m_before = Snapshot();
        ASSERT_GT(m_before.condensate, 0.0);
    }
    void TearDown() override
    {
        if (simtest::ToolBar()->GetToolState(ID_TOOL_SIMULATION))
            simtest::ToolBar()->ToggleTool(ID_TOOL_SIMULATION, false);
        m_frame->GetTimer()->Stop();
        simtest::SetDefaultParams();
        simtest::CloseToNew();
    }

    SimClimate Climate() const
    {
        return {m_c->GetInsideTemp(), m_c->GetOutsideTemp(), m_c->GetInsideHumidity(),
                m_c->GetOutsideHumidity()};
    }
    // A click or a menu command; a start leaves the ticks to the test.
    void ClickTool(int id)
    {
        simtest::ClickTool(id);
        simtest::HoldRealTimer();
    }
    void Command(int id)
    {
        apptest::Command(id);
        simtest::HoldRealTimer();
    }
    bool Menu(int id) const { return m_frame->GetEditMenu()->IsEnabled(id); }
    TRunControl& Run() const { return m_frame->GetRunControl(); }
    TRunControl::State State() const { return Run().GetState(); }
    bool WaterEnabled() const { return simtest::ToolBar()->GetToolEnabled(ID_TOOL_WATER); }

    // Ticks until the run pauses on condensate; false if it never does.
    bool TickToPause(int maxTicks = 2000)
    {
        for (int i = 0; i < maxTicks && m_frame->GetTimer()->IsRunning(); ++i) {
            Tick();
            if (WaterPressed())
                return true;
        }
        return false;
    }

    // Inputs and results that a run must give back exactly.
    struct TSnapshot
    {
        SimClimate climate;
        int type;
        double condensate, evaporation, dewPoint;
        std::vector<double> boundaryTemps;
        bool operator==(const TSnapshot& o) const
        {
            return climate == o.climate && type == o.type && condensate == o.condensate &&
                   evaporation == o.evaporation && dewPoint == o.dewPoint &&
                   boundaryTemps == o.boundaryTemps;
        }
    };
    TSnapshot Snapshot() const
    {
        const TGraphicalResult& r = tkvtest::Document()->GetResults().graphical;
        return {Climate(),     m_c->GetType(), r.condensate,
                r.evaporation, r.dewPoint,     r.boundaryTemps};
    }

    void ExpectRestored() const
    {
        EXPECT_TRUE(Snapshot() == m_before) << "now " << Climate() << ", before "
                                            << m_before.climate;
        EXPECT_FALSE(Run().IsRunActive());
        EXPECT_FALSE(Run().GetSweep().HasBackup());
    }

    TFrame* m_frame = nullptr;
    TView* m_view = nullptr;
    TComponent* m_c = nullptr;
    TSnapshot m_before;
};

} // namespace

TEST_F(RunControl, StartStepPauseOnCondensateAndContinue)
{
    simtest::ClickTool(ID_TOOL_SIMULATION);
    EXPECT_EQ(State(), TRunControl::State::Starting);
    EXPECT_TRUE(m_frame->GetTimer()->IsRunning());
    EXPECT_EQ(m_frame->GetTimer()->GetInterval(), 100);
    EXPECT_FALSE(m_frame->GetTimer()->IsOneShot());
    simtest::HoldRealTimer();
    EXPECT_FALSE(Menu(ID_SIM_START));
    EXPECT_TRUE(Menu(ID_SIM_END));
    EXPECT_FALSE(WaterEnabled());

    // First tick: the start climate, no log line yet.
    Tick();
    EXPECT_EQ(State(), TRunControl::State::Running);
    EXPECT_EQ(Status(0), "Simulation läuft...");
    EXPECT_EQ(Status(1), "");
    EXPECT_TRUE(WaterEnabled());
    EXPECT_EQ(Climate(), (SimClimate{30, 10, 20, 30}));
    EXPECT_TRUE(Run().IsRunActive());

    const struct
    {
        SimClimate climate;
        const char* log;
    } steps[] = {
        {{28, 10, 20, 30}, "Aktuelle Werte :  Ti=28.0 °C, Ta=10.0 °C, rFi=20 %, rFa=30 %"},
        {{28, 8, 20, 30}, "Aktuelle Werte :  Ti=28.0 °C, Ta=8.0 °C, rFi=20 %, rFa=30 %"},
        {{28, 8, 30, 30}, "Aktuelle Werte :  Ti=28.0 °C, Ta=8.0 °C, rFi=30 %, rFa=30 %"},
        {{28, 8, 30, 40}, "Aktuelle Werte :  Ti=28.0 °C, Ta=8.0 °C, rFi=30 %, rFa=40 %"},
    };
    for (const auto& s : steps) {
        Tick();
        EXPECT_EQ(Status(0), "Simulation");
        EXPECT_EQ(Status(1), s.log);
        EXPECT_EQ(Climate(), s.climate);
    }
    // Every step repainted the page for its climate.
    EXPECT_EQ(m_view->GetGeometry().insideTemp, 28.0);

    // Condensate: the view presses "Wasser" and the ticks stop stepping.
    ASSERT_TRUE(TickToPause());
    EXPECT_FALSE(Run().IsAdvancing());
    EXPECT_EQ(Status(0), "Simulation wartet...");
    const std::string report = Status(1);
    EXPECT_EQ(report, "Tau: 1440 h, Ti=28 °C, Ta=8 °C, rFi=40 %, rFa=90 % : Ausfall=0.60 kg/m² "
                      "- Verdunstungung : 2160 h, T=20, rF=70 %, 4.37 kg/m²");
    EXPECT_GT(tkvtest::Document()->GetResults().graphical.condensate, 0.0);
    const SimClimate paused = Climate();
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(Climate(), paused);
    EXPECT_EQ(Status(1), report);
    EXPECT_EQ(State(), TRunControl::State::Waiting);

    // Releasing "Wasser" continues; the same inside temperature reports no more.
    ClickTool(ID_TOOL_WATER);
    EXPECT_TRUE(Run().IsAdvancing());
    EXPECT_EQ(Status(0), "Simulation läuft...");
    Tick();
    EXPECT_FALSE(Climate() == paused);
    EXPECT_EQ(Status(0), "Simulation");
    EXPECT_EQ(Status(1).rfind("Aktuelle Werte :  Ti=", 0), 0u) << Status(1);

    // "Wasser" pressed by the user pauses without condensate too.
    ClickTool(ID_TOOL_WATER);
    EXPECT_EQ(Status(0), "Simulation wartet...");
    const SimClimate held = Climate();
    Tick();
    EXPECT_EQ(Climate(), held);
    ClickTool(ID_TOOL_WATER);
    Tick();
    EXPECT_FALSE(Climate() == held);
}

TEST_F(RunControl, StopEndsTheRunAndRestoresTheComponent)
{
    // Paused on condensate (the report is spent), and right after the start
    // (a report is still due: the restored climate condenses and is reported
    // once more, which must not leave "Wasser" pressed).
    for (bool pauseFirst : {true, false}) {
        SCOPED_TRACE(pauseFirst ? "stop while paused" : "stop while running");
        ClickTool(ID_TOOL_SIMULATION);
        Tick();
        if (pauseFirst)
            ASSERT_TRUE(TickToPause());
        else
            Tick();
        ClickTool(ID_TOOL_SIMULATION); // off: the stop request
        EXPECT_EQ(State(), TRunControl::State::Finishing);
        EXPECT_TRUE(Menu(ID_SIM_START));
        EXPECT_FALSE(Menu(ID_SIM_END));
        EXPECT_TRUE(Run().IsAdvancing());
        EXPECT_TRUE(m_frame->GetTimer()->IsRunning());

        Tick();
        EXPECT_FALSE(m_frame->GetTimer()->IsRunning());
        ExpectRestored();
        EXPECT_FALSE(WaterPressed());
        EXPECT_FALSE(WaterEnabled());
        EXPECT_FALSE(Run().IsAdvancing());
        EXPECT_EQ(Status(0), "Simulation beendet");
        EXPECT_EQ(Status(1), "Aktuelle Werte :  Ti=20.0 °C, Ta=-10.0 °C, rFi=50 %, rFa=80 %");
    }

    // The menu ends a run the same way.
    Command(ID_SIM_START);
    EXPECT_FALSE(Menu(ID_SIM_START));
    Tick();
    Tick();
    Command(ID_SIM_END);
    Tick();
    ExpectRestored();
    EXPECT_FALSE(m_frame->GetTimer()->IsRunning());
}

TEST_F(RunControl, SweepThatEndsByItself)
{
    // Ti 12 -> 10, Ta 10 -> 8, rFi 70 -> 80, rFa 80 -> 90: a few dozen steps.
    simtest::SetParams({"12", "10", "70", "80", "2", "10", "10", "8", "80", "90"});
    Command(ID_SIM_START);
    int ticks = 0;
    for (; ticks < 500 && m_frame->GetTimer()->IsRunning(); ++ticks) {
        Tick();
        if (WaterPressed())
            ClickTool(ID_TOOL_WATER);
    }
    ASSERT_FALSE(m_frame->GetTimer()->IsRunning()) << "after " << ticks << " ticks";
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(State(), TRunControl::State::Idle);
    EXPECT_TRUE(Menu(ID_SIM_START));
    EXPECT_FALSE(Menu(ID_SIM_END));
    EXPECT_FALSE(WaterEnabled());
    EXPECT_FALSE(WaterPressed());
    EXPECT_FALSE(Run().IsAdvancing());
    EXPECT_EQ(Status(0), "Simulation beendet");
    ExpectRestored();

    // A start request restarts a running sweep; with Ti at its limit the
    // first step ends it, back to the climate before the first start.
    simtest::SetParams({"10", "10", "70", "80", "2", "10", "10", "8", "80", "90"});
    Command(ID_SIM_START);
    Tick();
    EXPECT_TRUE(m_frame->GetTimer()->IsRunning());
    Tick();
    EXPECT_FALSE(m_frame->GetTimer()->IsRunning());
    ExpectRestored();
}

// Fields a run cannot use (a run with a step of 0 never ends, a climate
// beyond the limits gives nonsense) are refused when the run starts, from
// the menu and from the tool, naming the field, which gets the focus.
TEST_F(RunControl, FieldsARunCannotUseAreRefusedAtTheStart)
{
    const struct
    {
        int field;
        const char* text;
        const char* name;
        const char* problem;
    } cases[] = {
        {4, "0", "Schritt dT", "0 ist nicht zulässig."},
        {5, "-10", "Schritt dF", "-10 ist nicht zulässig."},
        {0, "10.9", "Simulationswert Ti", "\"10.9\" ist keine ganze Zahl."},
        {6, "", "Grenzwert Ti", "keine Eingabe."},
        {1, "abc", "Simulationswert Ta", "\"abc\" ist keine ganze Zahl."},
        {7, "-61", "Grenzwert Ta", "-61 ist nicht zulässig."},
        {0, "3000", "Simulationswert Ti", "3000 ist nicht zulässig."},
        {2, "0", "Simulationswert rFi", "0 ist nicht zulässig."},
        {9, "101", "Grenzwert rFa", "101 ist nicht zulässig."},
    };
    for (bool fromTool : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " = \"" + c.text + "\"" +
                         (fromTool ? " (tool)" : " (menu)"));
            simtest::SetDefaultParams();
            wxTextCtrl* field = simtest::ParamFields()[static_cast<size_t>(c.field)];
            field->ChangeValue(c.text);
            wxString caption, message;
            wxTEST_DIALOG(fromTool ? ClickTool(ID_TOOL_SIMULATION) : Command(ID_SIM_START),
                          apptest::TExpectMessage(wxID_OK, &caption, &message));
            EXPECT_EQ(caption, "Simulation");
            const std::string text = message.utf8_string();
            EXPECT_NE(text.find(std::string(c.name) + ": " + c.problem), std::string::npos)
                << text;
            EXPECT_NE(text.find("Zulässig: "), std::string::npos) << text;
            EXPECT_EQ(wxWindow::FindFocus(), field);
            EXPECT_EQ(State(), TRunControl::State::Idle);
            EXPECT_FALSE(m_frame->GetTimer()->IsRunning());
            EXPECT_FALSE(simtest::ToolBar()->GetToolState(ID_TOOL_SIMULATION));
            EXPECT_TRUE(Menu(ID_LAYERS));
            EXPECT_EQ(field->GetValue(), c.text) << "the entry is kept";
        }
    }
    ExpectRestored();
}

// While a run changes the climate, nothing else may change the component:
// the run's restore would overwrite it.
TEST_F(RunControl, EditingIsUnavailableWhileARunIsUnderWay)
{
    // Something to undo, so that only the run can disable it.
    tkvtest::Document()->SetProofSettings([&] {
        TProofSettings s = m_c->GetProofSettings();
        s.darkRoof = !s.darkRoof;
        s.roof = 1;
        return s;
    }());
    m_before = Snapshot();
    auto undoEnabled = [&] {
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        tkvtest::Pump();
        return m_frame->GetMenuBar()->IsEnabled(wxID_UNDO);
    };
    ASSERT_TRUE(undoEnabled());

    Command(ID_SIM_START);
    for (int id : {ID_LAYERS, ID_CLIMATE, ID_PROOF})
        EXPECT_FALSE(Menu(id)) << id;
    EXPECT_FALSE(undoEnabled());
    Tick();
    ASSERT_TRUE(TickToPause());
    for (int id : {ID_LAYERS, ID_CLIMATE, ID_PROOF})
        EXPECT_FALSE(Menu(id)) << id;
    EXPECT_FALSE(undoEnabled());
    // A command that still arrives (an accelerator) changes nothing.
    Command(wxID_UNDO);
    EXPECT_TRUE(m_c->GetProofSettings().roof == 1);

    Command(ID_SIM_END);
    Tick();
    EXPECT_EQ(State(), TRunControl::State::Idle);
    EXPECT_EQ(Status(0), "Simulation beendet");
    for (int id : {ID_LAYERS, ID_CLIMATE, ID_PROOF})
        EXPECT_TRUE(Menu(id)) << id;
    EXPECT_TRUE(undoEnabled());
    ExpectRestored();
}

TEST_F(RunControl, HeldMouseButtonFreezesTheRun)
{
    ClickTool(ID_TOOL_SIMULATION);
    Tick();
    Tick();
    const SimClimate before = Climate();
    const wxPoint somewhere = simtest::PageToWindow(300, 200);

    const int mouseY = m_view->GetMouseY();
    simtest::SendMouse(wxEVT_LEFT_DOWN, somewhere);
    EXPECT_TRUE(m_frame->GetCanvas()->IsRunHeld());
    EXPECT_TRUE(Run().IsMouseHeld());
    for (int i = 0; i < 3; ++i) {
        Tick();
        simtest::SendMouse(wxEVT_MOTION, somewhere);
    }
    EXPECT_EQ(Climate(), before);
    EXPECT_EQ(Status(1), "") << "a skipped step writes no line";
    EXPECT_TRUE(Run().IsRunActive());

    simtest::SendMouse(wxEVT_LEFT_UP, somewhere);
    EXPECT_FALSE(m_frame->GetCanvas()->IsRunHeld());
    EXPECT_FALSE(Run().IsMouseHeld());
    EXPECT_EQ(m_view->GetMouseY(), mouseY) << "an advancing run gets no position";
    Tick();
    EXPECT_FALSE(Climate() == before);
    EXPECT_EQ(Status(1).rfind("Aktuelle Werte :", 0), 0u);
}

namespace {

// Counts the run's steps by their recalculations and sends a second tick
// from inside the first, as a nested event loop would.
class TReentrantListener : public TComponentListener
{
public:
    explicit TReentrantListener(TComponentListener* doc) : document(doc) {}
    void ComponentModified() override { document->ComponentModified(); }
    void ComponentRecalculated() override
    {
        if (++steps == 1)
            Tick();
        document->ComponentRecalculated();
    }
    TComponentListener* document;
    int steps = 0;
};

} // namespace

TEST_F(RunControl, BusyGuardDropsAReentrantTick)
{
    TReentrantListener listener(m_c->GetListener());
    m_c->SetListener(&listener);

    Command(ID_SIM_START);
    EXPECT_TRUE(Run().IsAdvancing());
    Tick();
    EXPECT_EQ(listener.steps, 1) << "the nested tick was dropped";
    EXPECT_EQ(State(), TRunControl::State::Running);
    Tick();
    EXPECT_EQ(listener.steps, 2) << "the guard was released";
    EXPECT_EQ(Status(1).rfind("Aktuelle Werte :", 0), 0u) << Status(1);

    Command(ID_SIM_END);
    Tick();
    EXPECT_EQ(listener.steps, 4) << "the finish restores and calculates twice";
    EXPECT_FALSE(m_frame->GetTimer()->IsRunning());

    m_c->SetListener(listener.document);
}

TEST_F(RunControl, RealTimerDrivesTheRun)
{
    simtest::ClickTool(ID_TOOL_SIMULATION);
    // Ten ticks a second: within two seconds the run has started and stepped.
    const wxLongLong until = wxGetLocalTimeMillis() + 2000;
    while (wxGetLocalTimeMillis() < until && Status(0) != "Simulation")
        tkvtest::Pump(1);
    EXPECT_EQ(Status(0), "Simulation");
    EXPECT_EQ(Status(1).rfind("Aktuelle Werte :", 0), 0u) << Status(1);
    simtest::ClickTool(ID_TOOL_SIMULATION);
    const wxLongLong stopBy = wxGetLocalTimeMillis() + 2000;
    while (wxGetLocalTimeMillis() < stopBy && m_frame->GetTimer()->IsRunning())
        tkvtest::Pump(1);
    EXPECT_FALSE(m_frame->GetTimer()->IsRunning());
    ExpectRestored();
}
