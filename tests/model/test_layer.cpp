// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TLayer Make(double d)
{
    return TLayer(d, 1.0, "x", 1.0, 2.0);
}

// The layers by their thickness, which tells them apart here.
std::vector<double> Slots(const TLayerList& list)
{
    std::vector<double> v;
    for (int i = 0; i < list.GetCount(); ++i)
        v.push_back(list.GetAt(i)->GetThickness());
    return v;
}

} // namespace

TEST(TLayer, ConstructorTakesLambdaBeforeName)
{
    TLayer l(0.24, 0.68, "Ziegel", 5.0, 10.0);
    EXPECT_DOUBLE_EQ(l.GetThickness(), 0.24);
    EXPECT_DOUBLE_EQ(l.GetLambda(), 0.68);
    EXPECT_EQ(l.GetMaterial(), "Ziegel");
    EXPECT_DOUBLE_EQ(l.GetMuMin(), 5.0);
    EXPECT_DOUBLE_EQ(l.GetMuMax(), 10.0);
    l.Set(0.1, 0.04, "", 1.0, 1.0);
    EXPECT_EQ(l.GetMaterial(), "");
    EXPECT_DOUBLE_EQ(l.GetLambda(), 0.04);
}

TEST(TLayerList, InsertRemoveSwapAndCopy)
{
    const TLayer a = Make(1), b = Make(2), c = Make(3), d = Make(4);

    TLayerList list;
    EXPECT_EQ(list.GetCount(), 0);
    list.Insert(0, b);                 // first into an empty list
    list.Insert(1, d);                 // pos == count appends
    list.Insert(0, a);                 // front
    list.Insert(2, c);                 // middle moves the rest up
    EXPECT_EQ(Slots(list), (std::vector<double>{1, 2, 3, 4}));

    TLayerList copy = list;
    EXPECT_EQ(Slots(copy), Slots(list)); // equal values, layers of its own

    list.Remove(1);
    EXPECT_EQ(Slots(list), (std::vector<double>{1, 3, 4}));
    list.Remove(2);
    list.Remove(0);
    EXPECT_EQ(Slots(list), (std::vector<double>{3}));
    EXPECT_EQ(Slots(copy), (std::vector<double>{1, 2, 3, 4})); // untouched

    list.SetAt(0, b);
    EXPECT_EQ(list.GetAt(0)->GetThickness(), 2);
    list.GetAt(0)->Set(5, 1.0, "y", 1.0, 2.0);
    EXPECT_EQ(copy.GetAt(1)->GetThickness(), 2); // a copy shares nothing

    copy.Swap(0, 3);
    EXPECT_EQ(Slots(copy), (std::vector<double>{4, 2, 3, 1}));
}
