#include "HBFrame/Persist/cHBPersistCacheStrategyBasic.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByType.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

using Key = cHBPersistResourceKey;

namespace
{
struct CacheStrategy : ::testing::Test
{
    cJXAutoRefCount<cHBPersistCacheStrategyBasic> cache{new cHBPersistCacheStrategyBasic()};

    // A new resource that only the cache holds.
    cTextResource* Cache(const Key& key)
    {
        auto* resource = new cTextResource();
        EXPECT_TRUE(cache->CacheResource(key, *resource));
        return resource;
    }
    std::vector<Key> Listed(cIHBPersistResourceKeyFilter* filter = nullptr)
    {
        cJXAutoRefCount<cIHBPersistResourceKeyList> list(new cHBPersistResourceKeyList());
        const uint32 count = cache->GetCachedResourceList(list, filter);
        EXPECT_EQ(count, list->Size());
        std::vector<Key> keys;
        for (uint32 i = 0; i < list->Size(); ++i)
            keys.push_back(list->GetKey(i));
        return keys;
    }
};

TEST_F(CacheStrategy, KeepsTheFirstResourceOfAKeyAndGivesItItsKey)
{
    auto* first = new cTextResource();
    first->SetKey({9, 9, 9});
    ASSERT_TRUE(cache->CacheResource({1, 2, 3}, *first));
    EXPECT_EQ(first->GetKey(), Key(1, 2, 3));

    cJXAutoRefCount<cIHBPersistResource> second(new cTextResource());
    EXPECT_FALSE(cache->CacheResource({1, 2, 3}, *second));
    cIHBPersistResource* found = nullptr;
    ASSERT_TRUE(cache->GetResource({1, 2, 3}, &found));
    EXPECT_EQ(found, first);
    found->Release();

    EXPECT_TRUE(cache->UncacheResource({1, 2, 3}));
    EXPECT_FALSE(cache->UncacheResource({1, 2, 3}));
    EXPECT_FALSE(cache->GetResource({1, 2, 3}, &found));
}

TEST_F(CacheStrategy, ListsInstanceFirstThroughItsOwnFilterAndTheCallers)
{
    Cache({2, 0, 1});
    Cache({1, 0, 2});
    Cache({1, 5, 1});
    EXPECT_EQ(Listed(), (std::vector<Key>{{2, 0, 1}, {1, 5, 1}, {1, 0, 2}}));

    cJXAutoRefCount<cIHBPersistResourceKeyFilter> group5(new cHBPersistResourceKeyFilterByTypeAndGroup(1, 5));
    EXPECT_EQ(Listed(group5), (std::vector<Key>{{1, 5, 1}}));

    cache->SetKeyFilter(
        cJXAutoRefCount<cIHBPersistResourceKeyFilter>(new cHBPersistResourceKeyFilterByType(1)));
    EXPECT_FALSE(cache->CanCacheResource({2, 0, 0}));
    EXPECT_TRUE(cache->CanCacheResource({1, 0, 0}));
    EXPECT_EQ(Listed(), (std::vector<Key>{{1, 5, 1}, {1, 0, 2}}));
    EXPECT_EQ(cache->GetCachedResourceListForType(nullptr, 2), 0u);
}

TEST_F(CacheStrategy, CollectsEvery129thIdleCallOnceSwitchedOn)
{
    Cache({1, 0, 1});
    for (int call = 0; call < 1000; ++call)
        cache->OnIdle(call);
    EXPECT_TRUE(cache->HasCachedResource({1, 0, 1})) << "collection is off by default";

    cache->SetGarbageCollectionActive(true);
    for (int call = 1; call < 129; ++call)
        cache->OnIdle(call);
    EXPECT_TRUE(cache->HasCachedResource({1, 0, 1}));
    cache->OnIdle(129);
    EXPECT_FALSE(cache->HasCachedResource({1, 0, 1}));

    Cache({1, 0, 2});
    for (int call = 1; call < 129; ++call)
        cache->OnIdle(call);
    EXPECT_TRUE(cache->HasCachedResource({1, 0, 2}));
    cache->OnIdle(129);
    EXPECT_FALSE(cache->HasCachedResource({1, 0, 2}));
}

TEST_F(CacheStrategy, CollectionSparesWhatOthersHoldAndFollowsChains)
{
    cTextResource* held = Cache({1, 0, 1});
    held->AddRef();
    EXPECT_FALSE(cache->GarbageCollect());
    EXPECT_TRUE(cache->HasCachedResource({1, 0, 1}));
    held->Release();
    EXPECT_TRUE(cache->GarbageCollect());
    EXPECT_FALSE(cache->HasCachedResource({1, 0, 1}));

    // The holder sorts after what it holds, so one pass cannot free both.
    cTextResource* inner = Cache({1, 0, 1});
    cTextResource* outer = Cache({1, 0, 2});
    outer->mpHeld = inner;
    inner->AddRef();
    EXPECT_TRUE(cache->ForceGarbageCollection());
    EXPECT_EQ(cache->GetCachedResourceList(nullptr, nullptr), 0u);
    EXPECT_FALSE(cache->ForceGarbageCollection());
}
} // namespace
