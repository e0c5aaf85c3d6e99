// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-calc's monthly method: its options, its JSON object and its report.
#include "clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using clirun::CliResult;
using Json = nlohmann::ordered_json;

class CliMonthly : public clirun::CliRunTest
{
protected:
    // A CSV climate in the test's folder.
    std::string Csv(const std::string& text)
    {
        const std::string path = m_dir + "/klima.csv";
        std::ofstream(path) << text;
        m_csv = path;
        return path;
    }
    void TearDown() override
    {
        if (!m_csv.empty())
            std::remove(m_csv.c_str());
        CliRunTest::TearDown();
    }
    std::string m_csv;
};

} // namespace

// The keys of "monthly" in their order, the options in any order, and the
// same numbers the engine gives for the published timber-frame wall.
TEST_F(CliMonthly, JsonObject)
{
    const CliResult r =
        Run("--monthly examples/holzrahmenwand.tkv --climate Braunlage --json --class 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json o = Json::parse(r.out);
    ASSERT_TRUE(o.contains("monthly"));
    const Json& m = o["monthly"];
    std::vector<std::string> keys;
    for (auto it = m.begin(); it != m.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "climate", "inside",     "f_rsi",           "f_rsi_min", "critical_month", "start_month",
        "months",  "boundaries", "max_accumulated", "dries_out", "verdict",        "reasons"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(m["climate"]["name"], "Braunlage");
    EXPECT_DOUBLE_EQ(m["climate"]["months"][0]["te"].get<double>(), -0.78);
    EXPECT_DOUBLE_EQ(m["climate"]["months"][11]["phie"].get<double>(), 96.1);
    EXPECT_EQ(m["inside"]["class"], 2);
    EXPECT_TRUE(m["inside"]["humidity"].is_null());
    ASSERT_EQ(m["f_rsi_min"].size(), 12u);
    ASSERT_EQ(m["months"].size(), 12u);
    EXPECT_EQ(m["months"][0]["month"], 1);
    // pi = pe + 1.10 * 540 in January: below 0 degrees C the class keeps its full excess.
    const double pe = m["months"][0]["pe"].get<double>();
    EXPECT_NEAR(m["months"][0]["pi"].get<double>(), pe + 1.1 * 540.0, 1e-9);
    EXPECT_TRUE(m["dries_out"].is_boolean());
    // The proof gains the drying reserve: information only without wood.
    EXPECT_NEAR(o["proof"]["drying_reserve"].get<double>(), 0.390, 5e-4);
    EXPECT_DOUBLE_EQ(o["proof"]["drying_reserve_limit"].get<double>(), 0.10);
    EXPECT_EQ(o["proof"]["drying_reserve_plane"], 3);
    EXPECT_TRUE(o["proof"]["drying_reserve_ok"].is_null());
}

TEST_F(CliMonthly, WithoutTheOptionNoMonthlyObject)
{
    const CliResult r = Run("--json examples/holzrahmenwand.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(Json::parse(r.out).contains("monthly"));
}

TEST_F(CliMonthly, InsideValuesAndCsvClimate)
{
    std::string csv = "month,temperature_c,rel_humidity_percent\n";
    for (int m = 1; m <= 12; ++m)
        csv += std::to_string(m) + ";-5;80\n";
    const std::string path = Csv(csv);
    const CliResult r = Run("--json --monthly --inside 21.5,40 --climate '" + path +
                            "' examples/holzrahmenwand.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json m = Json::parse(r.out)["monthly"];
    EXPECT_DOUBLE_EQ(m["inside"]["temp"].get<double>(), 21.5);
    EXPECT_DOUBLE_EQ(m["inside"]["humidity"].get<double>(), 40.0);
    EXPECT_EQ(m["climate"]["name"], path);
    EXPECT_EQ(m["start_month"], 1); // every month condenses
    EXPECT_EQ(m["dries_out"], false);
    EXPECT_EQ(m["verdict"], "fail");
}

TEST_F(CliMonthly, BadClimateFileNamesTheRow)
{
    const std::string path = Csv("1;10;70\n2;10\n");
    const CliResult r = Run("--monthly --climate '" + path + "' examples/holzrahmenwand.tkv");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("Zeile 2: drei Werte"), std::string::npos) << r.err;
}

TEST_F(CliMonthly, RefusesBadOptions)
{
    for (const char* args :
         {"--monthly --class 6 examples/holzrahmenwand.tkv",
          "--monthly --class 2 --inside 20,50 examples/holzrahmenwand.tkv",
          "--monthly --inside '20;50' examples/holzrahmenwand.tkv",
          "--monthly --inside 20,0 examples/holzrahmenwand.tkv",
          "--monthly --inside 20,5,0 examples/holzrahmenwand.tkv", "--monthly --climate"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
    }
}

TEST_F(CliMonthly, ReportBlock)
{
    const CliResult r = Run("--monthly examples/holzrahmenwand.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Monatsverfahren nach DIN EN ISO 13788:2012:"), std::string::npos);
    EXPECT_NE(r.out.find("    Jan    1.02  92.1    1168     605     0.611     0.0556"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Ergebnis: Monatsverfahren erfüllt."), std::string::npos);
    EXPECT_NE(r.out.find("Trocknungsreserve DIN 68800-2: 0.390 kg/(m²a) (Ebene 3/4)"),
              std::string::npos);
    EXPECT_NE(r.out.find("Trocknungsreserve, Lesart:"), std::string::npos);
}

TEST_F(CliMonthly, PdfGetsASecondPage)
{
    const std::string pdf = m_dir + "/m.pdf";
    const CliResult r = Run("--pdf '" + pdf + "' examples/holzrahmenwand.tkv --monthly");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = clirun::ReadAll(pdf);
    std::remove(pdf.c_str());
    // One page per component and one more for the monthly method.
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
}
