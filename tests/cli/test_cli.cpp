// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built tkv-calc and checks what it prints and returns.
#include "model/componentfile.h"
#include "model/component.h"
#include "model/numtext.h"
#include "calc/simsweep.h"

#include "simparams.h"

#include "clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using clirun::CliResult;
using clirun::ReadAll;

using CliTest = clirun::CliRunTest;

std::unique_ptr<TComponent> LoadExample(const std::string& name)
{
    auto c = std::make_unique<TComponent>();
    ReadComponentFile(ReadAll(std::string(TKV_SOURCE_DIR) + "/examples/" + name), *c);
    return c;
}

std::string U8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// The step lines a run of the class itself gives, in the CLI's layout.
std::vector<std::string> ExpectedStepLines(const std::string& example, const TSimParams& p)
{
    auto c = LoadExample(example);
    TSimSweep sweep;
    std::vector<std::string> lines;
    wxString log;
    bool reported = false;
    sweep.Step(TSimSweep::ModeStart, *c, p, false, &log, &reported);
    for (long n = 1;; ++n) {
        log.clear();
        if (!sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, &reported))
            break;
        lines.push_back(CFormatStd("%5ld", n) + (reported ? " * " : "   ") + U8(log));
    }
    log.clear();
    sweep.Step(TSimSweep::ModeFinish, *c, p, false, &log, &reported);
    lines.push_back(std::string(" Ende") + (reported ? " * " : "   ") + U8(log));
    return lines;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The numbers after "name": in a JSON text, in order, outside the "proof"
// and "heat" objects (whose keys may share the top level's names).
std::vector<double> JsonNumbers(const std::string& text, const std::string& name)
{
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    if (parsed.is_array()) {
        for (auto& o : parsed) {
            o.erase("proof");
            o.erase("heat");
        }
    } else {
        parsed.erase("proof");
        parsed.erase("heat");
    }
    const std::string json = parsed.dump(2);
    std::vector<double> values;
    const std::regex re("\"" + name + "\": (-?[0-9.eE+-]+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator();
         ++it)
        values.push_back(std::strtod((*it)[1].str().c_str(), nullptr));
    return values;
}

} // namespace

TEST_F(CliTest, SweepListsTheSameStepsAsTheClass)
{
    const struct
    {
        const char* example;
        const char* options;
        TSimParams params;
        const char* header;
    } cases[] = {
        {"aussenwand-tauwasser.tkv", "", TSimParams(),
         "Simulation: Start Ti=30 °C, Ta=10 °C, rFi=20 %, rFa=30 %; Schritt dT=2 K, "
         "dF=10 %; Grenzwerte Ti=10 °C, Ta=-25 °C, rFi=80 %, rFa=90 %"},
        {"tangente.tkv", " --start ' 12, 0,70,80' --step=2.9,10 --limit 10,-2,80,90",
         simparams::FromTexts({"12", "0", "70", "80", "2.9", "10", "10", "-2", "80", "90"}),
         "Simulation: Start Ti=12 °C, Ta=0 °C, rFi=70 %, rFa=80 %; Schritt dT=2 K, "
         "dF=10 %; Grenzwerte Ti=10 °C, Ta=-2 °C, rFi=80 %, rFa=90 %"},
        {"einschichtig.tkv", " --limit 30,-25,80,90",
         simparams::FromTexts({"30", "10", "20", "30", "2", "10", "30", "-25", "80", "90"}),
         "Simulation: Start Ti=30 °C, Ta=10 °C, rFi=20 %, rFa=30 %; Schritt dT=2 K, "
         "dF=10 %; Grenzwerte Ti=30 °C, Ta=-25 °C, rFi=80 %, rFa=90 %"},
    };
    for (const auto& k : cases) {
        const std::string file = std::string("examples/") + k.example;
        const CliResult r = Run("--sweep " + file + k.options);
        ASSERT_EQ(r.status, 0) << k.example << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_GE(lines.size(), 4u) << r.out;
        EXPECT_EQ(lines[0], "Datei: " + file);
        EXPECT_EQ(lines[1], k.header);

        const std::vector<std::string> expected = ExpectedStepLines(k.example, k.params);
        const std::vector<std::string> got(lines.begin() + 2, lines.end() - 1);
        ASSERT_EQ(got.size(), expected.size()) << k.example;
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << k.example << " line " << i + 3;

        long reports = 0;
        for (const std::string& e : expected)
            reports += e.compare(5, 3, " * ") == 0;
        EXPECT_EQ(lines.back(), CFormatStd("Schritte: %zu, Tauwasser gemeldet: %ld",
                                           expected.size() - 1, reports));
    }
}

