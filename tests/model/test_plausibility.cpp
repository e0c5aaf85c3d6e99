// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/plausibility.h"

#include "model/component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::string Keys(const std::vector<TPlausibilityFault>& faults)
{
    std::string s;
    for (const TPlausibilityFault& f : faults)
        s += std::string(s.empty() ? "" : " ") + FieldKey(f.field);
    return s;
}

} // namespace

TEST(Plausibility, LayerRulesAtTheirEdges)
{
    const struct
    {
        double d, lambda, muMin, muMax;
        const char* faults;
    } cases[] = {
        {0.24, 0.68, 5, 10, ""},
        {1e-9, 1e-9, 1, 1, ""},
        {0, 0.68, 5, 10, "thickness"},
        {-0.1, -0.68, 5, 10, "thickness lambda"},
        {0.24, 0.68, 0.999, 10, "mu_min"},
        {0.24, 0.68, 0, 0, "mu_min mu_max"},
        {0.24, 0.68, 10, 5, "mu_max"},
        {kNaN, kInf, -kInf, kNaN, "thickness lambda mu_min mu_max"},
        {0.24, 0.68, 5, kInf, "mu_max"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Keys(CheckLayer(TLayer(k.d, k.lambda, "X", k.muMin, k.muMax), 0)), k.faults)
            << k.d << " " << k.lambda << " " << k.muMin << " " << k.muMax;
}

TEST(Plausibility, ClimateRulesAtTheirEdges)
{
    const struct
    {
        double ti, ta, rfi, rfa;
        const char* faults;
    } cases[] = {
        {20, -10, 50, 80, ""},
        {60, -60, 100, 1e-6, ""},
        {60.001, -60.001, 100.001, 0, "inside_temp outside_temp inside_humidity outside_humidity"},
        {kNaN, kInf, kNaN, -kInf, "inside_temp outside_temp inside_humidity outside_humidity"},
        {20, -10, -5, 80, "inside_humidity"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Keys(CheckClimate({{k.ti, k.rfi}, {k.ta, k.rfa}})), k.faults)
            << k.ti << " " << k.ta;
}

TEST(Plausibility, ComponentNamesLayerAndValueAndSkipsAClimateNeverEntered)
{
    TComponent c;
    TLayerList list;
    list.Insert(0, TLayer(0.24, 0.68, "Ziegel", 5, 10));
    list.Insert(1, TLayer(0.1, 0, wxString::FromUTF8("Dämmung"), 1, 1));
    c.SetLayers(list);
    std::vector<TPlausibilityFault> faults = CheckComponent(c);
    ASSERT_EQ(faults.size(), 1u); // the climate of 0 % is not entered yet
    EXPECT_EQ(faults[0].layer, 1);
    EXPECT_EQ(faults[0].value, 0.0);
    EXPECT_EQ(faults[0].text, wxString::FromUTF8("Schicht 2: λ = 0 W/(m·K) muss größer als 0 sein"));

    c.ApplyClimate(false, {{20, 50}, {-10, 0}}, 0);
    faults = CheckComponent(c);
    EXPECT_EQ(Keys(faults), "outside_humidity lambda");
    EXPECT_EQ(faults[0].layer, -1);
}
