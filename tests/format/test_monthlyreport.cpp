// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/monthly.h"
#include "calc/results.h"
#include "format/jsonreport.h"
#include "format/monthlyreport.h"

#include "prooflayers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

TComponentData WallData()
{
    TComponentData d;
    d.layers = prooflayers::Layers({{0.019, 0.127, 50, 50, "Spanplatte V20"},
                                    {0.0002, 0.2, 10000, 10000, "Dampfbremse"},
                                    {0.16, 0.040, 1, 1, "Mineralwolle"},
                                    {0.019, 0.127, 100, 100, "Spanplatte V100"}});
    return d;
}

Json MonthlyOf(const TMonthlyResult& m)
{
    TComponent c(WallData());
    const std::string text = ComponentJson("w.tkv", c, ComputeResults(c), {}, &m);
    return Json::parse(text)["monthly"];
}

} // namespace

// A month warmer outside than inside has no fRsi,min: null in the JSON, a
// dash in the table; the critical month is among the others.
TEST(MonthlyReport, MonthWithoutSurfaceFactor)
{
    TMonthlyClimate climate = *FindBuiltInMonthlyClimate("Mannheim");
    const TMonthlyResult r = ComputeMonthly(WallData(), climate);
    ASSERT_TRUE(r.computed);
    const Json m = MonthlyOf(r);
    EXPECT_TRUE(m["f_rsi_min"][6].is_null()); // July, 20.05 degrees outside
    EXPECT_TRUE(m["f_rsi_min"][7].is_null());
    EXPECT_TRUE(m["f_rsi_min"][0].is_number());
    EXPECT_EQ(m["critical_month"], 1);
    const std::string text = MonthlyReportText(r);
    EXPECT_NE(text.find("    Jul   20.05  61.8"), std::string::npos) << text;
    EXPECT_NE(text.find("–"), std::string::npos);
}

// A climate that cannot be had: the object says why, without results.
TEST(MonthlyReport, NotComputed)
{
    TComponentData d = WallData();
    d.monthly.climate = "/nonexistent/klima.csv";
    const TMonthlyResult r = ComputeComponentMonthly(d);
    ASSERT_FALSE(r.computed);
    const Json m = MonthlyOf(r);
    EXPECT_EQ(m["verdict"], "not_computed");
    ASSERT_EQ(m["reasons"].size(), 1u);
    EXPECT_NE(m["reasons"][0].get<std::string>().find("klima.csv"), std::string::npos);
    EXPECT_FALSE(m.contains("months"));
    EXPECT_NE(MonthlyReportText(r).find("Monatsverfahren nicht möglich"), std::string::npos);
}
