// SPDX-License-Identifier: GPL-3.0-or-later
// U after DIN EN ISO 6946 and the heat-protection verdict from tkv-calc:
// the report section, "heat" in --json and --requirement.
#include "clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using clirun::CliResult;
using CliHeat = clirun::CliRunTest;

// The stud wall: gypsum board, 160 mm mineral wool 0.035 between studs 0.13
// over 9.6 %, 60 mm wood-fibre board 0.045, render. Without the studs
// U = 0.163; with them DIN EN ISO 6946 gives 0.187.
const char* const kStudWall = "tests/data/heat/staenderwand.tkv";

TEST_F(CliHeat, JsonHasEveryKeyOfTheHeatObject)
{
    const CliResult r = Run(std::string("--json ") + kStudWall);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json o = nlohmann::json::parse(r.out);
    ASSERT_TRUE(o.contains("heat"));
    const nlohmann::json& h = o["heat"];
    const char* const keys[] = {"direction",  "rsi",        "rse",      "r_upper",
                                "r_lower",    "r_total",    "u_value",  "relative_error",
                                "applicable", "areal_mass", "category", "requirements",
                                "verdict",    "sections"};
    for (const char* k : keys)
        EXPECT_TRUE(h.contains(k)) << k;
    EXPECT_EQ(h["direction"], "horizontal");
    EXPECT_EQ(h["category"], "aussenwand");
    EXPECT_NEAR(h["u_value"].get<double>(), 0.187, 5e-4);
    EXPECT_NEAR(o["u_value"].get<double>(), 0.163, 5e-4); // the graphical method, panel
    EXPECT_EQ(h["applicable"], true);
    EXPECT_EQ(h["verdict"], "ok");
    ASSERT_EQ(h["sections"].size(), 2u);
    EXPECT_EQ(h["sections"][0]["fraction"], 0.904);
    for (const nlohmann::json& req : h["requirements"]) {
        for (const char* k : {"rule", "quantity", "required", "actual", "ok"})
            EXPECT_TRUE(req.contains(k)) << k;
        EXPECT_TRUE(req["ok"].is_boolean());
    }
    EXPECT_EQ(h["requirements"].back()["quantity"], "U");
    EXPECT_EQ(h["requirements"].back()["required"], 0.24);
}

TEST_F(CliHeat, RequirementOverridesTheCategory)
{
    CliResult r = Run(std::string("--json --requirement flachdach ") + kStudWall);
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json h = nlohmann::json::parse(r.out)["heat"];
    EXPECT_EQ(h["category"], "flachdach");
    EXPECT_EQ(h["requirements"].back()["required"], 0.20);

    r = Run(std::string("--json --requirement keine ") + kStudWall);
    h = nlohmann::json::parse(r.out)["heat"];
    EXPECT_EQ(h["verdict"], "not_applicable");
    EXPECT_TRUE(h["requirements"].empty());

    r = Run(std::string("--requirement garage ") + kStudWall);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("garage"), std::string::npos) << r.err;
    r = Run(std::string("--requirement"));
    EXPECT_EQ(r.status, 2);
}

TEST_F(CliHeat, ReportLabelsBothUValues)
{
    CliResult r = Run(kStudWall);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  U (grafisches Verfahren): 0.16 W/(m²K)\n"), std::string::npos);
    EXPECT_NE(r.out.find("Wärmeschutz:\n  U nach DIN EN ISO 6946: 0.187 W/(m²K)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Holzständer λ = 0.13 über 9.6 %"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    Wärmeschutz erfüllt\n"), std::string::npos);

    // A homogeneous component keeps its line and gets the section after.
    r = Run("examples/einschichtig.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  U-Wert: 1.67 W/(m²K)\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("grafisches Verfahren"), std::string::npos);
    EXPECT_NE(r.out.find("Wärmeschutz:\n"), std::string::npos);
}

} // namespace
