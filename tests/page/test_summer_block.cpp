// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sommer" block on the page: below the proof, the same lines as the
// report, a layer without heat storage data named in red.
#include "calc/results.h"
#include "format/dynamicreport.h"
#include "model/component.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include "pagetestutil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Drawn
{
    TPageGeometry g;
    std::vector<TPageOp> ops;

    const TPageOp* Text(const wxString& text) const
    {
        for (const TPageOp& op : ops)
            if (op.kind == TPageOp::Text && op.text == text)
                return &op;
        return nullptr;
    }
};

Drawn Draw(const TComponent& c)
{
    TRecordingPageCanvas canvas;
    canvas.SetCharWidth(5);
    Drawn d;
    DrawPage(canvas, c, TPageSize{1280, 1024}, &d.g, TPageKind::Graphical);
    d.ops = canvas.GetOps();
    return d;
}

// The condensing four-layer wall, with or without density and heat capacity.
std::unique_ptr<TComponent> Wall(bool storage)
{
    auto c = pagetest::Make({{0.015, 0.7, 10}, {0.10, 0.04, 1}, {0.24, 0.81, 10}, {0.02, 0.87, 35}},
                            "20", "-10");
    if (storage) {
        TComponentData data = c->GetData();
        const double rho[] = {1200, 30, 1800, 1800};
        const double cap[] = {1000, 1030, 1000, 1000};
        for (int i = 0; i < 4; ++i) {
            data.layers.GetAt(i)->SetDensity(rho[i]);
            data.layers.GetAt(i)->SetSpecificHeat(cap[i]);
        }
        c->SetData(data);
    }
    return c;
}

TEST(SummerBlock, StandsBelowTheProofWithTheReportsLines)
{
    const auto c = Wall(true);
    const TResults r = ComputeResults(*c);
    ASSERT_TRUE(r.dynamic.computed);
    const Drawn d = Draw(*c);
    ASSERT_TRUE(d.g.proofDrawn);
    ASSERT_TRUE(d.g.summerDrawn);
    EXPECT_GT(d.g.summerTop, d.g.proofBottom);

    const TPageOp* title = d.Text("Sommer: DIN EN ISO 13786, Periode 24 h");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    int lastY = d.g.summerTop;
    const std::vector<wxString> lines = DynamicPageLines(r.dynamic);
    ASSERT_GE(lines.size(), 4u);
    for (const wxString& line : lines) {
        const TPageOp* op = d.Text(line);
        ASSERT_NE(op, nullptr) << line;
        EXPECT_GT(op->y1, lastY);
        EXPECT_LT(op->y1, d.g.summerBottom);
        EXPECT_EQ(op->font.red, 0);
        lastY = op->y1;
    }
    EXPECT_TRUE(lines[0].StartsWith("Abminderungsfaktor f = "));
    EXPECT_GE(PageExtent(d.g).height, d.g.summerBottom);
}

// A layer without its data is named once another layer has a specific heat;
// a page without any heat storage data stays as it was.
TEST(SummerBlock, MissingStorageDataIsNamedInRed)
{
    const auto c = Wall(true);
    TComponentData data = c->GetData();
    data.layers.GetAt(2)->SetDensity(0);
    c->SetData(data);
    const Drawn d = Draw(*c);
    ASSERT_TRUE(d.g.summerDrawn);
    const TPageOp* op =
        d.Text(wxString::FromUTF8("Sommerverhalten nicht berechenbar: Schicht 3 ohne Rohdichte."));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->font.red, 200);

    const auto old = Wall(false);
    const Drawn plain = Draw(*old);
    EXPECT_TRUE(plain.g.proofDrawn);
    EXPECT_FALSE(plain.g.summerDrawn);
}

} // namespace
