// SPDX-License-Identifier: GPL-3.0-or-later
// A component that lacks its climate or its layers gets a page that says so
// and names the command, instead of a blank one.
#include "model/component.h"
#include "page/missinginput.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include <gtest/gtest.h>

namespace {

std::vector<wxString> DrawnTexts(const TComponent& c)
{
    TRecordingPageCanvas canvas;
    canvas.SetCharWidth(5);
    TPageGeometry g;
    DrawPage(canvas, c, TPageSize{1280, 1024}, &g, TPageKind::Graphical);
    std::vector<wxString> texts;
    for (const TPageOp& op : canvas.GetOps())
        if (op.kind == TPageOp::Text)
            texts.push_back(op.text);
    return texts;
}

const wxString kClimate =
    wxString::FromUTF8("Umgebungsbedingungen noch nicht festgelegt: Bearbeiten → Umgebung...");
const wxString kLayers =
    wxString::FromUTF8("Noch keine Schichten eingegeben: Bearbeiten → Schichten...");

TEST(MissingInput, EachMissingInputHasItsLine)
{
    TComponent fresh;
    EXPECT_EQ(DrawnTexts(fresh), (std::vector<wxString>{kClimate, kLayers}));

    TComponent layersOnly;
    TLayerList layers;
    layers.Insert(0, TLayer(0.24, 0.68, "Ziegel", 5.0, 10.0));
    layersOnly.SetLayersOnly(layers);
    EXPECT_EQ(DrawnTexts(layersOnly), std::vector<wxString>{kClimate});

    TComponent climateOnly;
    climateOnly.ApplyClimate(false, TClimate{{20.0, 50.0}, {-10.0, 80.0}}, 0);
    EXPECT_EQ(DrawnTexts(climateOnly), std::vector<wxString>{kLayers});

    // Complete: the page itself, no such line.
    climateOnly.SetLayersOnly(layers);
    EXPECT_TRUE(MissingInputLines(climateOnly).empty());
    for (const wxString& text : DrawnTexts(climateOnly))
        EXPECT_NE(text, kClimate);
}

} // namespace
