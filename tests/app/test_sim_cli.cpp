// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run in the window, ticked by hand and continued through "Wasser"
// at every pause, gives the same log lines and the same condensation reports
// as tkv-calc --sweep on the same file.
#include "test_sim_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TLine
{
    bool reported;
    std::string text;
    bool operator==(const TLine& o) const { return reported == o.reported && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const TLine& l)
{
    return os << (l.reported ? "* " : "  ") << l.text;
}

// The step lines and the end line of tkv-calc's sweep report: "%5ld" or
// " Ende", then " * " or "   ", then the log text.
bool ReadCliSweep(const std::string& output, std::vector<TLine>* steps, TLine* end)
{
    std::istringstream in(output);
    std::string line;
    bool haveEnd = false;
    while (std::getline(in, line)) {
        if (line.size() < 8 || (line[6] != '*' && line[6] != ' ') || line[5] != ' ' ||
            line[7] != ' ')
            continue;
        const std::string label = line.substr(0, 5);
        const TLine parsed{line[6] == '*', line.substr(8)};
        if (label == " Ende") {
            *end = parsed;
            haveEnd = true;
        } else if (label.find_first_not_of(" 0123456789") == std::string::npos) {
            steps->push_back(parsed);
        }
    }
    return haveEnd;
}

} // namespace

TEST(SimulationAgainstCli, SameLogLinesAndReports)
{
    const wxString example = simtest::ExamplePath("aussenwand-tauwasser.tkv");
    const wxString dir = apptest::MakeTempDir("simcli");
    const wxString out = dir + "/sweep.txt";
    const std::string command = std::string("\"" TKV_BINARY_DIR "/src/cli/tkv-calc\" --sweep \"") +
                                example.utf8_string() + "\" > \"" + out.utf8_string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<TLine> cliSteps;
    TLine cliEnd;
    ASSERT_TRUE(ReadCliSweep(apptest::ReadBytes(out), &cliSteps, &cliEnd));
    apptest::RemoveTree(dir);
    ASSERT_GT(cliSteps.size(), 100u);

    simtest::SetDefaultParams();
    TView* view = simtest::OpenAndPaint(example);
    ASSERT_NE(view, nullptr);
    TFrame* frame = tkvtest::Frame();

    simtest::ClickTool(ID_TOOL_SIMULATION);
    simtest::HoldRealTimer();
    simtest::Tick();
    ASSERT_EQ(frame->GetRunControl().GetState(), TRunControl::State::Running);

    std::vector<TLine> guiSteps;
    const size_t limit = cliSteps.size() + 10;
    while (frame->GetTimer()->IsRunning() && guiSteps.size() < limit) {
        simtest::Tick();
        if (!frame->GetTimer()->IsRunning())
            break; // this tick ended the run: its line is the end line
        const bool paused = simtest::WaterPressed();
        // A pause is exactly a step that reported condensate.
        EXPECT_EQ(paused, !frame->GetRunControl().IsAdvancing());
        guiSteps.push_back({paused, simtest::Status(1)});
        if (paused)
            simtest::ClickTool(ID_TOOL_WATER);
        // Let the repaints of a few steps through now and then, as the
        // event loop would between ticks.
        if (guiSteps.size() % 500 == 0)
            tkvtest::Pump(1);
    }
    ASSERT_FALSE(frame->GetTimer()->IsRunning());
    const std::string endText = simtest::Status(1);
    const TLine guiEnd{endText.rfind("Tau:", 0) == 0, endText};

    ASSERT_EQ(guiSteps.size(), cliSteps.size());
    size_t mismatches = 0;
    for (size_t i = 0; i < guiSteps.size() && mismatches < 5; ++i) {
        if (!(guiSteps[i] == cliSteps[i])) {
            ++mismatches;
            ADD_FAILURE() << "step " << i + 1 << ": window " << guiSteps[i] << "\n   tkv-calc "
                          << cliSteps[i];
        }
    }
    EXPECT_EQ(guiEnd, cliEnd);
    size_t reports = 0;
    for (const TLine& l : guiSteps)
        reports += l.reported;
    EXPECT_GT(reports, 1u);

    simtest::ToolBar()->ToggleTool(ID_TOOL_SIMULATION, false);
    simtest::CloseToNew();
}