TEST_F(CliTest, SweepOfTheCondensingWallReportsOncePerInsideTemperature)
{
    const CliResult r = Run("--sweep examples/aussenwand-tauwasser.tkv");
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines[2], "    1   Aktuelle Werte :  Ti=28.0 °C, Ta=10.0 °C, rFi=20 %, rFa=30 %");
    EXPECT_EQ(lines[17], "   16 * Tau: 1440 h, Ti=28 °C, Ta=8 °C, rFi=40 %, rFa=90 % : "
                         "Ausfall=0.60 kg/m² - Verdunstungung : 2160 h, T=20, rF=70 %, "
                         "4.37 kg/m²");
    // Ten inside temperatures 28 ... 10, then the restored climate (which
    // condenses) reported by the finish.
    std::vector<std::string> reports;
    for (const std::string& l : lines)
        if (l.size() > 8 && l.compare(5, 3, " * ") == 0)
            reports.push_back(l);
    ASSERT_EQ(reports.size(), 11u);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(reports[static_cast<size_t>(i)].find(CFormatStd("Ti=%d °C", 28 - 2 * i)),
                  std::string::npos)
            << reports[static_cast<size_t>(i)];
    EXPECT_EQ(reports.back(), " Ende * Tau: 1440 h, Ti=20 °C, Ta=-10 °C, rFi=50 %, rFa=80 % : "
                              "Ausfall=2.71 kg/m² - Verdunstungung : 2160 h, T=20, rF=70 %, "
                              "4.38 kg/m²");
}

TEST_F(CliTest, SweepRefusesBadCommandLines)
{
    const struct
    {
        const char* args;
        const char* errStart;
    } cases[] = {
        {"--sweep examples/einschichtig.tkv --step 0,10",
         "tkv-calc: --step: die Schrittweiten müssen größer als 0 sein (dT = 0, dF = 10)"},
        {"--sweep examples/einschichtig.tkv --step 2,-10",
         "tkv-calc: --step: die Schrittweiten müssen größer als 0 sein (dT = 2, dF = -10)"},
        {"--sweep examples/einschichtig.tkv --step 0.5,10",
         "tkv-calc: --step: die Schrittweiten müssen größer als 0 sein (dT = 0, dF = 10)"},
        {"--sweep examples/einschichtig.tkv --start 30000000,10,20,30",
         "tkv-calc: --start, --step, --limit: nur Werte von -1000000 bis 1000000"},
        {"--sweep", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv examples/tangente.tkv", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --step 2", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --step 2,10,3", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --start 30,10,20", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --limit 10,-25,80,90,1", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --limit 10,,80,90", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --start a,b,c,d", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --start 1e3,10,20,30", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --step", "Aufruf:"},
        {"--sweep examples/einschichtig.tkv --json", "Aufruf:"},
    };
    for (const auto& k : cases) {
        const CliResult r = Run(k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_EQ(r.out, "") << k.args;
        EXPECT_EQ(r.err.rfind(k.errStart, 0), 0u) << k.args << "\n" << r.err;
    }
}

TEST_F(CliTest, SweepOfAnUnreadableFileNamesIt)
{
    for (const char* file : {"/nonexistent/wand.tkv", "examples"}) {
        const CliResult r = Run(std::string("--sweep ") + file);
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(std::string("tkv-calc: ") + file + ": ", 0), 0u) << r.err;
    }
}

TEST_F(CliTest, SweepOfAComponentWithoutClimateDoesNothing)
{
    const CliResult r = Run("--sweep /dev/null");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[2], "Keine Simulation: das Bauteil hat keine Umgebungsbedingungen oder "
                        "keine Schichten.");
    EXPECT_EQ(lines[3], "Schritte: 0, Tauwasser gemeldet: 0");
}

