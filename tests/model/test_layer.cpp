#include "model/layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Layers
{
    std::vector<std::unique_ptr<TLayer>> owned;
    TLayer* Make(double d)
    {
        owned.push_back(std::make_unique<TLayer>(d, 1.0, "x", 1.0, 2.0));
        return owned.back().get();
    }
};

std::vector<TLayer*> Slots(const TLayerList& list)
{
    std::vector<TLayer*> v;
    for (int i = 0; i < list.GetCount(); ++i)
        v.push_back(list.GetAt(i));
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

TEST(TLayerList, InsertRemoveAndSharedAssign)
{
    Layers f;
    TLayer* a = f.Make(1);
    TLayer* b = f.Make(2);
    TLayer* c = f.Make(3);
    TLayer* d = f.Make(4);

    TLayerList list;
    EXPECT_EQ(list.GetCount(), 0);
    list.Insert(0, b);                 // first into an empty list
    list.Insert(1, d);                 // pos == count appends
    list.Insert(0, a);                 // front
    list.Insert(2, c);                 // middle moves the rest up
    EXPECT_EQ(Slots(list), (std::vector<TLayer*>{a, b, c, d}));

    TLayerList copy;
    copy.Assign(list);
    EXPECT_EQ(Slots(copy), Slots(list)); // pointers shared, not copied

    list.Remove(1);
    EXPECT_EQ(Slots(list), (std::vector<TLayer*>{a, c, d}));
    list.Remove(2);
    list.Remove(0);
    EXPECT_EQ(Slots(list), (std::vector<TLayer*>{c}));
    EXPECT_EQ(Slots(copy), (std::vector<TLayer*>{a, b, c, d})); // untouched

    list.SetAt(0, b);
    EXPECT_EQ(list.GetAt(0), b);
    list.Init(3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(2), nullptr);
}
