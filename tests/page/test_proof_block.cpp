// SPDX-License-Identifier: GPL-3.0-or-later
// The moisture proof on the page: its block below the tables, the verdict's
// colour, the note where the graphical method disagrees, and the Glaser
// diagram over sd.
#include "calc/results.h"
#include "model/component.h"
#include "model/numtext.h"
#include "format/proofreport.h"
#include "page/pagecanvas.h"
#include "page/pagelayout.h"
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

    const TPageOp* Text(const wxString& text) const
    {
        for (const TPageOp& op : ops)
            if (op.kind == TPageOp::Text && op.text == text)
                return &op;
        return nullptr;
    }
    const TPageOp* TextStarting(const wxString& prefix) const
    {
        for (const TPageOp& op : ops)
            if (op.kind == TPageOp::Text && op.text.StartsWith(prefix))
                return &op;
        return nullptr;
    }
    int Count(TPageOp::Kind kind, const TPagePen& pen) const
    {
        int n = 0;
        for (const TPageOp& op : ops)
            n += op.kind == kind && op.pen == pen;
        return n;
    }
};

Drawn Draw(const TComponent& c, TPageKind kind = TPageKind::Graphical)
{
    TRecordingPageCanvas canvas;
    canvas.SetCharWidth(5);
    Drawn d;
    DrawPage(canvas, c, TPageSize{1280, 1024}, &d.g, kind);
    d.ops = canvas.GetOps();
    return d;
}

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Four-layer wall with one condensation plane in both methods.
std::unique_ptr<TComponent> CondensingWall()
{
    return Make({{0.015, 0.7, 10}, {0.10, 0.04, 1}, {0.24, 0.81, 10}, {0.02, 0.87, 35}}, "20",
                "-10");
}

// Flat roof under a membrane of sd 600 m: the proof finds condensate that the
// graphical construction over the geometric thickness misses.
std::unique_ptr<TComponent> MembraneRoof()
{
    return Make({{0.18, 2.3, 80}, {0.004, 0.17, 5000}, {0.14, 0.035, 50}, {0.004, 0.17, 150000}},
                "20", "-10", "50", "80", 4);
}

} // namespace

TEST(ProofBlock, StandsBelowTheLayerTableWithTheVerdictInColour)
{
    const auto c = CondensingWall();
    const TProofResult proof = ComputeProof(*c);
    ASSERT_TRUE(proof.computed);
    const Drawn d = Draw(*c);
    ASSERT_TRUE(d.g.proofDrawn);

    const TPageOp* title = d.Text("Nachweis nach DIN 4108-3:2018");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    const int layerTableBottom =
        static_cast<int>(d.g.vapBottom + PageTableRows(d.g) + 20.0 * 4 + 237);
    EXPECT_GT(d.g.proofTop, layerTableBottom);
    EXPECT_EQ(title->y1, d.g.proofTop - 7);

    // Every line of the report is drawn, in order, inside the frame.
    const std::vector<TProofLine> lines =
        ProofReportLines(proof, ComputeGraphical(*c).condensate > 0.0);
    ASSERT_FALSE(lines.empty());
    int lastY = d.g.proofTop;
    for (const TProofLine& line : lines) {
        const TPageOp* op = d.Text(line.text);
        ASSERT_NE(op, nullptr) << line.text;
        EXPECT_GT(op->y1, lastY) << line.text;
        EXPECT_LT(op->y1, d.g.proofBottom) << line.text;
        lastY = op->y1;
        if (line.kind == TProofLine::Pass) {
            EXPECT_EQ(op->font.green, 128);
            EXPECT_EQ(op->font.red, 0);
        } else if (line.kind == TProofLine::Failure) {
            EXPECT_EQ(op->font.red, 200);
            EXPECT_EQ(op->font.green, 0);
        } else {
            EXPECT_EQ(op->font.red + op->font.green + op->font.blue, 0) << line.text;
        }
    }
    EXPECT_NE(d.TextStarting(CFormat("Tauwassermasse Mc = %.3f kg/m", proof.condensate)), nullptr);
    // The proof's own verdict sentence is the coloured line.
    const TPageOp* verdict = d.Text(ProofReasonTexts(proof).back());
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(verdict->font.red == 200 || verdict->font.green == 128);
    // The page's extent holds the block.
    EXPECT_GE(PageExtent(d.g).height, d.g.proofBottom);
}

