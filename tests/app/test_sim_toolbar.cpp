// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation fields on the toolbar must all be reachable in the frame
// as it opens on a 1280 x 1024 screen (1024 pixels wide).
#include "test_sim_helpers.h"

#include <gtest/gtest.h>

#include <wx/dcscreen.h>
#include <wx/stattext.h>

TEST(SimulationToolBar, EveryFieldFitsTheFrame)
{
    ASSERT_EQ(wxScreenDC().GetSize(), wxSize(1280, 1024)) << "run under the test's Xvfb screen";
    TFrame* frame = tkvtest::Frame();
    tkvtest::Pump();
    const int clientRight = frame->ClientToScreen(wxPoint(frame->GetClientSize().x, 0)).x;
    EXPECT_EQ(frame->GetClientSize().x, 1024);

    const std::vector<wxTextCtrl*> fields = simtest::ParamFields();
    ASSERT_EQ(fields.size(), 10u);
    const char* const initial[10] = {"30", "10", "20", "30", "2", "10", "10", "-25", "80", "90"};
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        wxTextCtrl* field = fields[i];
        EXPECT_TRUE(field->IsShown());
        EXPECT_EQ(field->GetSize().x, 30);
        const int right = field->GetScreenPosition().x + field->GetSize().x;
        EXPECT_LE(right, clientRight);
        EXPECT_EQ(field->GetValue(), initial[i]);
        // The toolbar's smaller font, taken over at creation.
        EXPECT_LT(field->GetFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());
    }

    // The labels before the fields share that font and keep their texts.
    int labels = 0;
    for (wxWindow* child : simtest::ToolBar()->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            ++labels;
            EXPECT_EQ(label->GetFont().GetPointSize(), fields[0]->GetFont().GetPointSize());
            EXPECT_LE(label->GetScreenPosition().x + label->GetSize().x, clientRight);
        }
    }
    EXPECT_EQ(labels, 10);
}