TEST_F(CliTest, JsonOfTheWorkedExamples)
{
    const CliResult r =
        Run("--json examples/aussenwand-tauwasser.tkv examples/tangente.tkv "
            "examples/einschichtig.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.front(), '[');

    const std::vector<double> u = JsonNumbers(r.out, "u_value");
    ASSERT_EQ(u.size(), 3u);
    EXPECT_NEAR(u[0], 0.33215, 5e-6);
    EXPECT_NEAR(u[1], 1.32774, 5e-6);
    EXPECT_NEAR(u[2], 1.670644, 5e-7);

    const std::vector<double> samples = JsonNumbers(r.out, "sample");
    const std::vector<double> wanted = {0, 199, 400, 0, 197, 300, 0, 100};
    EXPECT_EQ(samples, wanted);
    const std::vector<double> pressures = JsonNumbers(r.out, "pressure");
    ASSERT_EQ(pressures.size(), 8u);
    const double wantedPressures[] = {1078.53, 362.83, 215.07, 956.54, 269.45, 156.54};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(pressures[i], wantedPressures[i], 0.005) << i;

    const std::vector<double> condensate = JsonNumbers(r.out, "condensate");
    ASSERT_EQ(condensate.size(), 3u);
    EXPECT_NEAR(condensate[0], 2.7136, 5e-5);
    EXPECT_NEAR(condensate[1], 3.6772, 5e-5);
    EXPECT_EQ(condensate[2], 0.0);
    const std::vector<double> evaporation = JsonNumbers(r.out, "evaporation");
    ASSERT_EQ(evaporation.size(), 3u);
    EXPECT_NEAR(evaporation[0], 4.3822, 5e-5);
    EXPECT_NEAR(evaporation[1], 7.9802, 5e-5);
}

TEST_F(CliTest, JsonGoesOnPastAnUnreadableFile)
{
    const CliResult r = Run("--json /nonexistent/wand.tkv examples/tangente.tkv");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("tkv-calc: /nonexistent/wand.tkv: ", 0), 0u) << r.err;
    EXPECT_NE(r.out.find("\"file\": \"examples/tangente.tkv\""), std::string::npos) << r.out;
    const std::vector<double> condensate = JsonNumbers(r.out, "condensate");
    ASSERT_EQ(condensate.size(), 1u);
    EXPECT_NEAR(condensate[0], 3.6772, 5e-5);
}

TEST_F(CliTest, NoArgumentsIsWrongUsage)
{
    const CliResult r = Run("");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Aufruf:", 0), 0u) << r.err;
}

// The moisture proof in the report and in --json, its settings from the file
// or the command line; DIN 4108-3:2018 Anhang B, Beispiel 1 as the example.
TEST_F(CliTest, ProofOfTheTimberFrameWall)
{
    CliResult r = Run("--json examples/holzrahmenwand.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json o = nlohmann::json::parse(r.out);
    ASSERT_TRUE(o.contains("proof"));
    nlohmann::json p = o["proof"];
    const char* const keys[] = {"edition", "roof", "dark_roof", "rsi", "rse", "cond_hours",
                                "evap_hours", "p_inside", "p_outside", "u_value", "theta_si",
                                "f_rsi", "mould_ok", "mu", "sd", "sd_total", "planes",
                                "condensate", "evaporation", "limit", "verdict", "reasons"};
    for (const char* k : keys)
        EXPECT_TRUE(p.contains(k)) << k;
    EXPECT_EQ(p["edition"], "2018");
    EXPECT_EQ(p["roof"], false);
    EXPECT_NEAR(p["u_value"].get<double>(), 0.218, 5e-4);
    EXPECT_NEAR(p["condensate"].get<double>(), 0.27, 5e-3);
    EXPECT_NEAR(p["evaporation"].get<double>(), 0.659, 5e-4);
    EXPECT_EQ(p["verdict"], "ok");
    EXPECT_EQ(p["limit"], 1.0);
    ASSERT_EQ(p["planes"].size(), 1u);
    EXPECT_EQ(p["planes"][0]["layer_from"], 3);
    EXPECT_EQ(p["planes"][0]["layer_to"], 4);
    EXPECT_EQ(p["mu"], nlohmann::json({50, 10000, 1, 100}));
    EXPECT_NEAR(p["sd_total"].get<double>(), 5.01, 1e-9);
    // The graphical method keeps its own top-level figures.
    EXPECT_NE(o["u_value"].get<double>(), p["u_value"].get<double>());

    r = Run("--json --norm 2001 --roof yes --dark-roof examples/holzrahmenwand.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    p = nlohmann::json::parse(r.out)["proof"];
    EXPECT_EQ(p["edition"], "2001");
    EXPECT_EQ(p["roof"], true);
    EXPECT_EQ(p["dark_roof"], true);
    EXPECT_EQ(p["rsi"], 0.13);
    EXPECT_EQ(p["cond_hours"], 1440);

    r = Run("examples/holzrahmenwand.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Nachweis nach DIN 4108-3:2018:\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Tauwassermasse Mc = 0.269 kg/m²"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Verdunstungsmasse Mev = 0.659 kg/m²"), std::string::npos) << r.out;

    for (const char* bad : {"--norm 2020 examples/holzrahmenwand.tkv",
                            "--roof vielleicht examples/holzrahmenwand.tkv", "--norm"}) {
        r = Run(bad);
        EXPECT_EQ(r.status, 2) << bad;
    }
}