TEST(ProofBlock, EditionAndDisagreementAreSaid)
{
    auto roof = MembraneRoof();
    ASSERT_TRUE(ComputeProof(*roof).computed);
    ASSERT_GT(ComputeProof(*roof).condensate, 0.0);
    ASSERT_EQ(ComputeGraphical(*roof).condensate, 0.0)
        << "the graphical method misses the membrane";
    Drawn d = Draw(*roof);
    EXPECT_NE(d.TextStarting(U("Das grafische Verfahren zeigt kein Tauwasser")), nullptr);

    auto wall = CondensingWall();
    ASSERT_GT(ComputeGraphical(*wall).condensate, 0.0);
    ASSERT_GT(ComputeProof(*wall).condensate, 0.0);
    d = Draw(*wall);
    // Both figures on one page: one line says which decides, the next why.
    const TPageOp* both = d.TextStarting(U("Das grafische Verfahren zeigt eine andere"));
    ASSERT_NE(both, nullptr);
    EXPECT_NE(both->text.Find(U("maßgebend ist der Nachweis nach DIN 4108-3")), wxNOT_FOUND);
    const TPageOp* why = d.TextStarting(U("Das grafische Verfahren rechnet mit anderem Klima"));
    ASSERT_NE(why, nullptr);
    EXPECT_NE(why->text.Find(U("Dicke statt sd")), wxNOT_FOUND);
    EXPECT_NE(d.Text(U("Wassermengen (grafisch):")), nullptr);

    TProofSettings s;
    s.norm = TProofNorm::Din2001;
    wall->SetProofSettings(s);
    d = Draw(*wall);
    EXPECT_NE(d.Text("Nachweis nach DIN 4108-3:2001"), nullptr);
    EXPECT_EQ(d.Text("Nachweis nach DIN 4108-3:2018"), nullptr);
}

TEST(ProofBlock, GlaserDiagramOverSd)
{
    const auto c = CondensingWall();
    const TProofResult proof = ComputeProof(*c);
    const Drawn d = Draw(*c, TPageKind::Glaser);
    ASSERT_TRUE(d.g.drawn);
    EXPECT_TRUE(d.g.proofDrawn);
    // No hover regions on this page.
    EXPECT_FALSE(d.g.curvesDrawn);
    EXPECT_EQ(d.g.arrayLayers, 0);

    const TPagePen blue{0, 0, 255, 2, false}, red{255, 0, 0, 2, false},
        plane{255, 0, 255, 3, false}, grey{128, 128, 128, 1, false};
    // The saturation curve and the taut line, with every vertex of the line.
    ASSERT_GE(d.Count(TPageOp::Lines, blue), 1);
    const TPageOp* line = nullptr;
    for (const TPageOp& op : d.ops)
        if (op.kind == TPageOp::Lines && op.pen == red)
            line = &op;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points.size(), proof.vapourLine.size());
    // A boundary line per layer boundary, and a mark per plane.
    EXPECT_EQ(d.Count(TPageOp::Line, grey), static_cast<int>(proof.interfaceSd.size()));
    int planes = 0, zones = 0;
    for (const TProofPlane& p : proof.planes)
        (p.sdTo > p.sdFrom ? zones : planes) += 1;
    EXPECT_EQ(d.Count(TPageOp::Ellipse, plane), planes + 1); // and the legend's
    EXPECT_EQ(d.Count(TPageOp::Line, plane), zones);
    EXPECT_NE(d.Text(CFormat("%.2f", proof.sdTotal)), nullptr);
    EXPECT_NE(d.Text("Nachweis nach DIN 4108-3:2018"), nullptr);
}

TEST(ProofBlock, NothingWithoutLayers)
{
    TComponent empty;
    EXPECT_FALSE(ComputeProof(empty).computed);
    TRecordingPageCanvas canvas;
    TPageGeometry g;
    DrawPage(canvas, empty, TPageSize{1280, 1024}, &g, TPageKind::Glaser);
    EXPECT_FALSE(g.drawn);
    EXPECT_TRUE(canvas.GetOps().empty());
}
