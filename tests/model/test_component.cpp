// SPDX-License-Identifier: GPL-3.0-or-later

#include "componentfields.h"
#include "model/component.h"

#include <gtest/gtest.h>

namespace {

struct RecordingListener : TComponentListener
{
    int modified = 0;
    int recalculated = 0;
    void ComponentModified() override { ++modified; }
    void ComponentRecalculated() override { ++recalculated; }
};

TLayerList OneLayer(double d = 0.24, double lambda = 0.56)
{
    TLayerList list;
    list.Insert(0, TLayer(d, lambda, "Ziegel", 5.0, 10.0));
    return list;
}

} // namespace

TEST(TComponent, NewDocumentComponentIsEmptyAndInvalid)
{
    TComponent c;
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(c.GetLayers()->GetCount(), 0);
    EXPECT_EQ(c.GetType(), 0);
    EXPECT_DOUBLE_EQ(c.GetInsideTemp(), 0.0);
    EXPECT_DOUBLE_EQ(c.GetEvapTempInside(), 20.0);
    EXPECT_DOUBLE_EQ(c.GetEvapHumidityOutside(), 70.0);
    EXPECT_DOUBLE_EQ(c.GetCondHours(), 1440.0);
    EXPECT_DOUBLE_EQ(c.GetEvapHours(), 2160.0);
}

TEST(TComponent, ApplyClimateAppliesTheTypeTable)
{
    struct Case
    {
        int type;
        double rsi;
        double rse;
    };
    const Case cases[] = {{0, 0.13, 0.04}, {1, 0.13, 0.08}, {3, 0.13, 0.0},
                          {7, 0.17, 0.17}, {9, 0.17, 0.04}, {10, 0.17, 0.0}};
    for (const Case& k : cases) {
        TComponent c;
        c.ApplyClimate(true, {{20, 50}, {-10, 80}}, k.type);
        EXPECT_DOUBLE_EQ(c.GetRsi(), k.rsi) << k.type;
        EXPECT_DOUBLE_EQ(c.GetRse(), k.rse) << k.type;
        EXPECT_EQ(c.GetType(), k.type);
    }
    // An index outside the table keeps the resistances but is stored.
    TComponent c;
    c.ApplyClimate(true, {{20, 50}, {-10, 80}}, 7);
    c.ApplyClimate(true, {{20, 50}, {-10, 80}}, 11);
    EXPECT_EQ(c.GetType(), 11);
    EXPECT_DOUBLE_EQ(c.GetRsi(), 0.17);
    EXPECT_DOUBLE_EQ(c.GetRse(), 0.17);
}

TEST(TComponent, ApplyClimateWithoutLayersStoresButDoesNotCalculate)
{
    TComponent c;
    RecordingListener l;
    c.SetListener(&l);
    c.ApplyClimate(true, {{20, 50}, {-10, 80}}, 0);
    EXPECT_TRUE(c.IsValid());
    EXPECT_EQ(l.modified, 0);
    EXPECT_EQ(l.recalculated, 0);
}

TEST(TComponent, ModifyFlagAndRefreshGoThroughTheListener)
{
    TComponent c;
    RecordingListener l;
    c.SetListener(&l);

    c.SetLayers(OneLayer()); // not valid: modified only
    EXPECT_EQ(l.modified, 1);
    EXPECT_EQ(l.recalculated, 0);

    c.ApplyClimate(false, {{20, 50}, {-10, 80}}, 0); // simulation
    EXPECT_EQ(l.modified, 1);
    EXPECT_EQ(l.recalculated, 1);

    c.ApplyClimate(true, {{20, 50}, {-10, 80}}, 0); // climate dialog
    EXPECT_EQ(l.modified, 2);
    EXPECT_EQ(l.recalculated, 2);

    c.SetLayers(OneLayer(0.3)); // valid with layers: both
    EXPECT_EQ(l.modified, 3);
    EXPECT_EQ(l.recalculated, 3);
}

