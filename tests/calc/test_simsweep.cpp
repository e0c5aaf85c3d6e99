// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/graphical.h"
#include "calc/simsweep.h"
#include "simparams.h"

#include "model/component.h"
#include "model/componentfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Climate
{
    double ti, ta, rfi, rfa;
};

Climate ClimateOf(const TComponent& c)
{
    return {c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(), c.GetOutsideHumidity()};
}

std::string Str(const Climate& k)
{
    std::ostringstream s;
    s << "Ti " << k.ti << ", Ta " << k.ta << ", rFi " << k.rfi << ", rFa " << k.rfa;
    return s.str();
}

std::string U8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// A valid two-layer wall whose climate the sweep may overwrite freely.
std::unique_ptr<TComponent> SimpleWall(int type = 0)
{
    auto c = std::make_unique<TComponent>();
    TLayerList list;
    list.Insert(0, TLayer(0.24, 0.56, "Mauerwerk", 5.0, 10.0));
    list.Insert(1, TLayer(0.02, 0.87, "Putz", 15.0, 35.0));
    c->SetLayers(list);
    c->ApplyClimate(false, {{20, 50}, {-10, 80}}, type);
    return c;
}

std::unique_ptr<TComponent> LoadExample(const char* name)
{
    std::ifstream in(std::string(TKV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto c = std::make_unique<TComponent>();
    ReadComponentFile(bytes, *c);
    return c;
}

TSimParams Params(const char* startTi, const char* startTa, const char* startRFi,
                  const char* startRFa, const char* stepT, const char* stepF, const char* limitTi,
                  const char* limitTa, const char* limitRFi, const char* limitRFa)
{
    return simparams::FromTexts(
        {startTi, startTa, startRFi, startRFa, stepT, stepF, limitTi, limitTa, limitRFi, limitRFa});
}

struct StepRecord
{
    Climate climate;
    double condensate;
    bool reported;
    std::string log;
};

// Drives a whole run as the frame does when nobody pauses it: mode 0, mode 1
// until it returns false, then mode 2 (not recorded).
std::vector<StepRecord> RunSweep(TSimSweep& sweep, TComponent& c, const TSimParams& p,
                                 size_t maxSteps = 100000)
{
    std::vector<StepRecord> steps;
    wxString log;
    bool reported = false;
    sweep.Step(TSimSweep::ModeStart, c, p, false, &log, &reported);
    while (steps.size() < maxSteps) {
        log.clear();
        if (!sweep.Step(TSimSweep::ModeStep, c, p, false, &log, &reported))
            break;
        steps.push_back({ClimateOf(c), ComputeGraphical(c).condensate, reported, U8(log)});
    }
    return steps;
}

} // namespace

TEST(TSimSweep, DefaultFieldsSweepRFaInnermostAndTiOutermost)
{
    auto c = SimpleWall();
    TSimSweep sweep;
    const TSimParams p; // the toolbar's initial texts
    wxString log = "unchanged";
    EXPECT_FALSE(sweep.IsRunActive());
    ASSERT_TRUE(sweep.Step(TSimSweep::ModeStart, *c, p, false, &log, nullptr));
    EXPECT_EQ(log, "unchanged");
    EXPECT_TRUE(sweep.IsRunActive());
    EXPECT_TRUE(sweep.HasBackup());
    const Climate start = ClimateOf(*c);
    EXPECT_EQ(Str(start), Str({30, 10, 20, 30}));

    // Index: number of mode-1 steps after the start.
    const struct
    {
        int step;
        Climate climate;
    } expected[] = {
        {1, {28, 10, 20, 30}}, {2, {28, 8, 20, 30}},  {3, {28, 8, 30, 30}},  {4, {28, 8, 30, 40}},
        {5, {28, 8, 30, 50}},  {6, {28, 8, 30, 60}},  {7, {28, 8, 30, 70}},  {8, {28, 8, 30, 80}},
        {9, {28, 8, 30, 90}},  {10, {28, 8, 30, 40}}, // rFa reset and stepped; rFi next
        {11, {28, 8, 40, 40}}, {12, {28, 8, 40, 50}}, {16, {28, 8, 40, 90}}, {17, {28, 8, 40, 40}},
        {18, {28, 8, 50, 40}}, {39, {28, 8, 80, 40}}, {44, {28, 8, 80, 90}}, {45, {28, 8, 80, 40}},
        {46, {28, 8, 30, 40}}, // rFi reset and stepped; Ta next
        {47, {28, 6, 30, 40}}, {48, {28, 6, 40, 40}}, {49, {28, 6, 40, 50}},
    };
    std::vector<StepRecord> steps = RunSweep(sweep, *c, p);
    ASSERT_GT(steps.size(), 49u);
    for (const auto& e : expected)
        EXPECT_EQ(Str(steps[static_cast<size_t>(e.step - 1)].climate), Str(e.climate))
            << "step " << e.step;
    EXPECT_EQ(steps[0].log, "Aktuelle Werte :  Ti=28.0 °C, Ta=10.0 °C, rFi=20 %, rFa=30 %");

    // Temperatures end at or below their limits, humidities at or above.
    double minTi = 1e9, minTa = 1e9, maxRFi = -1e9, maxRFa = -1e9;
    for (const StepRecord& s : steps) {
        minTi = std::min(minTi, s.climate.ti);
        minTa = std::min(minTa, s.climate.ta);
        maxRFi = std::max(maxRFi, s.climate.rfi);
        maxRFa = std::max(maxRFa, s.climate.rfa);
    }
    EXPECT_EQ(minTi, 10);
    EXPECT_EQ(minTa, -26);
    EXPECT_EQ(maxRFi, 80);
    EXPECT_EQ(maxRFa, 90);
    EXPECT_EQ(steps.back().climate.ti, 10);
    // The run ended from phase 0 and is still active until mode 2.
    EXPECT_EQ(sweep.GetPhase(), 0);
    EXPECT_TRUE(sweep.IsRunActive());
}

TEST(TSimSweep, SmallSweepToItsEnd)
{
    auto c = SimpleWall();
    TSimSweep sweep;
    const TSimParams p = Params("12", "0", "70", "80", "2", "10", "10", "-2", "80", "90");
    const Climate expected[] = {
        {10, 0, 70, 80},  // Ti
        {10, -2, 70, 80}, // Ta
        {10, -2, 80, 80}, // rFi
        {10, -2, 80, 90}, // rFa
        {10, -2, 80, 90}, // rFa at its limit: reset to 80, stepped to 90
        {10, -2, 80, 90}, // rFi at its limit: reset to 70, stepped to 80
        {10, -2, 80, 90}, // Ta at its limit: reset to 0, stepped to -2
    };
    const int phases[] = {1, 2, 3, 3, 2, 1, 0};
    wxString log;
    ASSERT_TRUE(sweep.Step(TSimSweep::ModeStart, *c, p, false, &log, nullptr));
    for (size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, nullptr)) << i;
        EXPECT_EQ(Str(ClimateOf(*c)), Str(expected[i])) << "step " << i + 1;
        EXPECT_EQ(sweep.GetPhase(), phases[i]) << "step " << i + 1;
    }
    log = "unchanged";
    EXPECT_FALSE(sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, nullptr));
    EXPECT_EQ(log, "unchanged");
}

