// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/graphical.h"
#include "model/component.h"
#include "page/pagelayout.h"

#include "pagetestutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using pagetest::L;
using pagetest::Make;

// The four-layer wall that condenses in one plane.
std::unique_ptr<TComponent> CondensingWall(const char* ti = "20", const char* ta = "-10")
{
    return Make({{0.015, 0.7, 10}, {0.10, 0.04, 1}, {0.24, 0.81, 10}, {0.02, 0.87, 35}}, ti, ta);
}

TPageGeometry Layout(const TComponent& c, int w, int h)
{
    TPageGeometry g;
    EXPECT_TRUE(LayoutPage(c, ComputeGraphical(c), w, h, &g));
    return g;
}

} // namespace

TEST(PageLayout, GeometryFollowsTheScreenSize)
{
    struct Case
    {
        int w, h;
        int left, right, margin, tempTop, tempBottom, vapTop, vapBottom;
    };
    const Case cases[] = {
        {1024, 768, 153, 512, 102, 53, 230, 310, 487},
        {1280, 1024, 192, 640, 128, 71, 307, 387, 623},
        {1920, 1080, 288, 960, 192, 75, 324, 404, 653},
    };
    auto c = Make({{0.24, 0.56, 10}}, "20", "-10");
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        const TPageGeometry g = Layout(*c, k.w, k.h);
        EXPECT_EQ(g.left, k.left);
        EXPECT_EQ(g.right, k.right);
        EXPECT_EQ(g.margin, k.margin);
        EXPECT_EQ(g.tempTop, k.tempTop);
        EXPECT_EQ(g.tempBottom, k.tempBottom);
        EXPECT_EQ(g.vapTop, k.vapTop);
        EXPECT_EQ(g.vapBottom, k.vapBottom);
        EXPECT_EQ(g.outerLeft, k.left - k.margin);
        EXPECT_EQ(g.outerRight, k.right + k.margin);
        EXPECT_TRUE(g.drawn);
        EXPECT_TRUE(g.curvesDrawn);
    }
}

TEST(PageLayout, LayersShareTheWidthByThickness)
{
    const TPageGeometry one = Layout(*Make({{0.24, 0.56, 10}}, "20", "-10"), 1280, 1024);
    ASSERT_EQ(one.boundaryX.size(), 2u);
    EXPECT_DOUBLE_EQ(one.boundaryX[0], 192);
    EXPECT_DOUBLE_EQ(one.boundaryX[1], 640);

    const TPageGeometry two =
        Layout(*Make({{0.1, 0.5, 10}, {0.1, 0.04, 1}}, "20", "-10"), 1280, 1024);
    ASSERT_EQ(two.boundaryX.size(), 3u);
    EXPECT_DOUBLE_EQ(two.boundaryX[1], (192 + 640) / 2.0);
    EXPECT_DOUBLE_EQ(two.boundaryX[2], 640);

    const TPageGeometry uneven =
        Layout(*Make({{0.05, 0.5, 10}, {0.15, 0.04, 1}}, "20", "-10"), 1024, 768);
    EXPECT_DOUBLE_EQ(uneven.boundaryX[1], 153 + (512 - 153) / 4.0);

    EXPECT_EQ(two.layerInfo[0], wxString::FromUTF8("d = 0.1 m, λ = 0.5 W/(m·K), µ max = 10"));
    EXPECT_EQ(Layout(*Make({{0.24, 0.99, 10}}, "20", "-10"), 1024, 768).layerInfo[0],
              wxString::FromUTF8("d = 0.24 m, λ = 0.99 W/(m·K), µ max = 10"));
}

TEST(PageLayout, WarmerSideIsOnTop)
{
    // Ti = 20, Ta = -10 on 1024 x 768: 177 units for 30 K, 0 degrees at 171.
    auto winter = Make({{0.24, 0.56, 10}}, "20", "-10");
    const TPageGeometry g = Layout(*winter, 1024, 768);
    EXPECT_DOUBLE_EQ(g.tempScale, 5.9);
    EXPECT_DOUBLE_EQ(g.insideY, 53);
    EXPECT_DOUBLE_EQ(g.outsideY, 230);
    EXPECT_NEAR(g.zeroY, 171.0, 1e-9);
    EXPECT_TRUE(g.zeroLineDrawn);
    EXPECT_NEAR(PageTempY(g, -10), 230, 1e-9);
    const TGraphicalResult r = ComputeGraphical(*winter);
    for (int i = 0; i <= 1; ++i)
        EXPECT_NEAR(g.tempY[i], PageTempY(g, r.boundaryTemps[i]), 1e-9);
    EXPECT_NEAR(g.dewY, PageTempY(g, r.dewPoint), 1e-9);

    // Summer: Ta on the top line, Ti on the bottom line, 0 degrees between.
    auto summer = Make({{0.24, 0.56, 10}}, "-5", "25");
    const TPageGeometry s = Layout(*summer, 1024, 768);
    EXPECT_DOUBLE_EQ(s.insideY, 230);
    EXPECT_DOUBLE_EQ(s.outsideY, 53);
    EXPECT_NEAR(PageTempY(s, 25), 53, 1e-9);
    EXPECT_NEAR(s.zeroY, 230 - 5 * 177.0 / 30, 1e-9);
    EXPECT_TRUE(s.zeroLineDrawn);
    EXPECT_LT(s.tempY[1], s.tempY[0]); // rising to the outside goes up

    // Mild winter: 0 degrees lies below the diagram, no line.
    const TPageGeometry mild = Layout(*Make({{0.24, 0.56, 10}}, "20", "5"), 1024, 768);
    EXPECT_GT(mild.zeroY, mild.tempBottom);
    EXPECT_FALSE(mild.zeroLineDrawn);
}