TEST(TComponent, CopyOwnsItsLayersAndRestoreTakesBackEveryValue)
{
    TComponent c;
    TLayerList two;
    two.Insert(0, TLayer(0.015, 0.7, "Putz", 10, 10));
    two.Insert(1, TLayer(0.24, 0.81, "Ziegel", 5, 10));
    c.SetLayers(two);
    c.ApplyClimate(false, {{20, 50}, {-10, 80}}, 3);

    TComponent backup(c);
    EXPECT_EQ(backup.GetLayers()->GetAt(0)->GetMaterial(), "Putz");
    EXPECT_EQ(backup.GetLayers()->GetAt(1)->GetMaterial(), "Ziegel");
    EXPECT_DOUBLE_EQ(backup.GetRse(), 0.0);
    EXPECT_TRUE(backup.IsValid()); // the inputs are one value, the given climate with them

    c.ApplyClimate(false, {{25, 60}, {5, 40}}, 7);
    TLayerList changed = *c.GetLayers();
    changed.GetAt(1)->Set(1, 1, "anders", 1, 1);
    c.SetLayers(changed);
    EXPECT_EQ(backup.GetLayers()->GetAt(1)->GetMaterial(), "Ziegel"); // the copy is its own
    c.Restore(backup.GetData());
    EXPECT_EQ(c.GetLayers()->GetCount(), 2); // same layers, old values
    EXPECT_EQ(c.GetLayers()->GetAt(1)->GetMaterial(), "Ziegel");
    EXPECT_DOUBLE_EQ(c.GetOutsideTemp(), -10.0);
    EXPECT_DOUBLE_EQ(c.GetInsideHumidity(), 50.0);
    EXPECT_EQ(c.GetType(), 3);
    EXPECT_DOUBLE_EQ(c.GetRsi(), 0.13);
    EXPECT_TRUE(c.IsValid());
}

TEST(TComponent, SetLayersReplacesTheLayers)
{
    TComponent c;
    TLayerList list;
    const TLayer keep(0.1, 1, "a", 1, 1);
    list.Insert(0, keep);
    list.Insert(1, TLayer(0.2, 1, "b", 1, 1));
    c.SetLayers(list);

    TLayerList next;
    next.Insert(0, keep);
    next.Insert(1, TLayer(0.3, 1, "c", 1, 1));
    c.SetLayers(next);
    EXPECT_EQ(c.GetLayers()->GetCount(), 2);
    EXPECT_EQ(c.GetLayers()->GetAt(0)->GetMaterial(), "a");
    EXPECT_EQ(c.GetLayers()->GetAt(1)->GetMaterial(), "c");
}

// Snapshots (undo, redo, the end of a simulation run) and the results'
// cache see the inputs only through GetData and operator==: an input that
// one of them misses is lost or never recomputed.
TEST(TComponentData, EveryInputSurvivesSnapshotAndRestore)
{
    const TComponentData base = componentfields::Base();
    for (const componentfields::TFieldChange& field : componentfields::Changes()) {
        SCOPED_TRACE(field.name);
        TComponent changed(base);
        field.change(changed);
        const TComponentData snapshot = changed.GetData();
        EXPECT_FALSE(snapshot == base) << "operator== misses the input";
        EXPECT_TRUE(snapshot != base);

        TComponent other(base);
        RecordingListener l;
        other.SetListener(&l);
        other.Restore(snapshot);
        EXPECT_TRUE(other.GetData() == snapshot);
        EXPECT_EQ(l.recalculated, 1);
        EXPECT_EQ(l.modified, 0);
        other.Restore(base);
        EXPECT_TRUE(other.GetData() == base);

        TComponent fresh;
        fresh.Restore(snapshot);
        EXPECT_TRUE(fresh.GetData() == snapshot);
        EXPECT_TRUE(TComponent(changed).GetData() == snapshot);
    }
}
