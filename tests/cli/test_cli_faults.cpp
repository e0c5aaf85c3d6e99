// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-calc on components it cannot compute, on files that are no component
// files, on odd file names and on endless sweeps: always a verdict, an exit
// status and output that a script can trust.
#include "clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using clirun::CliResult;
using clirun::ReadAll;

using Json = nlohmann::json;

// The eleven lines of a one-layer component file with the given values.
std::string OneLayer(const char* thickness, const char* lambda, const char* muMin,
                     const char* muMax, const char* ta = "-10", const char* rfi = "50")
{
    return std::string("1\r\n") + ta + "\r\n20\r\n80\r\n" + rfi + "\r\n0\r\n1\r\n" + thickness +
           "\r\nZiegel\r\n" + lambda + "\r\n" + muMin + "\r\n" + muMax + "\r\n";
}

class CliFaultTest : public clirun::CliRunTest
{
protected:
    void TearDown() override
    {
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        CliRunTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        m_files.push_back(path);
        return path;
    }

    std::vector<std::string> m_files;
};

} // namespace

TEST_F(CliFaultTest, ComponentThatCannotBeComputedIsAnErrorNotAResult)
{
    const struct
    {
        std::string file;
        const char* field;
        Json value;
        const char* errLine; // after "tkv-calc: FILE: "
    } cases[] = {
        {OneLayer("0.24", "0", "5", "10"), "lambda", 0.0,
         "Schicht 1: λ = 0 W/(m·K) muss größer als 0 sein"},
        {OneLayer("0.24", "-0.5", "5", "10"), "lambda", -0.5,
         "Schicht 1: λ = -0.5 W/(m·K) muss größer als 0 sein"},
        {OneLayer("-0.24", "0.68", "5", "10"), "thickness", -0.24,
         "Schicht 1: Dicke = -0.24 m muss größer als 0 sein"},
        {OneLayer("0.24", "0.68", "0.5", "10"), "mu_min", 0.5,
         "Schicht 1: µ min = 0.5 muss mindestens 1 sein"},
        {OneLayer("0.24", "0.68", "10", "5"), "mu_max", 5.0,
         "Schicht 1: µ max = 5 darf nicht kleiner als µ min = 10 sein"},
        {OneLayer("0.24", "1e+309", "5", "10"), "lambda", nullptr,
         "Schicht 1: λ ist keine endliche Zahl (zu groß oder fehlerhaft)"},
        {OneLayer("0.24", "0.68", "5", "10", "1e+309"), "outside_temp", nullptr,
         "Umgebung: Ta ist keine endliche Zahl (zu groß oder fehlerhaft)"},
        {OneLayer("0.24", "0.68", "5", "10", "-70"), "outside_temp", -70.0,
         "Umgebung: Ta = -70 °C muss zwischen -60 und 60 °C liegen"},
        {OneLayer("0.24", "0.68", "5", "10", "-10", "120"), "inside_humidity", 120.0,
         "Umgebung: rFi = 120 % muss größer als 0 und höchstens 100 % sein"},
    };
    for (const auto& k : cases) {
        const std::string file = Write("bad.tkv", k.file);
        const CliResult text = Run("'" + file + "'");
        EXPECT_EQ(text.status, 3) << k.errLine;
        EXPECT_EQ(text.err, "tkv-calc: " + file + ": " + k.errLine + "\n");
        EXPECT_EQ(text.out.find("U-Wert"), std::string::npos) << text.out;
        EXPECT_EQ(text.out.find("nan"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Keine Ergebnisse: das Bauteil ist so nicht berechenbar"),
                  std::string::npos)
            << text.out;

        const CliResult json = Run("--json '" + file + "'");
        EXPECT_EQ(json.status, 3);
        EXPECT_EQ(json.err, text.err);
        const Json o = Json::parse(json.out);
        EXPECT_EQ(o["valid"], true);
        EXPECT_EQ(o["computable"], false);
        EXPECT_FALSE(o.contains("u_value"));
        ASSERT_EQ(o["errors"].size(), 1u) << json.out;
        const Json& e = o["errors"][0];
        EXPECT_EQ(e["file"], file);
        EXPECT_EQ(e["layer"], std::string(k.field).find("_temp") != std::string::npos ||
                                      std::string(k.field).find("_humidity") != std::string::npos
                                  ? Json(nullptr)
                                  : Json(1));
        EXPECT_EQ(e["field"], k.field);
        EXPECT_EQ(e["value"], k.value);
        EXPECT_EQ(e["message"], k.errLine);
    }
}

TEST_F(CliFaultTest, ComputableComponentSaysSoInJson)
{
    const CliResult r = Run("--json examples/tangente.tkv");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json o = Json::parse(r.out);
    EXPECT_EQ(o["computable"], true);
    EXPECT_TRUE(o["errors"].empty());
    EXPECT_TRUE(o.contains("u_value"));
}

TEST_F(CliFaultTest, ExitStatusIsTheWorstOfAllFiles)
{
    const std::string bad = Write("bad.tkv", OneLayer("0.24", "0", "5", "10"));
    const std::string good = "examples/einschichtig.tkv";
    const std::string missing = m_dir + "/fehlt.tkv";
    const struct
    {
        std::vector<std::string> files;
        int status;
    } cases[] = {
        {{good, good}, 0},
        {{good, missing}, 1},
        {{missing, good}, 1},
        {{bad, good}, 3},
        {{missing, bad}, 3},
        {{bad, missing, good}, 3},
    };
    for (const auto& k : cases) {
        std::string args;
        for (const std::string& f : k.files)
            args += " '" + f + "'";
        EXPECT_EQ(Run(args).status, k.status) << args;
        const CliResult json = Run("--json" + args);
        EXPECT_EQ(json.status, k.status) << args;
        EXPECT_NO_THROW(Json::parse(json.out)) << json.out;
    }
}

TEST_F(CliFaultTest, JsonStaysValidForNamesThatAreNotUtf8)
{
    const std::string name = "wand-\xE4\xFF.tkv"; // Latin-1 "ä", a lone 0xFF
    const std::string file = Write(name, ReadAll(TKV_SOURCE_DIR "/examples/einschichtig.tkv"));
    for (const std::string& args : {"--json '" + file + "'",
                                   "--json '" + file + "' examples/tangente.tkv"}) {
        const CliResult r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        Json parsed;
        ASSERT_NO_THROW(parsed = Json::parse(r.out)) << r.out;
        const Json& o = parsed.is_array() ? parsed[0] : parsed;
        EXPECT_EQ(o["file"], m_dir + "/wand-\xEF\xBF\xBD\xEF\xBF\xBD.tkv");
    }
}

TEST_F(CliFaultTest, JsonNumbersReadBackExactly)
{
    const CliResult r = Run("--json examples/aussenwand-tauwasser.tkv");
    ASSERT_EQ(r.status, 0);
    const Json o = Json::parse(r.out);
    // Shortest form that reads back to the same double, no rounding to print.
    EXPECT_EQ(o["layers"][1]["lambda"].get<double>(), 0.04);
    EXPECT_EQ(o["u_value"].dump(), Json(o["u_value"].get<double>()).dump());
    EXPECT_EQ(o["boundary_temps"].size(), o["layers"].size() + 1);
}

TEST_F(CliFaultTest, SweepWithAstronomicalStepCountIsRefusedBeforeItStarts)
{
    const struct
    {
        const char* options;
    } cases[] = {
        {"--start 1000000,10,20,30 --limit -1000000,-25,80,90 --step 1,10"},
        {"--start 30,1000000,20,30 --limit 10,-1000000,80,90 --step 1,1"},
        {"--start 30,10,-1000000,-1000000 --limit 10,-25,1000000,1000000 --step 2,1"},
    };
    for (const auto& k : cases) {
        const CliResult r = Run(std::string("--sweep examples/einschichtig.tkv ") + k.options);
        EXPECT_EQ(r.status, 2) << k.options;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("tkv-calc: --sweep: mehr als 10000000 Schritte mit Start Ti=", 0),
                  0u)
            << r.err;
    }
    // An ordinary range still runs.
    const CliResult ok = Run("--sweep examples/einschichtig.tkv --start 40,10,20,30 "
                             "--limit 10,-25,80,90 --step 2,10");
    EXPECT_EQ(ok.status, 0) << ok.err;
}

