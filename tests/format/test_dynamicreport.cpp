// SPDX-License-Identifier: GPL-3.0-or-later
// The summer figures as users read them: the JSON's "dynamic" object with its
// keys, the report's section, a layer without heat storage data named.
#include "calc/results.h"
#include "format/dynamicreport.h"
#include "format/jsonreport.h"
#include "format/report.h"
#include "model/component.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

TComponentData Wall(double rhoOfBrick = 1800, double brickThickness = 0.24)
{
    TComponentData data;
    struct Row
    {
        double d, lambda, rho, c;
        const char* name;
    };
    for (const Row& r : {Row{0.015, 0.7, 1200, 1000, "Gipsputz"}, Row{0.1, 0.04, 30, 1030, "MW"},
                         Row{brickThickness, 0.81, rhoOfBrick, 1000, "Vollziegel"}}) {
        TLayer l(r.d, r.lambda, r.name, 10, 10);
        l.SetDensity(r.rho);
        l.SetSpecificHeat(r.c);
        data.layers.Insert(data.layers.GetCount(), l);
    }
    data.climate = {{20, 50}, {-10, 80}};
    data.climateGiven = true;
    data.SetTypeWithResistances(0);
    return data;
}

nlohmann::json Json(const TComponentData& data)
{
    const TComponent c(data);
    return nlohmann::json::parse(ComponentJson("wand.tkv", c, ComputeResults(c), {}));
}

TEST(DynamicReport, JsonHasTheKeysAndTheValues)
{
    const TComponentData data = Wall();
    const nlohmann::json j = Json(data);
    ASSERT_TRUE(j.contains("dynamic"));
    const nlohmann::json& d = j["dynamic"];
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it)
        keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    const std::vector<std::string> expected = {"decrement", "kappa1",        "kappa2",  "layers",
                                               "period_h",  "phase_shift_h", "reading", "tav",
                                               "u_value",   "y11",           "y12",     "y22"};
    EXPECT_EQ(keys, expected);
    for (const char* y : {"y11", "y12", "y22"}) {
        EXPECT_TRUE(d[y].contains("abs")) << y;
        EXPECT_TRUE(d[y].contains("shift_h")) << y;
        EXPECT_EQ(d[y].size(), 2u) << y;
    }
    const TDynamicResult r = ComputeDynamic(data);
    EXPECT_EQ(d["period_h"].get<double>(), 24.0);
    EXPECT_EQ(d["decrement"].get<double>(), r.decrement);
    EXPECT_EQ(d["kappa1"].get<double>(), r.kappa1);
    EXPECT_EQ(d["y12"]["shift_h"].get<double>(), r.y12DelayH);
    EXPECT_EQ(d["reading"], "adiabatic inner surface");
    ASSERT_EQ(d["layers"].size(), 3u);
    EXPECT_EQ(d["layers"][2]["delta_m"].get<double>(), r.deltaM[2]);
}

TEST(DynamicReport, LayerWithoutDensityIsNamedEverywhere)
{
    const TComponentData data = Wall(0);
    const nlohmann::json j = Json(data);
    EXPECT_EQ(j["dynamic"]["computable"], false);
    EXPECT_NE(
        j["dynamic"]["message"].get<std::string>().find("Schicht 3 (Vollziegel) ohne Rohdichte"),
        std::string::npos);
    // Everything else is there as before.
    EXPECT_TRUE(j.contains("u_value"));
    EXPECT_TRUE(j.contains("proof"));
    const TComponent c(data);
    const std::string report = ComponentReport("wand.tkv", c, ComputeResults(c), false);
    EXPECT_NE(report.find("Sommer: DIN EN ISO 13786, Periode 24 h:\n  Sommerverhalten nicht "
                          "berechenbar: Schicht 3 (Vollziegel) ohne Rohdichte."),
              std::string::npos)
        << report;
}

TEST(DynamicReport, ReportSaysTheReadingAndDelaysBeyondThePeriod)
{
    const TComponent c(Wall(1800, 1.2));
    const TResults r = ComputeResults(c);
    ASSERT_GT(r.dynamic.phaseShiftH, 24.0);
    const std::string report = ComponentReport("wand.tkv", c, r, false);
    EXPECT_NE(report.find("(mehr als eine Periode)"), std::string::npos) << report;
    EXPECT_NE(report.find("Innenoberfläche adiabat"), std::string::npos);
    EXPECT_NE(report.find("Rsi = 0.13, Rse = 0.04"), std::string::npos);
    // Page and report print the same digits.
    for (const wxString& line : DynamicPageLines(r.dynamic))
        EXPECT_NE(report.find(line.utf8_str().data()), std::string::npos) << line;
}

TEST(DynamicReport, NoLayersNoSection)
{
    const TComponent c{TComponentData()};
    const TResults r = ComputeResults(c);
    EXPECT_TRUE(DynamicPageLines(r.dynamic).empty());
    EXPECT_EQ(ComponentReport("leer.tkv", c, r, false).find("Sommer"), std::string::npos);
    EXPECT_FALSE(nlohmann::json::parse(ComponentJson("leer.tkv", c, r, {})).contains("dynamic"));
}

} // namespace
