// SPDX-License-Identifier: GPL-3.0-or-later

#include "page/hover.h"

#include "calc/graphical.h"
#include "climatetext.h"
#include "model/component.h"
#include "model/numtext.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct LayerSpec
{
    const char* name;
    double d, lambda, mu;
};

std::unique_ptr<TComponent> Make(const std::vector<LayerSpec>& layers, const char* ta,
                                 const char* ti, const char* rfa, const char* rfi)
{
    auto c = std::make_unique<TComponent>();
    TLayerList list;
    for (const LayerSpec& l : layers)
        list.Insert(list.GetCount(), TLayer(l.d, l.lambda, wxString::FromUTF8(l.name), l.mu, l.mu));
    c->SetLayers(list);
    c->ApplyClimate(false, testclimate::FromTexts(ti, ta, rfi, rfa), 0);
    return c;
}

// Condensation with the fallback point at sample 299: positions 0, 199, 400,
// pressures 1078.53, 362.83, 215.07 Pa, 2.7136 kg/m2 condensate, 4.3822 kg/m2
// evaporation; boundaries 18.7046, 18.4911, -6.4199, -9.3724, -9.6014 degrees.
std::unique_ptr<TComponent> FourLayerWall()
{
    return Make({{"Kalkputz", 0.015, 0.7, 10},
                 {"Mineralwolle", 0.10, 0.04, 1},
                 {"Kalksandstein", 0.24, 0.81, 10},
                 {"Außenputz", 0.02, 0.87, 35}},
                "-10", "20", "80", "50");
}

// The picture of a four-layer component drawn with well separated regions:
// boundaries every 100 units, temperature markers stepping down, saturation
// and point markers in the lower diagram, both lines across the top diagram.
TPageGeometry FourLayerPicture()
{
    TPageGeometry g;
    g.left = 100;
    g.right = 500;
    g.margin = 50;
    g.outerLeft = 50;
    g.outerRight = 550;
    g.tempTop = 50;
    g.tempBottom = 250;
    g.vapTop = 330;
    g.vapBottom = 530;
    g.arrayLayers = 4;
    g.drawn = true;
    g.curvesDrawn = true;
    g.boundaryX = {100, 200, 300, 400, 500};
    g.tempY = {60, 100, 140.5, 180, 220};
    g.zeroY = 160;
    g.dewY = 75.5;
    g.satX = {100, 200, 300, 400, 500, 550};
    g.satY = {340, 380, 450, 490, 505, 520};
    g.pointX = {100, 199, 500, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    g.pointY = {400, 440, 470, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    g.lastPoint = 2;
    return g;
}

struct Tip
{
    bool hit = false;
    wxString text;
    int width = -1;
};

Tip At(const TPageGeometry& g, const TComponent& c, int x, int y)
{
    Tip t;
    t.hit = FindHoverTip(g, c, ComputeGraphical(c), x, y, &t.text, &t.width);
    return t;
}

const wxString kZero = wxString::FromUTF8("Null Grad Linie");

wxString U(const char* s)
{
    return wxString::FromUTF8(s);
}

} // namespace

TEST(HoverTip, EveryRegionAnswersWithItsTextAndWidth)
{
    auto c = FourLayerWall();
    ASSERT_EQ(ComputeGraphical(*c).LastPoint(), 2);
    const TPageGeometry g = FourLayerPicture();

    const wxString dew =
        CFormat("Die Taupunkt-Temperatur der inneren Wand liegt bei der rel. Luftfeuchte von 50 "
                "%% bei %0.2f °C. \nSinkt die Oberflächentemperatur (aktuell 18.70 °C) unter "
                "diesen Wert, tritt Oberflächentauwasser auf!",
                ComputeGraphical(*c).dewPoint);
    struct Case
    {
        int x, y;
        wxString text;
        int width;
    } cases[] = {
        {300, 160, kZero, 200},
        {300, 75, dew, 240},
        {300, 76, dew, 240},
        // Boundary l reads sample 100*(l+1), not the inside air's 2338.09 Pa.
        {100, 340, U("Wasserdampf Sättigungsdruck = 2157.06 Pa"), 200},
        {300, 450, U("Wasserdampf Sättigungsdruck = 355.11 Pa"), 200},
        {500, 505, U("Wasserdampf Sättigungsdruck = 268.84 Pa"), 200},
        {199, 452,
         U("Wasserdampf Teildruck = 362.83 Pa\n-----------------\n"
           "Wasserausfall in einem Punkt\nTauwasser    2.714 kg/m²\n"
           "Verdunstung 4.382 kg/m²"),
         200},
        {100, 60, U("Temperatur = 18.70 °C"), 200},
        {300, 140, U("Temperatur = -6.42 °C"), 200},
        {500, 220, U("Temperatur = -9.60 °C"), 200},
        {150, 60, U("Kalkputz\nDicke = 0.015 m"), 300},
        {250, 55, U("Mineralwolle\nDicke = 0.100 m"), 300},
        {450, 65, U("Außenputz\nDicke = 0.020 m"), 300},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "at " << k.x << "," << k.y);
        const Tip t = At(g, *c, k.x, k.y);
        ASSERT_TRUE(t.hit);
        EXPECT_EQ(t.text, k.text);
        EXPECT_EQ(t.width, k.width);
    }
}

