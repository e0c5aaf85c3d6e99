// SPDX-License-Identifier: GPL-3.0-or-later
// A simulation run puts passing climates into the shown component: nothing
// of them may reach a file, and the tools, menu items and status bar follow
// the run however it ends.
#include "test_sim_helpers.h"

#include "model/componentfile.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

namespace {

class RunAndFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simtest::SetDefaultParams();
        m_dir = apptest::MakeTempDir("runsave");
        m_path = m_dir + "/wand.tkv";
        apptest::WriteBytes(m_path,
                            apptest::ReadBytes(simtest::ExamplePath("aussenwand-tauwasser.tkv")));
        ASSERT_NE(simtest::OpenAndPaint(m_path), nullptr);
        m_doc = tkvtest::Document();
        // The user's own change, not yet saved.
        TClimate climate = m_doc->GetComponent()->GetClimate();
        climate.inside.humidity = 55.0;
        m_doc->SetClimate(climate, m_doc->GetComponent()->GetType());
        m_own = m_doc->GetComponent()->GetData();
        ASSERT_TRUE(m_doc->IsModified());
    }
    void TearDown() override
    {
        tkvtest::Frame()->GetTimer()->Stop();
        simtest::CloseToNew();
        apptest::RemoveTree(m_dir);
    }

    void StartAndStep(int ticks)
    {
        apptest::Command(ID_SIM_START);
        simtest::HoldRealTimer();
        for (int i = 0; i < ticks; ++i)
            simtest::Tick();
        ASSERT_FALSE(m_doc->GetComponent()->GetData().climate == m_own.climate)
            << "the run applies its own climate";
    }

    TComponentData Saved() const
    {
        std::string error;
        std::unique_ptr<TComponent> c = LoadComponentFile(std::string(m_path.fn_str()), &error);
        EXPECT_NE(c, nullptr) << error;
        return c ? c->GetData() : TComponentData();
    }

    bool Menu(int id) const { return tkvtest::Frame()->GetEditMenu()->IsEnabled(id); }
    bool ToolPressed() const { return simtest::ToolBar()->GetToolState(ID_TOOL_SIMULATION); }

    wxString m_dir, m_path;
    TDocument* m_doc = nullptr;
    TComponentData m_own;
};

TEST_F(RunAndFile, SavingDuringARunWritesTheComponentsOwnState)
{
    StartAndStep(3);
    apptest::Command(wxID_SAVE);
    EXPECT_TRUE(Saved().climate == m_own.climate);
    EXPECT_TRUE(Saved() == m_own);
    EXPECT_FALSE(m_doc->IsModified());
    // The run goes on with its own climate.
    EXPECT_TRUE(tkvtest::Frame()->GetRunControl().IsRunActive());
    EXPECT_FALSE(m_doc->GetComponent()->GetData().climate == m_own.climate);

    // Ended, the component is the saved one: no "*" is right.
    apptest::Command(ID_SIM_END);
    simtest::Tick();
    EXPECT_TRUE(m_doc->GetComponent()->GetData() == m_own);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(RunAndFile, EndFromTheMenuReleasesTheTool)
{
    StartAndStep(2);
    EXPECT_TRUE(ToolPressed());
    EXPECT_FALSE(Menu(ID_SIM_START));
    EXPECT_TRUE(Menu(ID_SIM_END));
    apptest::Command(ID_SIM_END);
    EXPECT_FALSE(ToolPressed());
    EXPECT_TRUE(Menu(ID_SIM_START));
    EXPECT_FALSE(Menu(ID_SIM_END));
    simtest::Tick();
    EXPECT_FALSE(ToolPressed());
    EXPECT_EQ(simtest::Status(0), "Simulation beendet");
}

TEST_F(RunAndFile, NewDocumentDuringARunEndsItVisibly)
{
    StartAndStep(2);
    EXPECT_NE(simtest::Status(1).find("Aktuelle Werte"), std::string::npos);
    m_doc->Modify(false);
    apptest::Command(wxID_NEW);
    EXPECT_FALSE(tkvtest::Frame()->GetRunControl().IsRunActive());
    EXPECT_FALSE(ToolPressed());
    EXPECT_FALSE(Menu(ID_SIM_START) && Menu(ID_SIM_END)) << "Start and Ende both offered";
    EXPECT_EQ(simtest::Status(0), "");
    EXPECT_EQ(simtest::Status(1), "");
    EXPECT_FALSE(simtest::ToolBar()->GetToolEnabled(ID_TOOL_WATER));
    // The file keeps what it had: the question was not answered with "Ja".
    EXPECT_EQ(Saved().climate.inside.humidity, 50.0);
}

} // namespace