TEST(PageLayout, DewPointLineIsRedWhenTheSurfaceIsAtOrBelowIt)
{
    // rFi 100 puts the dew point on the inner surface temperature.
    const TPageGeometry wet = Layout(*Make({{0.24, 0.56, 10}}, "20", "-10", "100"), 1280, 1024);
    EXPECT_TRUE(wet.dewLineDrawn);
    EXPECT_TRUE(wet.dewLineRed);
    const TPageGeometry dry = Layout(*Make({{0.24, 0.56, 10}}, "20", "-10", "50"), 1280, 1024);
    EXPECT_TRUE(dry.dewLineDrawn);
    EXPECT_FALSE(dry.dewLineRed);
}

TEST(PageLayout, ZeroDegreeMarkerSitsInTheFirstLayerReachingZero)
{
    // One layer 0.2 m on a 285 wide screen is 100 units wide (42 to 142);
    // type 3 (Rse 0) and R = 0.87 give U = 1, so theta0 = 0.87 Ti - 1.3 and
    // theta1 = Ta. The crossing lies 36.3 and 45.3 units into the layer.
    struct Case
    {
        const char* ti;
        double depth;
        const char* text;
    };
    const Case cases[] = {{"8.0444", 0.072, "0.07"}, {"11.0132", 0.090, "0.09"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ti);
        auto c = Make({{0.2, 0.2 / 0.87, 10}}, k.ti, "-10", "50", "80", 3);
        const TPageGeometry g = Layout(*c, 285, 1024);
        ASSERT_DOUBLE_EQ(g.boundaryX[1] - g.boundaryX[0], 100);
        ASSERT_TRUE(g.zeroMarkerDrawn);
        EXPECT_EQ(g.zeroMarkerLayer, 0);
        EXPECT_NEAR(g.zeroMarkerDepth, k.depth, 1e-12);
        EXPECT_NEAR(PageTempY(g, 0.0), g.zeroY, 1e-9);
    }

    // Four layers: boundaries 3, 4 and 5 are below 0; the marker is in the
    // layer in front of boundary 3, where the curve crosses zeroY.
    auto wall = CondensingWall();
    const TPageGeometry g = Layout(*wall, 1280, 1024);
    ASSERT_TRUE(g.zeroMarkerDrawn);
    EXPECT_EQ(g.zeroMarkerLayer, 1);
    EXPECT_GT(g.zeroMarkerX, g.boundaryX[1]);
    EXPECT_LT(g.zeroMarkerX, g.boundaryX[2]);
    const double t = (g.zeroMarkerX - g.boundaryX[1]) / (g.boundaryX[2] - g.boundaryX[1]);
    EXPECT_NEAR(g.tempY[1] + t * (g.tempY[2] - g.tempY[1]), g.zeroY, 1e-6);
    EXPECT_NEAR(g.zeroMarkerDepth, 0.074, 1e-12);

    // Nothing at or below 0: no marker.
    EXPECT_FALSE(Layout(*Make({{0.24, 0.56, 10}}, "20", "5"), 1280, 1024).zeroMarkerDrawn);

    // theta0 <= 0, theta1 > 0 (a layer of negative resistance), theta2 <= 0:
    // the search starts at boundary 1, so the marker is in layer 1.
    auto odd = Make({{0.11, -1.0, 10}, {0.3, 1.0, 10}}, "1", "-10", "50", "80", 3);
    const std::vector<double> theta = ComputeGraphical(*odd).boundaryTemps;
    ASSERT_LE(theta[0], 0.0);
    ASSERT_GT(theta[1], 0.0);
    ASSERT_LE(theta[2], 0.0);
    const TPageGeometry o = Layout(*odd, 1280, 1024);
    ASSERT_TRUE(o.zeroMarkerDrawn);
    EXPECT_EQ(o.zeroMarkerLayer, 1);
}

