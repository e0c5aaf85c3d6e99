// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the benchmarks that draw: GTK must be up, which needs an X display.
#include "guibench.h"

#include "model/componentfile.h"
#include "model/component.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

std::unique_ptr<TComponent> FourLayerWall()
{
    std::ifstream in(TKV_SOURCE_DIR "/examples/aussenwand-tauwasser.tkv", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto c = std::make_unique<TComponent>();
    ReadComponentFile(bytes, *c);
    return c;
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: needs an X display, e.g. xvfb-run\n", argv[0]);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
