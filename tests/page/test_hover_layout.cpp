// SPDX-License-Identifier: GPL-3.0-or-later

#include "page/hover.h"
#include "page/pagelayout.h"

#include "calc/graphical.h"
#include "model/component.h"

#include <gtest/gtest.h>

// The regions sit on the markers as the page lays them out on a 1280 x 1024
// screen: left 192, right 640, 7.8667 units per kelvin from 71, pressures
// from 623 with 2338.09 Pa on the top line of the lower diagram.
TEST(HoverOnLayout, RegionsSitOnTheLaidOutMarkers)
{
    TComponent c;
    TLayerList list;
    list.Insert(0, TLayer(0.015, 0.7, "Kalkputz", 10, 10));
    list.Insert(1, TLayer(0.10, 0.04, "Mineralwolle", 1, 1));
    list.Insert(2, TLayer(0.24, 0.81, "Kalksandstein", 10, 10));
    list.Insert(3, TLayer(0.02, 0.87, "Putz", 35, 35));
    c.SetLayers(list);
    c.ApplyClimate(false, {{20, 50}, {-10, 80}}, 0);

    const TGraphicalResult r = ComputeGraphical(c);
    TPageGeometry g;
    ASSERT_TRUE(LayoutPage(c, r, 1280, 1024, &g));

    struct Case
    {
        int x, y;
        const char* prefix; // null: no region
    } cases[] = {
        // Boundary 3 at (329.39, 278.84).
        {329, 278, "Temperatur = -6.42 °C"},
        {338, 278, "Temperatur = -6.42 °C"},
        {339, 278, nullptr},
        // Zero-degree line at 228.33.
        {400, 228, "Null Grad Linie"},
        // Box of layer 2 centred at 269.65, 73 < y < 89.
        {270, 81, "Mineralwolle\nDicke = 0.100 m"},
        // Condensation point at sample 199: x 326, y 586.38; its marker hangs
        // below. At the point itself it meets the saturation curve, whose
        // marker of boundary 3 (329.39, 587.17) answers there.
        {326, 600,
         "Wasserdampf Teildruck = 362.83 Pa\n-----------------\n"
         "Wasserausfall in einem Punkt"},
        {326, 586, "Wasserdampf Sättigungsdruck = 355.11 Pa"},
        {326, 608, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "at " << k.x << "," << k.y);
        wxString text;
        int width = 0;
        const bool hit = FindHoverTip(g, c, r, k.x, k.y, &text, &width);
        if (!k.prefix) {
            EXPECT_FALSE(hit) << text;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_TRUE(text.StartsWith(wxString::FromUTF8(k.prefix))) << text;
    }
}