TEST_F(CliFaultTest, SweepOfLayersThatCannotBeComputedIsAnError)
{
    const std::string file = Write("bad.tkv", OneLayer("0.24", "0", "5", "10"));
    const CliResult r = Run("--sweep '" + file + "'");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tkv-calc: " + file + ": Schicht 1: λ = 0 W/(m·K) muss größer als 0 sein\n");
}

TEST_F(CliFaultTest, FileThatCannotBeAComponentFileIsRefusedWithExitOne)
{
    std::string thousandAndOne = "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n1001\r\n";
    for (int i = 0; i < 1001; ++i)
        thousandAndOne += "0.01\r\nS\r\n1\r\n1\r\n1\r\n";
    const struct
    {
        std::string name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"nul.tkv", std::string("1\r\n\0\r\n", 6), "keine Bauteildatei: sie enthält ein Nullbyte"},
        {"bild.tkv", "\x89PNG\r\n\x1a\n", "keine Bauteildatei: der erste Wert ist keine ganze Zahl"},
        {"viele.tkv", thousandAndOne, "zu viele Schichten (1001, höchstens 1000)"},
    };
    for (const auto& k : cases) {
        const std::string file = Write(k.name, k.bytes);
        for (const char* mode : {"", "--json ", "--sweep "}) {
            const CliResult r = Run(mode + std::string("'") + file + "'");
            EXPECT_EQ(r.status, 1) << mode << k.name;
            EXPECT_EQ(r.out, "") << mode << k.name;
            EXPECT_EQ(r.err, "tkv-calc: " + file + ": " + k.why + "\n");
        }
    }
    // Larger than 16 MB: refused without reading it all.
    const std::string big = Write("gross.tkv", "1\r\n");
    ASSERT_EQ(truncate(big.c_str(), 17 * 1024 * 1024), 0);
    const CliResult r = Run("'" + big + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tkv-calc: " + big + ": keine Bauteildatei: größer als 16 MB\n");
}

TEST_F(CliFaultTest, LargestAllowedComponentStaysSmallInMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory is no measure";
#endif
    std::string file = "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n1000\r\n";
    for (int i = 0; i < 1000; ++i)
        file += "0.010000\r\nSchicht\r\n0.500000\r\n5.000000\r\n10.000000\r\n";
    const std::string path = Write("tausend.tkv", file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout))
            _exit(100);
        execl(TKV_BINARY_DIR "/src/cli/tkv-calc", "tkv-calc", "--json", path.c_str(),
              static_cast<char*>(nullptr));
        _exit(101);
    }
    int status = 0;
    struct rusage usage;
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(usage.ru_maxrss, 50 * 1024) << "kB";
}

TEST_F(CliFaultTest, NamesWithBytesWindows1252LeavesUndefinedPassWithoutAssertion)
{
    const std::string file =
        Write("c1.tkv", "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n1\r\n0.24\r\nZie\x81gel\x8D\x8F\x90\x9D"
                        "\r\n0.68\r\n5\r\n10\r\n");
    const CliResult r = Run("--json '" + file + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Json::parse(r.out)["layers"][0]["material"],
              "Zie\xC2\x81gel\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}