TEST(TSimSweep, TiAlreadyAtItsLimitEndsAtOnceWithoutLogLine)
{
    for (const char* startTi : {"10", "9", "-40"}) {
        auto c = SimpleWall();
        TSimSweep sweep;
        const TSimParams p = Params(startTi, "10", "20", "30", "2", "10", "10", "-25", "80", "90");
        sweep.Step(TSimSweep::ModeStart, *c, p, false, nullptr, nullptr);
        const Climate before = ClimateOf(*c);
        wxString log = "unchanged";
        bool reported = true;
        EXPECT_FALSE(sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, &reported)) << startTi;
        EXPECT_EQ(log, "unchanged");
        EXPECT_FALSE(reported);
        EXPECT_EQ(Str(ClimateOf(*c)), Str(before));
    }
}

TEST(TSimSweep, ParametersReadAsWholeNumbersLikeStrtol)
{
    const struct
    {
        const char* text;
        long value;
    } cases[] = {
        {"2.5", 2},
        {"", 0},
        {"  -25abc", -25},
        {"+7", 7},
        {"abc", 0},
        {"0x10", 0},
        {"99999999999999999999999", LONG_MAX},
    };
    for (const auto& k : cases) {
        auto c = SimpleWall();
        TSimSweep sweep;
        const TSimParams p =
            simparams::FromTexts({"30", "10", "20", k.text, k.text, "10", "10", "-25", "80", "90"});
        sweep.Step(TSimSweep::ModeStart, *c, p, false, nullptr, nullptr);
        EXPECT_EQ(sweep.GetStepT(), k.value) << k.text;
        EXPECT_EQ(sweep.GetStartRFa(), k.value) << k.text;
        EXPECT_EQ(c->GetOutsideHumidity(), static_cast<double>(k.value)) << k.text;
    }

    // A step of "2.5" lowers Ti by 2; an empty start gives 0.
    auto c = SimpleWall();
    TSimSweep sweep;
    const TSimParams p = Params("", "10", "20", "30", "2.5", "10", "-10", "-25", "80", "90");
    sweep.Step(TSimSweep::ModeStart, *c, p, false, nullptr, nullptr);
    EXPECT_EQ(c->GetInsideTemp(), 0.0);
    ASSERT_TRUE(sweep.Step(TSimSweep::ModeStep, *c, p, false, nullptr, nullptr));
    EXPECT_EQ(c->GetInsideTemp(), -2.0);
}