TEST(PageLayout, PolylinePointsSitOnTheirSamples)
{
    TPageGeometry g;
    g.arrayLayers = 2;
    g.boundaryX = {100, 200, 400};
    const struct
    {
        int sample;
        double x;
    } cases[] = {
        {0, 100},   {50, 150},  {99, 198}, // a hundredth of layer 1 left of boundary 1
        {100, 200}, {150, 300}, {199, 400}, {200, 400},
    };
    for (const auto& k : cases)
        EXPECT_DOUBLE_EQ(PagePointX(g, k.sample, 100), k.x) << k.sample;
    EXPECT_TRUE(std::isnan(PagePointX(g, 300, 100)));
    EXPECT_TRUE(std::isnan(PagePointX(g, 0, 0)));

    // The condensing wall's point at sample 199 lies a hundredth of layer 2
    // left of boundary 2, truncated.
    auto wall = CondensingWall();
    const TPageGeometry w = Layout(*wall, 1280, 1024);
    ASSERT_EQ(w.lastPoint, 2);
    const TGraphicalResult r = ComputeGraphical(*wall);
    ASSERT_EQ(r.points[1].sample, 199);
    EXPECT_DOUBLE_EQ(w.pointX[0], w.boundaryX[0]);
    EXPECT_DOUBLE_EQ(w.pointX[1],
                     std::trunc(w.boundaryX[2] - (w.boundaryX[3] - w.boundaryX[2]) / 100));
    EXPECT_DOUBLE_EQ(w.pointX[2], std::trunc(w.boundaryX[4]));
    EXPECT_EQ(w.pointX.size(), 9u);
    EXPECT_TRUE(std::isnan(w.pointX[3]));
    for (int j = 0; j <= 2; ++j)
        EXPECT_DOUBLE_EQ(w.pointY[j], w.vapBottom - r.points[j].pressure / w.pressureScale);
}

TEST(PageLayout, SaturationCurveRunsFromAirToAirThroughTheBoundaries)
{
    auto wall = CondensingWall();
    const TPageGeometry g = Layout(*wall, 1280, 1024);
    const int n = 4, S = 100;
    const TGraphicalResult r = ComputeGraphical(*wall);
    const std::vector<double>& sat = r.sampleSatPressures;
    ASSERT_EQ(g.satCurveX.size(), static_cast<size_t>((n + 2) * S));
    // Largest pressure on the top line: Ti >= Ta puts it at sample 0.
    EXPECT_NEAR(PagePressureY(g, r.maxSatPressure), g.vapTop, 1e-9);
    EXPECT_NEAR(g.satCurveY[0], PagePressureY(g, sat[0]), 1e-9);
    EXPECT_NEAR(g.satCurveX[0], g.outerLeft + (g.boundaryX[0] - g.outerLeft) / S, 1e-9);
    EXPECT_NEAR(g.satCurveX.back(), g.outerRight, 1e-6);
    for (size_t i = 1; i < g.satCurveX.size(); ++i)
        ASSERT_GT(g.satCurveX[i], g.satCurveX[i - 1]) << i;
    ASSERT_EQ(g.satX.size(), static_cast<size_t>(n + 2));
    for (int l = 0; l <= n; ++l) {
        EXPECT_NEAR(g.satX[l], g.boundaryX[l], 1e-6) << l;
        EXPECT_DOUBLE_EQ(g.satY[l], PagePressureY(g, sat[S * (l + 1) - 1])) << l;
    }
}

TEST(PageLayout, TableRowsGrowWithLayersAndPoints)
{
    TPageGeometry g;
    g.arrayLayers = 1;
    g.lastPoint = 1;
    EXPECT_DOUBLE_EQ(PageTableRows(g), 60);
    g.arrayLayers = 4;
    g.lastPoint = 2;
    EXPECT_DOUBLE_EQ(PageTableRows(g), 140);
}

TEST(PageLayout, NothingToDrawWithoutClimateLayersOrResults)
{
    TPageGeometry g;
    g.drawn = true;

    TComponent fresh;
    EXPECT_FALSE(LayoutPage(fresh, ComputeGraphical(fresh), 1280, 1024, &g));
    EXPECT_FALSE(g.drawn);
    EXPECT_EQ(g.arrayLayers, 0);

    // Layers but no climate.
    TComponent noClimate;
    TLayerList list;
    list.Insert(0, TLayer(0.24, 0.56, "Mauerwerk", 5, 10));
    list.Insert(1, TLayer(0.1, 0.04, "Dämmung", 1, 1));
    noClimate.SetLayers(list);
    EXPECT_FALSE(LayoutPage(noClimate, ComputeGraphical(noClimate), 1280, 1024, &g));
    EXPECT_FALSE(g.drawn);
    EXPECT_FALSE(g.curvesDrawn);
    EXPECT_EQ(g.arrayLayers, 2);
    EXPECT_EQ(g.boundaryX.size(), 3u);
    EXPECT_TRUE(g.tempY.empty());

    // Climate but no layers.
    TComponent noLayers;
    noLayers.ApplyClimate(false, {{20, 50}, {-10, 80}}, 0);
    EXPECT_FALSE(LayoutPage(noLayers, ComputeGraphical(noLayers), 1280, 1024, &g));
    EXPECT_FALSE(g.drawn);
}

