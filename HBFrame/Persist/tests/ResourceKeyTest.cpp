/*
 * Pins down the behaviour of resource keys and the helpers built on them: two orderings, three
 * stock filters, reference counting on a filter, and a key list that allows duplicates. The tests
 * need no framework or registry and construct the objects directly. Keys are read back from a list
 * through its enumeration callback, so the list tests check order as well as content.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByGroup.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByType.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"

#include <gtest/gtest.h>

#include <vector>

using Key = cHBPersistResourceKey;

namespace
{
TEST(ResourceKey, BothOrdersCompareUnsignedFieldsInTheirOwnSequence)
{
    struct Case
    {
        Key a, b;
        bool keyLess, instanceFirstLess;
    };
    // Row two separates the orders: type 1 is below type 2, so operator< says true, but instance 2
    // is above instance 1, so ResourceKeyOrder says false. The rows with 0x7FFFFFFF and 0x80000000
    // would flip if the fields were compared as signed numbers. Equal keys must be less in neither
    // order.
    const Case cases[] = {
        {{1, 1, 5}, {1, 2, 5}, true, true},
        {{1, 0, 2}, {2, 0, 1}, true, false},
        {{2, 0, 1}, {1, 0, 2}, false, true},
        {{0x7FFFFFFF, 0, 0}, {0x80000000, 0, 0}, true, true},
        {{0, 0, 0x80000000}, {0, 0, 0x7FFFFFFF}, false, false},
        {{3, 3, 3}, {3, 3, 3}, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a < c.b, c.keyLess) << c.a.type << "," << c.a.group << "," << c.a.instance;
        EXPECT_EQ(ResourceKeyOrder()(c.a, c.b), c.instanceFirstLess) << c.a.type << "," << c.a.instance;
    }
    EXPECT_EQ(Key(), Key(0, 0, 0));
}

TEST(ResourceKeyFilter, StockFiltersMatchTheirFields)
{
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> byType(new cHBPersistResourceKeyFilterByType(7));
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> byGroup(new cHBPersistResourceKeyFilterByGroup(8));
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> both(new cHBPersistResourceKeyFilterByTypeAndGroup(7, 8));
    struct Case
    {
        Key key;
        bool type, group, typeAndGroup;
    };
    const Case cases[] = {
        {{7, 8, 1}, true, true, true},
        {{7, 9, 1}, true, false, false},
        {{6, 8, 1}, false, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(byType->IsKeyIncluded(c.key), c.type);
        EXPECT_EQ(byGroup->IsKeyIncluded(c.key), c.group);
        EXPECT_EQ(both->IsKeyIncluded(c.key), c.typeAndGroup);
    }
}

TEST(ResourceKeyFilter, AnswersItsInterfacesAndDiesOnTheLastRelease)
{
    // Static because a local struct cannot use an automatic variable of the enclosing function. It
    // is therefore reset below, so that repeating the test in one process starts from zero.
    static int destroyed = 0;
    struct Counted : cHBPersistResourceKeyFilterByType
    {
        Counted() : cHBPersistResourceKeyFilterByType(1) {}
        ~Counted() override { ++destroyed; }
    };

    destroyed = 0;
    cIHBPersistResourceKeyFilter* filter = new Counted();
    void* out = nullptr;
    EXPECT_FALSE(filter->QueryInterface(0x12345678, &out));
    EXPECT_EQ(out, nullptr);
    // A successful query takes a reference, raising the new object's count from 0 to 1. That is
    // why the AddRef below returns 2 and two releases then bring it to 0.
    ASSERT_TRUE(filter->QueryInterface(cIHBPersistResourceKeyFilter::kIID, &out));
    EXPECT_EQ(out, filter);
    EXPECT_EQ(filter->AddRef(), 2u);
    EXPECT_EQ(filter->Release(), 1u);
    EXPECT_EQ(filter->Release(), 0u);
    EXPECT_EQ(destroyed, 1);

    // A release on a new object (count 0) destroys it as well.
    (new Counted())->Release();
    EXPECT_EQ(destroyed, 2);
}

// EnumKeys passes a void pointer through to its callback, so the lambda captures nothing and
// reaches the vector through that argument.
std::vector<Key> Keys(const cIHBPersistResourceKeyList& list)
{
    std::vector<Key> keys;
    list.EnumKeys([](const Key& key, void* data) { static_cast<std::vector<Key>*>(data)->push_back(key); },
                  &keys);
    return keys;
}

TEST(ResourceKeyList, KeepsDuplicatesInInsertionOrderAndErasesTheFirst)
{
    cJXAutoRefCount<cIHBPersistResourceKeyList> list(new cHBPersistResourceKeyList());
    const Key a(1, 2, 3), b(4, 5, 6);
    list->Insert(a);
    list->Insert(b);
    list->Insert(a);
    EXPECT_EQ(list->Size(), 3u);
    EXPECT_EQ(Keys(*list), (std::vector<Key>{a, b, a}));

    EXPECT_TRUE(list->Erase(a));
    EXPECT_EQ(Keys(*list), (std::vector<Key>{b, a}));
    EXPECT_TRUE(list->IsPresent(a));
    // Erasing an absent key also returns true and leaves the size at 2, so the result does not
    // tell whether a key was removed.
    EXPECT_TRUE(list->Erase(Key(9, 9, 9)));
    EXPECT_EQ(list->Size(), 2u);
    EXPECT_EQ(list->GetKey(1), a);

    cJXAutoRefCount<cIHBPersistResourceKeyList> other(new cHBPersistResourceKeyList());
    other->Insert(*list);
    // Inserting a list into itself must append only the keys it held at the start: {b, a} becomes
    // {b, a, b, a}. A loop that followed the growing size would not end.
    other->Insert(*other);
    EXPECT_EQ(Keys(*other), (std::vector<Key>{b, a, b, a}));

    EXPECT_TRUE(list->EraseAll());
    EXPECT_EQ(list->Size(), 0u);
    EXPECT_FALSE(list->IsPresent(b));
}
} // namespace