TEST(TSimSweep, CondensationReportedOncePerInsideTemperature)
{
    auto c = LoadExample("aussenwand-tauwasser.tkv");
    ASSERT_TRUE(c->IsValid());
    TSimSweep sweep;
    const std::vector<StepRecord> steps = RunSweep(sweep, *c, TSimParams());
    ASSERT_FALSE(steps.empty());

    // Group the steps by inside temperature: a report is due exactly at the
    // first condensing climate of each group, later ones log current values.
    int reports = 0, quietCondensing = 0;
    double groupTi = NAN;
    bool seenCondensing = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepRecord& s = steps[i];
        if (s.climate.ti != groupTi) {
            groupTi = s.climate.ti;
            seenCondensing = false;
        }
        const bool condensing = s.condensate > 0;
        EXPECT_EQ(s.reported, condensing && !seenCondensing) << "step " << i + 1;
        const bool isReportLine = s.log.rfind("Tau: 1440 h, ", 0) == 0;
        EXPECT_EQ(isReportLine, s.reported) << s.log;
        if (!s.reported) {
            EXPECT_EQ(s.log.rfind("Aktuelle Werte :  Ti=", 0), 0u) << s.log;
        }
        reports += s.reported;
        quietCondensing += condensing && !s.reported;
        seenCondensing = seenCondensing || condensing;
    }
    EXPECT_GE(reports, 2);
    EXPECT_GT(quietCondensing, reports);
}