TEST(PageLayout, EqualTemperaturesDrawNoCurves)
{
    auto c = Make({{0.24, 0.56, 10}}, "20", "20");
    TPageGeometry g;
    g.zeroY = 123.0; // from an earlier paint
    g.dewY = 45.0;
    ASSERT_TRUE(LayoutPage(*c, ComputeGraphical(*c), 1280, 1024, &g));
    EXPECT_TRUE(g.drawn);
    EXPECT_FALSE(g.curvesDrawn);
    EXPECT_FALSE(g.zeroLineDrawn);
    EXPECT_FALSE(g.dewLineDrawn);
    EXPECT_FALSE(g.zeroMarkerDrawn);
    EXPECT_DOUBLE_EQ(g.zeroY, 123.0);
    EXPECT_DOUBLE_EQ(g.dewY, 45.0);
    EXPECT_TRUE(g.tempY.empty());
    EXPECT_TRUE(g.satX.empty());
    EXPECT_TRUE(g.pointX.empty());
    EXPECT_TRUE(g.satCurveX.empty());
    EXPECT_EQ(g.boundaryX.size(), 2u);
}

TEST(PageLayout, ZeroLambdaLeavesNaNsInsteadOfCoordinates)
{
    auto c = Make({{0.24, 0.56, 10}, {0.1, 0.0, 1}}, "20", "-10");
    TPageGeometry g;
    ASSERT_TRUE(LayoutPage(*c, ComputeGraphical(*c), 1280, 1024, &g));
    EXPECT_TRUE(std::isfinite(g.tempY[0]));
    EXPECT_TRUE(std::isnan(g.tempY[2]));
    EXPECT_TRUE(std::isnan(g.pointY[1]));
    EXPECT_FALSE(g.zeroMarkerDrawn);

    // Zero total thickness: no boundary has a place.
    auto flat = Make({{0.0, 0.5, 10}}, "20", "-10");
    ASSERT_TRUE(LayoutPage(*flat, ComputeGraphical(*flat), 1280, 1024, &g));
    EXPECT_TRUE(std::isnan(g.boundaryX[1]));
}

#include "page/pagecanvas.h"
#include "page/pagepainter.h"

TEST(PagePainter, ComponentThatCannotBeComputedShowsItsFaultsInPlaceOfTheCurves)
{
    const struct
    {
        std::vector<L> layers;
        const char* rfi;
        std::vector<const char*> lines;
    } cases[] = {
        {{{0.24, 0, 10}}, "50", {"Schicht 1: λ = 0 W/(m·K) muss größer als 0 sein"}},
        {{{0.24, 0.5, 10}, {-0.1, 0.04, 0.5}},
         "50",
         {"Schicht 2: Dicke = -0.1 m muss größer als 0 sein",
          "Schicht 2: µ min = 0.5 muss mindestens 1 sein"}},
        {{{0.24, 0.5, 10}},
         "120",
         {"Umgebung: rFi = 120 % muss größer als 0 und höchstens 100 % sein"}},
    };
    for (const auto& k : cases) {
        auto c = Make(k.layers, "20", "-10", k.rfi);
        TRecordingPageCanvas canvas;
        TPageGeometry g;
        DrawPage(canvas, *c, TPageSize{1280, 1024}, &g);
        EXPECT_TRUE(g.drawn);
        EXPECT_FALSE(g.curvesDrawn);
        std::vector<std::string> texts;
        for (const TPageOp& op : canvas.GetOps()) {
            EXPECT_NE(op.kind, TPageOp::Lines) << "a curve was drawn";
            if (op.kind == TPageOp::Text)
                texts.push_back(op.text.utf8_string());
        }
        ASSERT_GE(texts.size(), k.lines.size() + 1);
        EXPECT_EQ(texts[0], "Das Bauteil kann so nicht berechnet werden:");
        for (size_t i = 0; i < k.lines.size(); ++i)
            EXPECT_EQ(texts[i + 1], k.lines[i]);
        EXPECT_GT(PageExtent(g).width, 0);
    }
}
