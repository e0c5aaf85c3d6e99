// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-bench-page: one full repaint of the page, as the canvas does it on
// every change and every simulation step. Needs an X display (xvfb-run).
#include "calc/results.h"
#include "model/component.h"
#include "page/pagecanvas.h"
#include "page/pagelayout.h"
#include "page/pagepainter.h"
#include "view/dcpagecanvas.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "guibench.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const wxSize kScreen(1920, 1080);

// Layout, text measuring and every drawing call on an offscreen bitmap of
// the page's size; the results come from the document's cache, as in the
// window.
void BM_RepaintFourLayerPage(benchmark::State& state)
{
    auto c = FourLayerWall();
    const TResults results = ComputeResults(*c);
    TPageGeometry g;
    {
        TRecordingPageCanvas probe;
        DrawPage(probe, *c, ToPageSize(kScreen), &g);
    }
    const wxSize extent = ToWxSize(PageExtent(g));
    wxBitmap bitmap(extent.x + 200, extent.y, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        DrawPage(dc, *c, results, kScreen, &g);
        benchmark::DoNotOptimize(g.extentRight);
    }
    state.counters["layers"] = g.arrayLayers;
}
BENCHMARK(BM_RepaintFourLayerPage)->Unit(benchmark::kMillisecond);

// The layout alone: what the hover and the scroll area could redo cheaply.
void BM_LayoutFourLayerPage(benchmark::State& state)
{
    auto c = FourLayerWall();
    const TGraphicalResult result = ComputeGraphical(*c);
    TPageGeometry g;
    for (auto _ : state) {
        LayoutPage(*c, result, kScreen.x, kScreen.y, &g);
        benchmark::DoNotOptimize(g.satCurveY.data());
    }
}
BENCHMARK(BM_LayoutFourLayerPage)->Unit(benchmark::kMicrosecond);

} // namespace