TEST(TSimSweep, CondensationLineText)
{
    // The example condenses at its own climate: Ta -10, Ti 20, rFa 80, rFi 50.
    auto c = LoadExample("aussenwand-tauwasser.tkv");
    ASSERT_NEAR(ComputeGraphical(*c).condensate, 2.7136, 1e-4);
    const std::string line = U8(TSimSweep::CondensationLine(*c, ComputeGraphical(*c)));
    const std::string head = "Tau: 1440 h, Ti=20 °C, Ta=-10 °C, rFi=50 %, rFa=80 % : "
                             "Ausfall=2.71 kg/m² - Verdunstungung : 2160 h, T=20, rF=70 %, ";
    EXPECT_EQ(line.substr(0, head.size()), head);
    char evaporation[64];
    std::snprintf(evaporation, sizeof evaporation, "%0.2f kg/m²", ComputeGraphical(*c).evaporation);
    EXPECT_EQ(line.substr(head.size()), evaporation);
    EXPECT_EQ(U8(TSimSweep::CurrentValuesLine(*c)),
              "Aktuelle Werte :  Ti=20.0 °C, Ta=-10.0 °C, rFi=50 %, rFa=80 %");
}

TEST(TSimSweep, FinishRestoresTheComponentExactly)
{
    auto c = SimpleWall(7);
    c->ApplyClimate(false, {{21.3, 47.4}, {-12.5, 83}}, 7);
    const std::unique_ptr<TComponent> before = std::make_unique<TComponent>(*c);
    const double condensateBefore = ComputeGraphical(*c).condensate;
    const double uBefore = ComputeGraphical(*c).uValue;

    TSimSweep sweep;
    sweep.Step(TSimSweep::ModeStart, *c, TSimParams(), false, nullptr, nullptr);
    for (int i = 0; i < 20; ++i)
        sweep.Step(TSimSweep::ModeStep, *c, TSimParams(), false, nullptr, nullptr);
    // A layer changed while the run goes on is put back too.
    TLayerList changed = *c->GetLayers();
    changed.GetAt(1)->Set(0.5, 2.0, "anders", 1.0, 2.0);
    c->SetLayers(changed);
    ASSERT_NE(c->GetInsideTemp(), before->GetInsideTemp());

    wxString log;
    bool reported = true;
    EXPECT_TRUE(sweep.Step(TSimSweep::ModeFinish, *c, TSimParams(), false, &log, &reported));
    EXPECT_FALSE(sweep.IsRunActive());
    EXPECT_FALSE(sweep.HasBackup());

    EXPECT_EQ(c->GetInsideTemp(), 21.3);
    EXPECT_EQ(c->GetOutsideTemp(), -12.5);
    EXPECT_EQ(c->GetInsideHumidity(), 47.4);
    EXPECT_EQ(c->GetOutsideHumidity(), 83.0);
    EXPECT_EQ(c->GetType(), 7);
    EXPECT_EQ(c->GetRsi(), before->GetRsi());
    EXPECT_EQ(c->GetRse(), before->GetRse());
    EXPECT_EQ(c->GetEvapTempInside(), before->GetEvapTempInside());
    EXPECT_EQ(c->GetEvapHumidityInside(), before->GetEvapHumidityInside());
    EXPECT_EQ(c->GetCondHours(), before->GetCondHours());
    EXPECT_EQ(c->GetEvapHours(), before->GetEvapHours());
    ASSERT_EQ(c->GetLayers()->GetCount(), before->GetLayers()->GetCount());
    for (int i = 0; i < c->GetLayers()->GetCount(); ++i) {
        const TLayer* a = c->GetLayers()->GetAt(i);
        const TLayer* b = before->GetLayers()->GetAt(i);
        EXPECT_EQ(a->GetThickness(), b->GetThickness()) << i;
        EXPECT_EQ(a->GetLambda(), b->GetLambda()) << i;
        EXPECT_EQ(a->GetMaterial(), b->GetMaterial()) << i;
        EXPECT_EQ(a->GetMuMin(), b->GetMuMin()) << i;
        EXPECT_EQ(a->GetMuMax(), b->GetMuMax()) << i;
    }
    EXPECT_TRUE(c->GetData() == before->GetData());
    // Recalculated from the restored inputs.
    EXPECT_EQ(ComputeGraphical(*c).uValue, uBefore);
    EXPECT_EQ(ComputeGraphical(*c).condensate, condensateBefore);
    // This climate is dry, so the finish logs current values.
    ASSERT_EQ(condensateBefore, 0.0);
    EXPECT_FALSE(reported);
    EXPECT_EQ(U8(log), "Aktuelle Werte :  Ti=21.3 °C, Ta=-12.5 °C, rFi=47 %, rFa=83 %");
}

