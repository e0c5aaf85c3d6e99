// SPDX-License-Identifier: GPL-3.0-or-later
// The view's life cycle on the main window's canvas and the model's refresh
// seam.
#include "apptest.h"

#include "view/canvas.h"
#include "view/view.h"

#include <gtest/gtest.h>

#include <wx/timer.h>

TEST(ViewLifeCycle, NewDocumentReplacesTheViewAndStopsTheTimer)
{
    TFrame* frame = tkvtest::Frame();
    wxView* old = frame->GetCanvas()->GetView();
    ASSERT_NE(old, nullptr);
    frame->GetTimer()->Start(100000);
    apptest::Command(wxID_NEW);
    EXPECT_FALSE(frame->GetTimer()->IsRunning());
    wxView* now = frame->GetCanvas()->GetView();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now, tkvtest::Document()->GetFirstView());
    EXPECT_EQ(frame->GetCanvas()->GetHoverView(), now);
    EXPECT_EQ(tkvtest::App().GetDocManager()->GetDocuments().GetCount(), 1u);
}

TEST(RefreshSeam, ChangesMarkTheDocumentAndRepaint)
{
    apptest::Command(wxID_NEW);
    TDocument* doc = tkvtest::Document();
    auto* view = dynamic_cast<TView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    TComponent* c = doc->GetComponent();
    EXPECT_EQ(tkvtest::Document()->GetComponent(), c);

    // Layers without a climate: modified, nothing to draw yet.
    apptest::AddLayer("Ziegel");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(view->GetGeometry().drawn);

    // The climate dialog's path: recalculated, drawn at once for the screen.
    doc->Modify(false);
    c->ApplyClimate(true, {{20, 50}, {-10, 80}}, 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->GetGeometry().drawn);
    EXPECT_EQ(view->GetGeometry().left, 192);
    EXPECT_EQ(view->GetGeometry().vapBottom, 623);
    ASSERT_EQ(view->GetGeometry().boundaryX.size(), 2u);
    EXPECT_DOUBLE_EQ(view->GetGeometry().boundaryX[1], 640.0);

    // The simulation's path leaves the flag alone but still repaints.
    doc->Modify(false);
    TLayerList two = *c->GetLayers();
    two.Insert(1, TLayer(0.24, 0.04, "Dämmung", 1.0, 1.0));
    c->SetLayers(two);
    doc->Modify(false);
    c->ApplyClimate(false, {{20, 50}, {-5, 80}}, 0);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(view->GetGeometry().boundaryX.size(), 3u);
    EXPECT_DOUBLE_EQ(view->GetGeometry().boundaryX[1], 416.0);
    tkvtest::Pump();
    doc->Modify(false);
}
