// SPDX-License-Identifier: GPL-3.0-or-later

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
    TComponent c(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(c.GetLayers()->GetCount(), 0);
    EXPECT_EQ(c.GetType(), 0);
    EXPECT_EQ(c.GetTypeCount(), 11);
    EXPECT_EQ(c.GetTypeNames()[0], wxString::FromUTF8("1: Außenwand (ausgenommen 2.)"));
    EXPECT_EQ(c.GetTypeNames()[10], "10: Bodenplatte");
    EXPECT_DOUBLE_EQ(c.GetInsideTemp(), 0.0);
    EXPECT_DOUBLE_EQ(c.GetEvapTempInside(), 20.0);
    EXPECT_DOUBLE_EQ(c.GetEvapHumidityOutside(), 70.0);
    EXPECT_DOUBLE_EQ(c.GetCondHours(), 1440.0);
    EXPECT_DOUBLE_EQ(c.GetEvapHours(), 2160.0);
    EXPECT_EQ(c.GetSamplesPerLayer(), 100);
    EXPECT_EQ(c.GetAllocLayers(), 0);
}

TEST(TComponent, SetClimateStopsAtTheFirstBadPair)
{
    TComponent c(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(c.SetClimate(true, "-10", "20,5", "80", "50", 0));
    EXPECT_DOUBLE_EQ(c.GetOutsideTemp(), 0.0);
    EXPECT_DOUBLE_EQ(c.GetInsideTemp(), 0.0);
    EXPECT_FALSE(c.IsValid());

    EXPECT_FALSE(c.SetClimate(true, "-10", "", "80", "50", 0));
    EXPECT_DOUBLE_EQ(c.GetOutsideTemp(), 0.0);

    // Temperatures stored, humidities not, nothing else.
    EXPECT_FALSE(c.SetClimate(true, "-10", "20", "80", "", 7));
    EXPECT_DOUBLE_EQ(c.GetOutsideTemp(), -10.0);
    EXPECT_DOUBLE_EQ(c.GetInsideTemp(), 20.0);
    EXPECT_DOUBLE_EQ(c.GetOutsideHumidity(), 0.0);
    EXPECT_EQ(c.GetType(), 0);
    EXPECT_DOUBLE_EQ(c.GetRsi(), 0.0);
    EXPECT_FALSE(c.IsValid());
}

TEST(TComponent, SetClimateAppliesTheTypeTable)
{
    struct Case { int type; double rsi; double rse; };
    const Case cases[] = {{0, 0.13, 0.04}, {1, 0.13, 0.08}, {3, 0.13, 0.0},
                          {7, 0.17, 0.17}, {9, 0.17, 0.04}, {10, 0.17, 0.0}};
    for (const Case& k : cases) {
        TComponent c(0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(c.SetClimate(true, "-10", "20", "80", "50", k.type));
        EXPECT_DOUBLE_EQ(c.GetRsi(), k.rsi) << k.type;
        EXPECT_DOUBLE_EQ(c.GetRse(), k.rse) << k.type;
        EXPECT_EQ(c.GetType(), k.type);
    }
    // An index outside the table keeps the resistances but is stored.
    TComponent c(0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(c.SetClimate(true, "-10", "20", "80", "50", 7));
    ASSERT_TRUE(c.SetClimate(true, "-10", "20", "80", "50", 11));
    EXPECT_EQ(c.GetType(), 11);
    EXPECT_DOUBLE_EQ(c.GetRsi(), 0.17);
    EXPECT_DOUBLE_EQ(c.GetRse(), 0.17);
}

TEST(TComponent, SetClimateWithoutLayersStoresButDoesNotCalculate)
{
    TComponent c(0, 0, 0, 0, 0, 0);
    RecordingListener l;
    c.SetListener(&l);
    ASSERT_TRUE(c.SetClimate(true, "-10", "20", "80", "50", 0));
    EXPECT_TRUE(c.IsValid());
    EXPECT_EQ(c.GetAllocLayers(), 0);
    EXPECT_EQ(l.modified, 0);
    EXPECT_EQ(l.recalculated, 0);
}

TEST(TComponent, ModifyFlagAndRefreshGoThroughTheListener)
{
    TComponent c(0, 0, 0, 0, 0, 0);
    RecordingListener l;
    c.SetListener(&l);

    c.SetLayers(OneLayer()); // not valid: modified only
    EXPECT_EQ(l.modified, 1);
    EXPECT_EQ(l.recalculated, 0);
    EXPECT_EQ(c.GetAllocLayers(), 0);

    ASSERT_TRUE(c.SetClimate(false, "-10", "20", "80", "50", 0)); // simulation
    EXPECT_EQ(l.modified, 1);
    EXPECT_EQ(l.recalculated, 1);
    EXPECT_EQ(c.GetAllocLayers(), 1);

    ASSERT_TRUE(c.SetClimate(true, "-10", "20", "80", "50", 0)); // climate dialog
    EXPECT_EQ(l.modified, 2);
    EXPECT_EQ(l.recalculated, 2);

    c.SetLayers(OneLayer(0.3)); // valid with layers: both
    EXPECT_EQ(l.modified, 3);
    EXPECT_EQ(l.recalculated, 3);
}

TEST(TComponent, MaxSatPressureResetOnlyBySetClimate)
{
    TComponent c(0, 0, 0, 0, 0, 0);
    c.SetLayers(OneLayer());
    ASSERT_TRUE(c.SetClimate(false, "-10", "30", "80", "50", 0));
    const double hot = c.GetMaxSatPressure();
    ASSERT_TRUE(c.SetClimate(false, "-10", "20", "80", "50", 0));
    EXPECT_LT(c.GetMaxSatPressure(), hot);
    // Ti >= Ta: the largest sample is the inside air itself.
    EXPECT_DOUBLE_EQ(c.GetMaxSatPressure(), c.GetSampleSatPressures()[0]);

    // SetLayers keeps the largest value of earlier calculations.
    ASSERT_TRUE(c.SetClimate(false, "-10", "30", "80", "50", 0));
    c.SetInsideTemp(20.0);
    c.SetLayers(OneLayer(0.3));
    EXPECT_DOUBLE_EQ(c.GetMaxSatPressure(), hot);
}

TEST(TComponent, CopyOwnsItsLayersAndAssignRestoresValues)
{
    TComponent c(0, 0, 0, 0, 0, 0);
    TLayerList two;
    two.Insert(0, TLayer(0.015, 0.7, "Putz", 10, 10));
    two.Insert(1, TLayer(0.24, 0.81, "Ziegel", 5, 10));
    c.SetLayers(two);
    ASSERT_TRUE(c.SetClimate(false, "-10", "20", "80", "50", 3));

    TComponent backup(c);
    EXPECT_EQ(backup.GetLayers()->GetAt(0)->GetMaterial(), "Putz");
    EXPECT_EQ(backup.GetLayers()->GetAt(1)->GetMaterial(), "Ziegel");
    EXPECT_DOUBLE_EQ(backup.GetRse(), 0.0);
    EXPECT_FALSE(backup.IsValid()); // validity is not copied
    EXPECT_EQ(backup.GetAllocLayers(), 0);

    ASSERT_TRUE(c.SetClimate(false, "5", "25", "40", "60", 7));
    TLayerList changed = *c.GetLayers();
    changed.GetAt(1)->Set(1, 1, "anders", 1, 1);
    c.SetLayers(changed);
    EXPECT_EQ(backup.GetLayers()->GetAt(1)->GetMaterial(), "Ziegel"); // the copy is its own
    c.Assign(backup);
    EXPECT_EQ(c.GetLayers()->GetCount(), 2); // same layers, old values
    EXPECT_EQ(c.GetLayers()->GetAt(1)->GetMaterial(), "Ziegel");
    EXPECT_DOUBLE_EQ(c.GetOutsideTemp(), -10.0);
    EXPECT_DOUBLE_EQ(c.GetInsideHumidity(), 50.0);
    EXPECT_EQ(c.GetType(), 3);
    EXPECT_DOUBLE_EQ(c.GetRsi(), 0.13);
    EXPECT_TRUE(c.IsValid());
    EXPECT_EQ(c.GetAllocLayers(), 0); // results dropped
}

TEST(TComponent, SetLayersReplacesTheLayers)
{
    TComponent c(0, 0, 0, 0, 0, 0);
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