TEST(TSimSweep, FinishReportsWhenStillArmedAndTheRestoredClimateCondenses)
{
    auto c = LoadExample("aussenwand-tauwasser.tkv");
    ASSERT_GT(ComputeGraphical(*c).condensate, 0);
    // Dry climates only, so the report armed by the first step stays due.
    const TSimParams p = Params("20", "10", "20", "30", "2", "10", "10", "-25", "80", "90");

    TSimSweep armed;
    armed.Step(TSimSweep::ModeStart, *c, p, false, nullptr, nullptr);
    bool reported = true;
    ASSERT_TRUE(armed.Step(TSimSweep::ModeStep, *c, p, false, nullptr, &reported));
    ASSERT_FALSE(reported);
    ASSERT_TRUE(armed.IsCondArmed());
    wxString log;
    armed.Step(TSimSweep::ModeFinish, *c, p, false, &log, &reported);
    EXPECT_TRUE(reported);
    EXPECT_EQ(U8(log).rfind("Tau: 1440 h, Ti=20 °C, Ta=-10 °C, rFi=50 %, rFa=80 %", 0), 0u)
        << U8(log);

    // Disarmed by that report: the next run's finish before any step logs
    // current values.
    TSimSweep again;
    again.Step(TSimSweep::ModeStart, *c, p, false, nullptr, nullptr);
    again.Step(TSimSweep::ModeFinish, *c, p, false, &log, &reported);
    EXPECT_FALSE(reported);
    EXPECT_EQ(U8(log), "Aktuelle Werte :  Ti=20.0 °C, Ta=-10.0 °C, rFi=50 %, rFa=80 %");
}

TEST(TSimSweep, HeldMouseButtonSkipsEveryMode)
{
    auto c = SimpleWall();
    TSimSweep sweep;
    wxString log = "unchanged";
    bool reported = true;
    const TSimParams p;

    EXPECT_TRUE(sweep.Step(TSimSweep::ModeStart, *c, p, true, &log, &reported));
    EXPECT_FALSE(sweep.IsRunActive());
    EXPECT_FALSE(sweep.HasBackup());
    EXPECT_EQ(Str(ClimateOf(*c)), Str({20, -10, 50, 80}));

    sweep.Step(TSimSweep::ModeStart, *c, p, false, &log, &reported);
    sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, &reported);
    const Climate during = ClimateOf(*c);
    log = "unchanged";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sweep.Step(TSimSweep::ModeStep, *c, p, true, &log, &reported));
    EXPECT_TRUE(sweep.Step(TSimSweep::ModeFinish, *c, p, true, &log, &reported));
    EXPECT_EQ(log, "unchanged");
    EXPECT_FALSE(reported);
    EXPECT_EQ(Str(ClimateOf(*c)), Str(during));
    EXPECT_EQ(sweep.GetPhase(), 1);
    EXPECT_TRUE(sweep.HasBackup());

    // Released: the run goes on where it stood.
    EXPECT_TRUE(sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, &reported));
    EXPECT_EQ(Str(ClimateOf(*c)), Str({28, 8, 20, 30}));
}

