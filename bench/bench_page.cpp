// tkv-bench-page: one full repaint of the page, as the canvas does it on
// every change and every simulation step. Needs an X display (xvfb-run).
#include "document/componentfile.h"
#include "model/component.h"
#include "view/pagecanvas.h"
#include "view/pagelayout.h"
#include "view/pagepainter.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const wxSize kScreen(1920, 1080);

// The four-layer wall that condenses in one plane.
std::unique_ptr<TComponent> FourLayerWall()
{
    std::ifstream in(TKV_SOURCE_DIR "/examples/aussenwand-tauwasser.tkv", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto c = std::make_unique<TComponent>(0, 0, 0, 0, 0, 0);
    ReadComponentFile(bytes, *c);
    return c;
}

// Layout, text measuring and every drawing call on an offscreen bitmap of
// the page's size.
void BM_RepaintFourLayerPage(benchmark::State& state)
{
    auto c = FourLayerWall();
    TPageGeometry g;
    {
        TRecordingPageCanvas probe;
        DrawPage(probe, *c, kScreen, &g);
    }
    const wxSize extent = PageExtent(g);
    wxBitmap bitmap(extent.x + 200, extent.y, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        DrawPage(dc, *c, kScreen, &g);
        benchmark::DoNotOptimize(g.extentRight);
    }
    state.counters["layers"] = g.arrayLayers;
}
BENCHMARK(BM_RepaintFourLayerPage)->Unit(benchmark::kMillisecond);

// The layout alone: what the hover and the scroll area could redo cheaply.
void BM_LayoutFourLayerPage(benchmark::State& state)
{
    auto c = FourLayerWall();
    TPageGeometry g;
    for (auto _ : state) {
        LayoutPage(*c, kScreen.x, kScreen.y, &g);
        benchmark::DoNotOptimize(g.satCurveY.data());
    }
}
BENCHMARK(BM_LayoutFourLayerPage)->Unit(benchmark::kMicrosecond);

} // namespace