TEST(HoverTip, BoundsAreStrict)
{
    auto c = FourLayerWall();
    const TPageGeometry g = FourLayerPicture();
    const wxString temp1 = U("Temperatur = 18.49 °C");                   // marker (200, 100)
    const wxString temp2 = U("Temperatur = -6.42 °C");                   // marker (300, 140.5)
    const wxString box0 = U("Kalkputz\nDicke = 0.015 m");                // box centre 150, top 50
    const wxString sat1 = U("Wasserdampf Sättigungsdruck = 2128.43 Pa"); // (200, 380)
    const wxString dew = U("Die Taupunkt");                              // line at 75.5
    struct Case
    {
        int x, y;
        wxString prefix; // empty: no region
    } cases[] = {
        // Temperature marker: 9 units either side of the centre are outside.
        {208, 100, temp1},
        {209, 100, ""},
        {192, 100, temp1},
        {191, 100, ""},
        {200, 92, temp1},
        {200, 91, ""},
        {200, 108, temp1},
        {200, 109, ""},
        // A centre between two rows: 131.5 < y < 149.5.
        {300, 132, temp2},
        {300, 131, ""},
        {300, 149, temp2},
        {300, 150, ""},
        // Saturation marker.
        {208, 380, sat1},
        {209, 380, ""},
        {200, 371, ""},
        {200, 389, ""},
        // Layer box: 142 < x < 158 and 52 < y < 68.
        {143, 53, box0},
        {157, 67, box0},
        {142, 60, ""},
        {158, 60, ""},
        {150, 52, ""},
        {150, 68, ""},
        // Lines: strictly between left and right, within one unit of their y.
        {101, 160, kZero},
        {499, 160, kZero},
        {100, 160, ""},
        {500, 160, ""},
        {300, 159, ""},
        {300, 161, ""},
        {300, 75, dew},
        {300, 76, dew},
        {300, 74, ""},
        {300, 77, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "at " << k.x << "," << k.y);
        const Tip t = At(g, *c, k.x, k.y);
        if (k.prefix.empty()) {
            EXPECT_FALSE(t.hit) << t.text;
        } else {
            ASSERT_TRUE(t.hit);
            EXPECT_TRUE(t.text.StartsWith(k.prefix)) << t.text;
        }
    }
}

TEST(HoverTip, PointMarkerAnswersBelowItsPoint)
{
    auto c = FourLayerWall();
    const TPageGeometry g = FourLayerPicture(); // point 1 at (199, 440)
    const wxString p1 = U("Wasserdampf Teildruck = 362.83 Pa");
    EXPECT_FALSE(At(g, *c, 199, 440).hit); // the point itself
    EXPECT_FALSE(At(g, *c, 199, 443).hit);
    EXPECT_TRUE(At(g, *c, 199, 444).text.StartsWith(p1));
    EXPECT_TRUE(At(g, *c, 199, 460).text.StartsWith(p1));
    EXPECT_FALSE(At(g, *c, 199, 461).hit);
    EXPECT_TRUE(At(g, *c, 207, 450).text.StartsWith(p1));
    EXPECT_FALSE(At(g, *c, 208, 450).hit);
    EXPECT_FALSE(At(g, *c, 190, 450).hit);
}