TEST(TSimSweep, ComponentWithoutLayersOrClimateCannotRun)
{
    TComponent noLayers;
    noLayers.ApplyClimate(false, {{20, 50}, {-10, 80}}, 0);
    auto invalid = std::make_unique<TComponent>();
    TLayerList list;
    list.Insert(0, TLayer(0.24, 0.56, "Mauerwerk", 5.0, 10.0));
    invalid->SetLayers(list);

    for (TComponent* c : {&noLayers, invalid.get()}) {
        TSimSweep sweep;
        wxString log = "unchanged";
        for (int mode : {0, 1, 2})
            EXPECT_FALSE(sweep.Step(mode, *c, TSimParams(), false, &log, nullptr)) << mode;
        EXPECT_EQ(log, "unchanged");
        EXPECT_FALSE(sweep.HasBackup());
        EXPECT_FALSE(sweep.IsRunActive());
    }
}

TEST(TSimSweep, RunNeverMarksTheDocumentModifiedButRepaintsEveryStep)
{
    struct Listener : TComponentListener
    {
        int modified = 0, recalculated = 0;
        void ComponentModified() override { ++modified; }
        void ComponentRecalculated() override { ++recalculated; }
    } listener;
    auto c = SimpleWall();
    c->SetListener(&listener);
    TSimSweep sweep;
    const TSimParams p = Params("12", "0", "70", "80", "2", "10", "10", "-2", "80", "90");
    const std::vector<StepRecord> steps = RunSweep(sweep, *c, p);
    sweep.Step(TSimSweep::ModeFinish, *c, p, false, nullptr, nullptr);
    EXPECT_EQ(listener.modified, 0);
    // Start, every step, finish.
    EXPECT_EQ(listener.recalculated, static_cast<int>(steps.size()) + 2);
}

TEST(TSimSweep, ExtremeParametersStayFinite)
{
    const TSimParams cases[] = {
        Params("0", "0", "0", "0", "-9223372036854775808", "-9223372036854775808", "10", "-25",
               "80", "90"),
        Params("9223372036854775807", "-9223372036854775808", "9223372036854775807",
               "-9223372036854775808", "9223372036854775807", "9223372036854775807",
               "-9223372036854775808", "9223372036854775807", "-9223372036854775808",
               "9223372036854775807"),
        Params("1", "1", "1", "1", "0", "0", "0", "0", "1", "1"),
    };
    for (const TSimParams& p : cases) {
        auto c = SimpleWall();
        TSimSweep sweep;
        wxString log;
        sweep.Step(TSimSweep::ModeStart, *c, p, false, &log, nullptr);
        for (int i = 0; i < 12; ++i)
            sweep.Step(TSimSweep::ModeStep, *c, p, false, &log, nullptr);
        for (double v : {c->GetInsideTemp(), c->GetOutsideTemp(), c->GetInsideHumidity(),
                         c->GetOutsideHumidity()})
            EXPECT_TRUE(std::isfinite(v));
        sweep.Step(TSimSweep::ModeFinish, *c, p, false, &log, nullptr);
        EXPECT_EQ(Str(ClimateOf(*c)), Str({20, -10, 50, 80}));
    }
}

TEST(TSimSweep, CountedStepsAreTheStepsARunMakes)
{
    const TSimParams cases[] = {
        TSimParams(),
        Params("12", "0", "70", "80", "2", "10", "10", "-2", "80", "90"),
        Params("10", "10", "20", "30", "2", "10", "10", "-25", "80", "90"), // ends at once
        Params("30", "10", "90", "95", "3", "7", "10", "-25", "80", "90"),  // starts past limits
        Params("20", "-5", "40", "50", "1", "25", "18", "-6", "60", "60"),
    };
    for (const TSimParams& p : cases) {
        auto c = SimpleWall();
        TSimSweep sweep;
        const std::vector<StepRecord> steps = RunSweep(sweep, *c, p);
        ASSERT_LT(steps.size(), 100000u);
        EXPECT_EQ(TSimSweep::CountSteps(p, 1000000), static_cast<long long>(steps.size()))
            << p.startTi << " " << p.startTa;
        // Past the cap the count stops one beyond it.
        if (!steps.empty()) {
            EXPECT_EQ(TSimSweep::CountSteps(p, 0), 1);
        }
    }
}
