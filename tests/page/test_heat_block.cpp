// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-protection block on the page: below the proof, the verdict in
// colour; a component with a second material says "Gefach", labels both
// U-values and hatches the layer.
#include "model/component.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include "pagetestutil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using pagetest::L;
using pagetest::Make;

struct Drawn
{
    TPageGeometry g;
    std::vector<TPageOp> ops;

    const TPageOp* TextStarting(const char* prefix) const
    {
        for (const TPageOp& op : ops)
            if (op.kind == TPageOp::Text && op.text.StartsWith(wxString::FromUTF8(prefix)))
                return &op;
        return nullptr;
    }
};

Drawn Draw(const TComponent& c)
{
    TRecordingPageCanvas canvas;
    canvas.SetCharWidth(5);
    Drawn d;
    DrawPage(canvas, c, TPageSize{1280, 1024}, &d.g);
    d.ops = canvas.GetOps();
    return d;
}

std::unique_ptr<TComponent> StudWall(double woolLambda)
{
    auto c = Make({{0.0125, 0.25, 8, "Gipskarton"},
                   {0.16, woolLambda, 1, "Mineralwolle"},
                   {0.06, 0.045, 5, "Holzfaser"}},
                  "20", "-5");
    TComponentData d = c->GetData();
    d.layers.GetAt(1)->SetBridge({wxString::FromUTF8("Holzständer"), 0.13, 0.096, "", 0, 0});
    c->SetData(d);
    return c;
}

TEST(HeatBlock, StandsBelowTheProofWithItsVerdict)
{
    const std::unique_ptr<TComponent> c = StudWall(0.035);
    const Drawn d = Draw(*c);
    ASSERT_TRUE(d.g.proofDrawn);
    ASSERT_TRUE(d.g.heatDrawn);
    EXPECT_GT(d.g.heatTop, d.g.proofBottom);
    const TPageOp* title = d.TextStarting("Wärmeschutz");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y1, d.g.heatTop - 7);
    const TPageOp* u = d.TextStarting("U nach DIN EN ISO 6946: 0.187 W/(m²K)");
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->font.bold);
    EXPECT_TRUE(d.TextStarting("R'T = "));
    EXPECT_TRUE(d.TextStarting("✓ GEG Anlage 7, Zeile 1a"));
    const TPageOp* verdict = d.TextStarting("Wärmeschutz erfüllt");
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->font.green, 128);
    EXPECT_LT(verdict->y1, d.g.heatBottom);
    EXPECT_GE(PageExtent(d.g).height, d.g.heatBottom);

    // Poor insulation: U above 0.24 fails, in red.
    const Drawn poor = Draw(*StudWall(0.08));
    const TPageOp* fail = poor.TextStarting("Wärmeschutz nicht erfüllt");
    ASSERT_TRUE(fail);
    EXPECT_EQ(fail->font.red, 200);
    EXPECT_TRUE(poor.TextStarting("✗ GEG Anlage 7, Zeile 1a"));
}

TEST(HeatBlock, PanelSectionIsNamedAndHatched)
{
    const std::unique_ptr<TComponent> c = StudWall(0.035);
    const Drawn d = Draw(*c);
    EXPECT_TRUE(d.TextStarting("U (grafisches Verfahren):"));
    EXPECT_TRUE(d.TextStarting("Temperaturen an den Schichtgrenzen im Gefach"));
    EXPECT_TRUE(d.TextStarting("Gerechnet durch das Gefach"));
    EXPECT_FALSE(d.TextStarting("U-Wert:"));
    // Hatch lines lie inside layer 2 of the temperature diagram only.
    TPagePen hatch;
    hatch.red = hatch.green = hatch.blue = 160;
    int lines = 0;
    for (const TPageOp& op : d.ops) {
        if (op.kind != TPageOp::Line || !(op.pen == hatch))
            continue;
        ++lines;
        EXPECT_GE(std::min(op.x1, op.x2), static_cast<int>(d.g.boundaryX[1]));
        EXPECT_LE(std::max(op.x1, op.x2), static_cast<int>(d.g.boundaryX[2]) + 1);
        EXPECT_GE(std::min(op.y1, op.y2), d.g.tempTop);
        EXPECT_LE(std::max(op.y1, op.y2), d.g.tempBottom);
    }
    EXPECT_GT(lines, 10);

    // A homogeneous component keeps its page as it was: its labels, no
    // hatching and no block until a requirement is picked for it.
    const std::unique_ptr<TComponent> plain =
        Make({{0.0125, 0.25, 8}, {0.16, 0.035, 1}, {0.06, 0.045, 5}}, "20", "-5");
    Drawn p = Draw(*plain);
    EXPECT_TRUE(p.TextStarting("U-Wert:"));
    EXPECT_FALSE(p.TextStarting("U (grafisches Verfahren)"));
    EXPECT_FALSE(p.TextStarting("Gerechnet durch das Gefach"));
    EXPECT_FALSE(p.g.heatDrawn);
    EXPECT_FALSE(p.TextStarting("Wärmeschutz"));
    for (const TPageOp& op : p.ops)
        EXPECT_FALSE(op.kind == TPageOp::Line && op.pen == hatch);
    plain->SetHeatSettings({true, TRequirementCategory::OuterWall});
    p = Draw(*plain);
    EXPECT_TRUE(p.g.heatDrawn);
    EXPECT_TRUE(p.TextStarting("U nach DIN EN ISO 6946: 0.163"));
    EXPECT_TRUE(p.TextStarting("U-Wert:"));
}

} // namespace
