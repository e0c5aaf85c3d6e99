// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the monthly method: bars per month, the 12-month table, the
// surface factors and the verdict.
#include "calc/monthly.h"
#include "format/monthlyreport.h"
#include "model/component.h"
#include "model/numtext.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include "pagetestutil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

// DIN 4108-3:2018-10, Anhang B, Beispiel 1.
std::unique_ptr<TComponent> TimberWall()
{
    return pagetest::Make({{0.019, 0.127, 50, "Spanplatte V20"},
                           {0.0002, 0.2, 10000, "Dampfbremse"},
                           {0.16, 0.040, 1, "Mineralwolle"},
                           {0.019, 0.127, 100, "Spanplatte V100"}},
                          "20", "-5");
}

std::vector<TPageOp> Draw(const TComponent& c, TPageGeometry* g)
{
    TRecordingPageCanvas canvas;
    canvas.SetCharWidth(5);
    DrawPage(canvas, c, TPageSize{1280, 1024}, g, TPageKind::Monthly);
    return canvas.GetOps();
}

bool HasText(const std::vector<TPageOp>& ops, const wxString& text)
{
    for (const TPageOp& op : ops)
        if (op.kind == TPageOp::Text && op.text == text)
            return true;
    return false;
}

// Bars are lines of the bar's width: grey for the total, blue for the
// critical boundary.
int Bars(const std::vector<TPageOp>& ops, unsigned char red, unsigned char blue)
{
    int n = 0;
    for (const TPageOp& op : ops)
        n += op.kind == TPageOp::Line && op.pen.red == red && op.pen.blue == blue &&
             op.pen.width > 10;
    return n;
}

} // namespace

TEST(MonthlyPage, BarsTableAndVerdict)
{
    const auto c = TimberWall();
    const TMonthlyResult r = ComputeComponentMonthly(c->GetData());
    TPageGeometry g;
    const std::vector<TPageOp> ops = Draw(*c, &g);
    ASSERT_TRUE(g.drawn);
    EXPECT_TRUE(HasText(ops, "Monatsverfahren nach DIN EN ISO 13788:2012"));
    EXPECT_TRUE(HasText(ops, wxString::FromUTF8("Monatsverfahren erfüllt")));
    int wet = 0;
    for (const TMonthlyRow& m : r.months) {
        EXPECT_TRUE(HasText(ops, CFormat("%.3f", m.accumulated)));
        EXPECT_TRUE(HasText(ops, FRsiMinText(m.fRsiMin)));
        wet += m.accumulated > 0.0;
    }
    EXPECT_EQ(wet, 6); // November to April
    EXPECT_EQ(Bars(ops, 150, 150), wet);
    EXPECT_EQ(Bars(ops, 0, 200), wet); // one boundary: the same months
    EXPECT_TRUE(HasText(ops, wxString::FromUTF8("Beginn der Bilanz: Nov")));
    for (const wxString& reason : r.reasons)
        EXPECT_TRUE(HasText(ops, reason)) << reason;
}

// A boundary that never dries: water in every month, the start in January
// said on the page, the verdict red.
TEST(MonthlyPage, NeverDriesOut)
{
    auto c = TimberWall();
    TComponentData d = c->GetData();
    d.monthly.humidityClass = 5;
    d.monthly.climate = "Braunlage";
    d.layers.GetAt(3)->Set(0.019, 0.127, "Bitumenbahn", 5000, 5000);
    c->SetData(d);
    const TMonthlyResult r = ComputeComponentMonthly(d);
    ASSERT_TRUE(r.computed);
    ASSERT_FALSE(r.driesOut);
    TPageGeometry g;
    const std::vector<TPageOp> ops = Draw(*c, &g);
    EXPECT_EQ(Bars(ops, 150, 150), 12);
    EXPECT_TRUE(HasText(ops, wxString::FromUTF8("Monatsverfahren nicht erfüllt")));
    EXPECT_TRUE(HasText(ops, "Das Tauwasser trocknet innerhalb der 12 Monate nicht aus."));
}

TEST(MonthlyPage, ClimateThatCannotBeRead)
{
    auto c = TimberWall();
    TComponentData d = c->GetData();
    d.monthly.climate = "/nonexistent/klima.csv";
    c->SetData(d);
    TPageGeometry g;
    const std::vector<TPageOp> ops = Draw(*c, &g);
    EXPECT_TRUE(g.drawn);
    EXPECT_TRUE(HasText(ops, wxString::FromUTF8("Monatsverfahren nicht möglich")));
}
