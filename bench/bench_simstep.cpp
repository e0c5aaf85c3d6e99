// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-simstep: one step of a simulation run as the window makes it:
// the sweep applies the next climate, the component recalculates and the
// page is repainted for a 1920 x 1080 screen. Target: under 10 ms a step.
// Needs an X display: xvfb-run -a -s "-screen 0 1920x1080x24".
#include "model/component.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"
#include "view/dcpagecanvas.h"
#include "calc/simsweep.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "guibench.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const wxSize kScreen(1920, 1080);

// Stands in for the document: every recalculation repaints.
class TRepaintOnChange : public TComponentListener
{
public:
    explicit TRepaintOnChange(std::function<void()> repaint) : m_repaint(std::move(repaint)) {}
    void ComponentModified() override {}
    void ComponentRecalculated() override { m_repaint(); }

private:
    std::function<void()> m_repaint;
};

// Steps the default sweep once per iteration, starting it again when it is
// over, as the frame's timer ticks would.
void RunSteps(benchmark::State& state, TComponent& c)
{
    if (!c.IsValid() || c.GetLayers()->GetCount() != 4) {
        state.SkipWithError("examples/aussenwand-tauwasser.tkv not readable");
        return;
    }
    const TSimParams params;
    TSimSweep sweep;
    wxString log;
    sweep.Step(TSimSweep::ModeStart, c, params, false, &log, nullptr);
    long reports = 0;
    for (auto _ : state) {
        bool reported = false;
        if (!sweep.Step(TSimSweep::ModeStep, c, params, false, &log, &reported)) {
            sweep.Step(TSimSweep::ModeFinish, c, params, false, &log, nullptr);
            sweep.Step(TSimSweep::ModeStart, c, params, false, &log, nullptr);
        }
        reports += reported;
        benchmark::DoNotOptimize(log);
    }
    state.counters["reports"] = static_cast<double>(reports);
}

// Repaint into an offscreen bitmap of the page's size.
void BM_SimStepOffscreen(benchmark::State& state)
{
    auto c = FourLayerWall();
    TPageGeometry g;
    {
        TRecordingPageCanvas probe;
        DrawPage(probe, *c, ToPageSize(kScreen), &g);
    }
    const wxSize extent = ToWxSize(PageExtent(g));
    wxBitmap bitmap(extent.x + 200, extent.y + 200, 24);
    wxMemoryDC dc(bitmap);
    TRepaintOnChange repaint([&] { DrawPage(dc, *c, kScreen, &g); });
    c->SetListener(&repaint);
    RunSteps(state, *c);
    c->SetListener(nullptr);
}
BENCHMARK(BM_SimStepOffscreen)->Unit(benchmark::kMillisecond);

// Repaint onto a shown window. Mode 0: the window's own paint at once
// (Refresh and Update), as the view repaints after every recalculation.
// Mode 1: through a client device context only; mode 2: a client device
// context and then the window's paint, the two paints of earlier versions.
void BM_SimStepOnWindow(benchmark::State& state)
{
    const long mode = state.range(0);
    auto c = FourLayerWall();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tkv-bench-simstep", wxPoint(0, 0), kScreen);
    auto* canvas = new wxWindow(frame, wxID_ANY);
    canvas->SetBackgroundColour(*wxWHITE);
    TPageGeometry g;
    long paints = 0;
    canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(canvas);
        DrawPage(dc, *c, kScreen, &g);
        ++paints;
    });
    frame->Show();
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);

    TRepaintOnChange repaint([&] {
        if (mode != 0) {
            wxClientDC dc(canvas);
            DrawPage(dc, *c, kScreen, &g);
        }
        if (mode != 1) {
            canvas->Refresh();
            canvas->Update();
        }
    });
    c->SetListener(&repaint);
    paints = 0;
    RunSteps(state, *c);
    c->SetListener(nullptr);
    state.counters["paints_per_step"] =
        state.iterations() ? static_cast<double>(paints) / state.iterations() : 0.0;
    state.counters["window_w"] = canvas->GetClientSize().x;
    state.counters["window_h"] = canvas->GetClientSize().y;
    frame->Destroy();
    wxTheApp->Yield(true);
}
BENCHMARK(BM_SimStepOnWindow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
