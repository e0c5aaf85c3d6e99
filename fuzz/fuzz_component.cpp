// SPDX-License-Identifier: GPL-3.0-or-later
// One input: a component file as bytes. Load, calculate, save, load again
// and compare; lay out and draw the page and ask for hover tips. Any broken
// promise aborts, so that the fuzzer (and the corpus replay) reports it.
#include "calc/results.h"
#include "model/component.h"
#include "model/componentfile.h"
#include "model/plausibility.h"
#include "page/hover.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "tkv-fuzz: %s\n", what);
    std::abort();
}

bool HasNonFiniteValue(const TComponent& c)
{
    for (double v :
         {c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(), c.GetOutsideHumidity()})
        if (!std::isfinite(v))
            return true;
    const TLayerList& layers = *c.GetLayers();
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        for (double v :
             {l->GetThickness(), l->GetLambda(), l->GetMuMin(), l->GetMuMax(), l->GetDensity()})
            if (!std::isfinite(v))
                return true;
    }
    return false;
}

void DrawAndHover(const TComponent& c, int width, int height)
{
    TRecordingPageCanvas canvas;
    TPageGeometry g;
    const TResults results = ComputeResults(c);
    DrawPage(canvas, c, results, TPageSize{width, height}, &g);
    const bool computable = CheckComponent(c).empty();
    if (!computable && g.curvesDrawn)
        Broken("curves drawn for a component that cannot be computed");
    for (int x = 0; x < width; x += width / 7 + 1)
        for (int y = 0; y < 2 * height; y += height / 5 + 1) {
            wxString tip;
            int tipWidth = 0;
            FindHoverTip(g, c, results.graphical, x, y, &tip, &tipWidth);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TComponent first;
    wxString why;
    if (!ReadComponentFile(bytes, first, &why)) {
        if (why.empty())
            Broken("refused without a reason");
        return 0;
    }
    if (first.GetLayers()->GetCount() > kMaxLayers)
        Broken("more layers than a file may hold");

    DrawAndHover(first, 1280, 1024);
    DrawAndHover(first, 64, 48);

    std::string saved;
    wxString error;
    if (!WriteComponentFile(first, &saved, &error)) {
        // The only thing a loaded component may hold that cannot be saved:
        // a number that was too large for a double.
        if (!HasNonFiniteValue(first) || error.empty())
            Broken("a loaded component could not be saved");
        return 0;
    }
    TComponent second;
    if (!ReadComponentFile(saved, second, &why))
        Broken("a saved file could not be loaded");
    std::string again;
    if (!WriteComponentFile(second, &again, &error))
        Broken("a reloaded component could not be saved");
    if (again != saved)
        Broken("load -> save -> load changed the component");
    if (second.IsValid() != first.IsValid() || second.GetType() != first.GetType() ||
        second.GetLayers()->GetCount() != first.GetLayers()->GetCount() ||
        second.GetProofSettings() != first.GetProofSettings())
        Broken("the reloaded component differs");
    for (int i = 0; i < first.GetLayers()->GetCount(); ++i)
        if (second.GetLayers()->GetAt(i)->GetMaterial() !=
            first.GetLayers()->GetAt(i)->GetMaterial())
            Broken("a material name changed");
    return 0;
}
