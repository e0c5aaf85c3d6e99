// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-calc --benchmark en15026: the EN 15026 case as JSON, the same numbers
// the solver gives when driven directly.
#include "hygro/en15026.h"

#include "clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using clirun::CliResult;
using CliBenchmark = clirun::CliRunTest;

TEST_F(CliBenchmark, En15026AsJson)
{
    const CliResult r = Run("--benchmark en15026 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j.size(), 5u);
    EXPECT_EQ(j.at("days"), nlohmann::json::parse("[7, 30, 365]"));
    EXPECT_EQ(j.at("days")[0].type(), nlohmann::json::value_t::number_unsigned);
    EXPECT_EQ(j.at("depths_m").get<std::vector<double>>(),
              (std::vector<double>{0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1}));
    EXPECT_EQ(j.at("temperature_depths_m").get<std::vector<double>>(),
              (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 4, 5}));

    const hygro::TEn15026Result direct = hygro::RunEn15026();
    ASSERT_TRUE(direct.ok);
    const auto w = j.at("w").get<std::vector<std::vector<double>>>();
    const auto t = j.at("temperature").get<std::vector<std::vector<double>>>();
    ASSERT_EQ(w.size(), 3u);
    ASSERT_EQ(t.size(), 3u);
    for (std::size_t d = 0; d < 3; ++d) {
        ASSERT_EQ(w[d].size(), 8u);
        ASSERT_EQ(t[d].size(), 8u);
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_NEAR(w[d][k], direct.water[d][k], 1e-5 * direct.water[d][k]);
            EXPECT_NEAR(t[d][k], direct.temp[d][k], 1e-5 * direct.temp[d][k]);
        }
    }
    // EN 15026:2007 Table A.1, day 365 at 0.01 m: 117.5 to 121.8 kg/m³.
    EXPECT_GT(w[2][0], 117.5);
    EXPECT_LT(w[2][0], 121.8);

    const CliResult text = Run("--benchmark en15026");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Tag 365"), std::string::npos) << text.out;
}

TEST_F(CliBenchmark, WrongUsage)
{
    for (const char* args : {"--benchmark", "--benchmark hamstad --json",
                             "--benchmark en15026 en15026", "--benchmark --json"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("--benchmark en15026"), std::string::npos) << args;
    }
}

} // namespace