TEST(HoverTip, FirstRegionInOrderWins)
{
    auto c = FourLayerWall();
    struct Case
    {
        const char* what;
        void (*arrange)(TPageGeometry&);
        int x, y;
        wxString winner;
    } cases[] = {
        {"zero line over dew line", [](TPageGeometry& g) { g.dewY = g.zeroY; }, 300, 160, kZero},
        {"zero line over a temperature marker", [](TPageGeometry& g) { g.zeroY = 100; }, 200, 100,
         kZero},
        {"dew line over a saturation marker", [](TPageGeometry& g) { g.dewY = 380; }, 200, 380,
         U("Die Taupunkt")},
        {"saturation marker over the point marker of the same index",
         [](TPageGeometry& g) {
             g.pointY[1] = 370;
             g.pointX[1] = 200;
         },
         200, 380, U("Wasserdampf Sättigungsdruck = 2128.43 Pa")},
        {"point marker over the temperature marker of the same index",
         [](TPageGeometry& g) {
             g.pointY[1] = 90;
             g.pointX[1] = 200;
         },
         200, 100, U("Wasserdampf Teildruck")},
        {"temperature marker over the layer box of the same index",
         [](TPageGeometry& g) { g.boundaryX[0] = 180; }, 185, 60, U("Temperatur = 18.70")},
        {"layer box of a lower index over a saturation marker of a higher one",
         [](TPageGeometry& g) {
             g.satX[1] = 150;
             g.satY[1] = 60;
         },
         150, 60, U("Kalkputz")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TPageGeometry g = FourLayerPicture();
        k.arrange(g);
        const Tip t = At(g, *c, k.x, k.y);
        ASSERT_TRUE(t.hit);
        EXPECT_TRUE(t.text.StartsWith(k.winner)) << t.text;
    }
}

TEST(HoverTip, WithoutCondensationThePointTipSaysKeinTauwasser)
{
    auto c = Make({{"Ziegel", 0.24, 0.81, 10}}, "-10", "20", "80", "50");
    ASSERT_EQ(ComputeGraphical(*c).LastPoint(), 1);
    ASSERT_EQ(ComputeGraphical(*c).condensate, 0.0);
    TPageGeometry g = FourLayerPicture();
    g.arrayLayers = 1;
    g.boundaryX = {100, 500};
    g.tempY = {60, 220};
    g.satX = {100, 500, 550};
    g.satY = {340, 505, 520};
    g.pointX = {100, 500, kNaN};
    g.pointY = {400, 470, kNaN};
    g.lastPoint = 1;

    const Tip inner = At(g, *c, 100, 410);
    ASSERT_TRUE(inner.hit);
    EXPECT_EQ(inner.text,
              U("Wasserdampf Teildruck = 684.59 Pa\n-----------------\nKein Tauwasser"));
    EXPECT_EQ(inner.width, 200);
    EXPECT_EQ(At(g, *c, 500, 480).text,
              U("Wasserdampf Teildruck = 260.33 Pa\n-----------------\nKein Tauwasser"));
}

TEST(HoverTip, MarkersThatWereNotDrawnHaveNoRegion)
{
    auto c = FourLayerWall();

    // Ti = Ta: no curves, no markers; zeroY and dewY are stale values.
    TPageGeometry flat = FourLayerPicture();
    flat.curvesDrawn = false;
    flat.tempY.clear();
    flat.satX.clear();
    flat.satY.clear();
    flat.pointX.clear();
    flat.pointY.clear();
    for (auto [x, y] : {std::pair{300, 160}, {300, 75}, {150, 60}, {200, 100}})
        EXPECT_FALSE(At(flat, *c, x, y).hit) << x << "," << y;

    // Nothing drawn at all.
    TPageGeometry none = FourLayerPicture();
    none.drawn = false;
    EXPECT_FALSE(At(none, *c, 300, 160).hit);
    EXPECT_FALSE(At(none, *c, 200, 100).hit);

    // Polyline slots beyond the last point are not markers, even with a
    // position left in them.
    TPageGeometry stale = FourLayerPicture();
    stale.pointX[3] = 250;
    stale.pointY[3] = 300;
    EXPECT_FALSE(At(stale, *c, 250, 310).hit);

    // A picture of another layer count answers nothing.
    TPageGeometry other = FourLayerPicture();
    other.boundaryX.pop_back();
    EXPECT_FALSE(At(other, *c, 300, 160).hit);
    EXPECT_FALSE(At(other, *c, 200, 100).hit);
}

TEST(HoverTip, CoordinatesThatAreNotFiniteNeverAnswer)
{
    auto c = FourLayerWall();
    TPageGeometry g = FourLayerPicture();
    g.zeroY = kNaN;
    g.dewY = kInf;
    g.satX[1] = kNaN;
    g.tempY[1] = -kInf;
    g.pointY[1] = kInf;
    g.boundaryX[3] = kNaN; // boxes of layers 2 and 3, temperature marker 3
    for (auto [x, y] : {std::pair{300, 160},
                        {300, 75},
                        {200, 380},
                        {200, 100},
                        {199, 450},
                        {350, 60},
                        {450, 60},
                        {400, 180}}) {
        wxString text;
        int width = 0;
        EXPECT_FALSE(FindHoverTip(g, *c, ComputeGraphical(*c), x, y, &text, &width))
            << x << "," << y << " " << text;
    }
    // The regions that are still finite keep answering.
    EXPECT_TRUE(At(g, *c, 300, 140).hit);
    EXPECT_TRUE(At(g, *c, 250, 60).hit);
}

TEST(CondensationKind, OnePlaneOrAZone)
{
    struct Case
    {
        std::vector<int> samples;
        bool plane;
    } cases[] = {
        {{0, 400}, true},           // no condensation point
        {{0, 199, 400}, true},      // one plane
        {{0, 0, 400}, true},        // on the inner surface
        {{0, 77, 199, 200}, false}, // two points: the pressure follows saturation between
        {{0, 199, 200, 400}, true}, // a layer's last sample and the boundary behind it
        {{0, 199, 201, 400}, false},
        {{0, 99, 199, 200, 300, 400}, false},
    };
    for (const Case& k : cases) {
        const int lastPoint = static_cast<int>(k.samples.size()) - 1;
        EXPECT_EQ(IsCondensationInPlane(k.samples.data(), lastPoint), k.plane)
            << "points " << lastPoint + 1 << ", second " << k.samples[1];
    }
    EXPECT_TRUE(IsCondensationInPlane(nullptr, 3));
}

TEST(CondensationKind, NamesTheComponentsCondensation)
{
    const wxString punkt = U("Wasserausfall in einem Punkt");
    const wxString bereich = U("Wasserausfall in einem Bereich");

    // Fallback point at a layer's end.
    auto fallback = FourLayerWall();
    EXPECT_EQ(U(CondensationKindText(ComputeGraphical(*fallback))), punkt);

    // Tangent point inside the insulation, sample 297.
    auto tangent = Make({{"a", 0.015, 0.7, 10}, {"b", 0.02, 0.04, 1}, {"c", 0.05, 0.81, 10}}, "-15",
                        "20", "80", "60");
    ASSERT_EQ(ComputeGraphical(*tangent).LastPoint(), 2);
    EXPECT_EQ(U(CondensationKindText(ComputeGraphical(*tangent))), punkt);

    // Points at 77 (tangent in the insulation) and 199 (end of the brick);
    // only the first collects, at 199 more vapour leaves than arrives.
    auto zone = Make({{"Dämmung", 0.126, 0.039, 11.7}, {"Ziegel", 0.192, 0.653, 9.1}}, "-5", "20",
                     "80", "72");
    ASSERT_EQ(ComputeGraphical(*zone).LastPoint(), 3);
    ASSERT_GT(ComputeGraphical(*zone).condensate, 0.0);
    EXPECT_EQ(U(CondensationKindText(ComputeGraphical(*zone))), bereich);

    TPageGeometry g = FourLayerPicture();
    g.arrayLayers = 2;
    g.boundaryX = {100, 300, 500};
    g.tempY = {60, 140, 220};
    g.satX = {100, 300, 500, 550};
    g.satY = {340, 450, 505, 520};
    g.pointX = {100, 177, 299, 500, kNaN};
    g.pointY = {400, 430, 460, 470, kNaN};
    g.lastPoint = 3;
    const Tip t = At(g, *zone, 177, 440);
    ASSERT_TRUE(t.hit);
    EXPECT_TRUE(t.text.StartsWith(U("Wasserdampf Teildruck = 720.29 Pa\n-----------------\n"
                                    "Wasserausfall in einem Bereich\nTauwasser    0.595 kg/m²")))
        << t.text;
}

// The view's side: when to open and close its tip.
class HoverStateTest : public testing::Test
{
protected:
    std::unique_ptr<TComponent> m_component = FourLayerWall();
    TGraphicalResult m_result = ComputeGraphical(*m_component);
    TPageGeometry m_picture = FourLayerPicture();
    THoverState m_state;
    wxString m_text;
    int m_width = -1;

    THoverAction Move(int x, int y)
    {
        m_text.clear();
        m_width = -1;
        return m_state.Move(x, y, &m_picture, m_component.get(), &m_result, &m_text, &m_width);
    }
};

TEST_F(HoverStateTest, OpensOnAMarkerKeepsItAcrossMarkersAndClosesOffThem)
{
    EXPECT_EQ(Move(30, 30), THoverAction::Keep);
    EXPECT_FALSE(m_state.IsTipShown());

    // Boundary marker 3 of the temperature diagram shows theta 2.
    EXPECT_EQ(Move(301, 141), THoverAction::Open);
    EXPECT_EQ(m_text, U("Temperatur = -6.42 °C"));
    EXPECT_EQ(m_width, 200);
    EXPECT_TRUE(m_state.IsTipShown());

    // Within the same marker and straight onto the next: the open tip stays.
    EXPECT_EQ(Move(305, 145), THoverAction::Keep);
    EXPECT_EQ(Move(400, 180), THoverAction::Keep); // marker 4
    EXPECT_EQ(m_width, -1);
    EXPECT_EQ(Move(300, 160), THoverAction::Keep); // the zero line
    EXPECT_TRUE(m_text.empty());

    EXPECT_EQ(Move(350, 200), THoverAction::Close);
    EXPECT_FALSE(m_state.IsTipShown());
    EXPECT_EQ(Move(351, 200), THoverAction::Keep);

    // A new region after leaving opens its own tip.
    EXPECT_EQ(Move(150, 60), THoverAction::Open);
    EXPECT_EQ(m_text, U("Kalkputz\nDicke = 0.015 m"));
    EXPECT_EQ(m_width, 300);
}

TEST_F(HoverStateTest, ButtonSignalsOnlyRecordThePosition)
{
    ASSERT_EQ(Move(200, 100), THoverAction::Open);
    for (auto [x, y] : {std::pair{0, 0}, {-1, -1}}) {
        EXPECT_EQ(Move(x, y), THoverAction::Keep);
        EXPECT_TRUE(m_state.IsTipShown());
        EXPECT_EQ(m_state.GetMouseX(), x);
        EXPECT_EQ(m_state.GetMouseY(), y);
    }
    // Only both coordinates at or below zero are signals.
    EXPECT_EQ(Move(-5, 100), THoverAction::Close);
    EXPECT_EQ(m_state.GetMouseX(), -5);
}

TEST_F(HoverStateTest, NothingHappensBeforeThePaintOrWithoutLayers)
{
    EXPECT_EQ(m_state.Move(200, 100, nullptr, m_component.get(), &m_result, &m_text, &m_width),
              THoverAction::Keep);
    EXPECT_FALSE(m_state.IsTipShown());
    EXPECT_EQ(m_state.GetMouseX(), 200);
    EXPECT_EQ(m_state.GetMouseY(), 100);

    ASSERT_EQ(Move(200, 100), THoverAction::Open);
    TComponentData emptyData;
    emptyData.climate = {{20, 50}, {-10, 80}};
    emptyData.rsi = 0.13;
    emptyData.rse = 0.04;
    const TComponent empty(emptyData);
    const TGraphicalResult none = ComputeGraphical(empty);
    EXPECT_EQ(m_state.Move(350, 200, &m_picture, &empty, &none, &m_text, &m_width),
              THoverAction::Keep);
    EXPECT_EQ(m_state.Move(350, 200, &m_picture, nullptr, nullptr, &m_text, &m_width),
              THoverAction::Keep);
    EXPECT_TRUE(m_state.IsTipShown());
    EXPECT_EQ(m_state.GetMouseX(), 350);
}
