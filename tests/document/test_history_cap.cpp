// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history keeps at most so many steps and so much memory, dropping
// the oldest; undo still leads exactly back through what is kept, and a
// saved state that was dropped can no longer clear the modified flag.
#include "document/commandhistory.h"
#include "document/document.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <memory>

namespace {

class HistoryCap : public ::testing::Test
{
protected:
    // The component of n layers, the i-th change of a series (Ti = i).
    static TClimate ClimateOf(int i) { return {{static_cast<double>(i), 50.0}, {-10.0, 80.0}}; }

    wxInitializer m_init;
};

} // namespace

TEST_F(HistoryCap, TheDocumentsHistoryHasTheDefaultBounds)
{
    TDocument doc;
    std::unique_ptr<wxCommandProcessor> processor(doc.OnCreateCommandProcessor());
    auto* history = dynamic_cast<TCommandHistory*>(processor.get());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetMaxCommands(), 1000);
}

TEST_F(HistoryCap, OldestStepsGoBeyondTheStepLimit)
{
    TDocument doc;
    doc.SetCommandProcessor(new TCommandHistory(5, 1u << 30));
    doc.SetLayers(TLayerList());
    doc.GetCommandProcessor()->MarkAsSaved();
    for (int i = 1; i <= 8; ++i)
        doc.SetClimate(ClimateOf(i), 0);
    EXPECT_EQ(doc.GetCommandProcessor()->GetCommands().GetCount(), 5u);
    int undone = 0;
    while (doc.GetCommandProcessor()->CanUndo()) {
        doc.GetCommandProcessor()->Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 5);
    // Back to the state before the oldest step kept, not to the saved one.
    EXPECT_EQ(doc.GetComponent()->GetClimate(), ClimateOf(3));
    EXPECT_TRUE(doc.IsModified());
    while (doc.GetCommandProcessor()->CanRedo())
        doc.GetCommandProcessor()->Redo();
    EXPECT_EQ(doc.GetComponent()->GetClimate(), ClimateOf(8));
}

TEST_F(HistoryCap, OldestStepsGoBeyondTheMemoryLimitAndTheNewestStays)
{
    TLayerList layers;
    for (int i = 0; i < 300; ++i)
        layers.Insert(i, TLayer(0.01, 0.5, wxString::Format("Baustoff %d", i), 5.0, 10.0));
    TComponentData data;
    data.layers = layers;
    const size_t perStep = 2 * ComponentDataBytes(data);
    EXPECT_GT(perStep, 300 * sizeof(TLayer));

    const size_t limit = 10 * perStep + perStep / 2;
    TDocument doc;
    auto* history = new TCommandHistory(1000, limit);
    doc.SetCommandProcessor(history);
    doc.SetLayers(layers);
    for (int i = 1; i <= 40; ++i)
        doc.SetClimate(ClimateOf(i), 0);
    EXPECT_LE(history->GetBytes(), limit);
    EXPECT_EQ(history->GetCommands().GetCount(), 10u);

    // A single step larger than the limit is still undoable.
    TDocument small;
    auto* tiny = new TCommandHistory(1000, 1);
    small.SetCommandProcessor(tiny);
    small.SetLayers(layers);
    small.SetClimate(ClimateOf(1), 0);
    EXPECT_EQ(tiny->GetCommands().GetCount(), 1u);
    ASSERT_TRUE(tiny->CanUndo());
    tiny->Undo();
    EXPECT_EQ(small.GetComponent()->GetLayers()->GetCount(), 300);
}
