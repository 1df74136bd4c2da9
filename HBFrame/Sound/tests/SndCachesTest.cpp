/*
 * Checks two caches. The property cache keeps a property set per instance in the resource manager,
 * so the fixture starts that manager and registers a set factory before any instance is added. A
 * sound system that records posts shows which changes are announced: global ones are, instance
 * ones are not. The instance cache needs no services and maps an object ID to a list of instance
 * IDs.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cHBSndInstanceCache.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/tests/cFakePropertySetFactory.h"
#include "HBFrame/Sound/tests/cPostRecordingSndSys.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kGlobal = cIHBSndPropertyCache::kGlobalInstance;
} // namespace

class SndPropertyCache : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mManager));
        ASSERT_TRUE(mManager->RegisterObjectFactory(cFakePropertySetFactory::kCLSID,
                                                    cHBSndPropertyCache::kSetType, mFactory));
        ASSERT_TRUE(mFramework.Start(mSounds));
        mCache = new cHBSndPropertyCache;
    }

    cHBSndPropertyCache* Cache() { return mCache; }
    // Recorded posts are compared with this pointer, so the conversion goes through the cache
    // interface to fix which base address is meant.
    cIHBUnknown* CacheObject() { return static_cast<cIHBSndPropertyCache*>(mCache); }

    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cFakePropertySetFactory> mFactory{new cFakePropertySetFactory};
    cJXAutoRefCount<cPostRecordingSndSys> mSounds{new cPostRecordingSndSys};
    cJXAutoRefCount<cHBSndPropertyCache> mCache;
};

TEST_F(SndPropertyCache, GlobalChangesAreAnnouncedWhateverTheirResult)
{
    // The set fails and the removal finds nothing to remove, yet both post an event, in call
    // order, carrying the cache and the property ID.
    EXPECT_FALSE(Cache()->SetGlobalProperty(0x55, 3u)) << "no global set yet";
    EXPECT_TRUE(Cache()->RemoveGlobalProperty(0x56));
    const std::vector<cPostRecordingSndSys::Posted> expected = {
        {0xAA232CF8, CacheObject(), 0x55, 0, 0, 0},
        {0xCA232CFF, CacheObject(), 0x56, 0, 0, 0},
    };
    EXPECT_EQ(mSounds->mPosted, expected);

    ASSERT_TRUE(Cache()->AddInstance(kGlobal));
    EXPECT_TRUE(Cache()->SetGlobalProperty(0x55, 3u));
    EXPECT_TRUE(Cache()->HasGlobalProperty(0x55));
    AnyUint32 value;
    EXPECT_TRUE(Cache()->GetGlobalProperty(0x55, &value));
    EXPECT_EQ(value.Get(), 3u);
    EXPECT_TRUE(Cache()->RemoveGlobalProperty(0x55));
    EXPECT_FALSE(Cache()->HasGlobalProperty(0x55));
    // Two posts from before plus one set and one removal make four; adding the global instance and
    // reading post nothing.
    EXPECT_EQ(mSounds->mPosted.size(), 4u);
}

TEST_F(SndPropertyCache, AValueReadsBackOnlyAsItsOwnKind)
{
    ASSERT_TRUE(Cache()->AddInstance(12));
    EXPECT_TRUE(Cache()->HasInstance(12));
    EXPECT_TRUE(Cache()->SetInstanceProperty(12, 0x99, 7u));
    AnyUint32 asUnsigned;
    EXPECT_TRUE(Cache()->GetInstanceProperty(12, 0x99, &asUnsigned));
    EXPECT_EQ(asUnsigned.Get(), 7u);
    // 2.5 is a marker: a read of the wrong kind must fail without writing to the caller's value.
    AnyFloat32 asFloat(2.5f);
    EXPECT_FALSE(Cache()->GetInstanceProperty(12, 0x99, &asFloat));
    EXPECT_EQ(asFloat.Get(), 2.5f) << "left as it was";

    EXPECT_TRUE(Cache()->RemoveInstanceProperty(12, 0x99));
    EXPECT_FALSE(Cache()->HasInstanceProperty(12, 0x99));
    EXPECT_TRUE(mSounds->mPosted.empty()) << "instance changes are not announced";
}

TEST_F(SndPropertyCache, AnInstanceSetLivesInTheResourceManagerUntilRemoved)
{
    EXPECT_FALSE(Cache()->SetInstanceProperty(4, 1, 1u)) << "no set for the instance";
    ASSERT_TRUE(Cache()->AddInstance(4));
    ASSERT_TRUE(Cache()->AddInstance(4)) << "a second set replaces the first";
    // Asks the manager directly under the cache's key, which proves where the set is stored.
    // Although the instance was added twice, one removal is enough and the next one fails.
    EXPECT_TRUE(mManager->HasRegisteredResource(cHBSndPropertyCache::KeyOf(4)));
    EXPECT_TRUE(Cache()->RemoveInstance(4));
    EXPECT_FALSE(Cache()->HasInstance(4));
    EXPECT_FALSE(Cache()->RemoveInstance(4));
}

TEST(SndPropertyCacheAlone, WithoutAResourceManagerEveryRequestFails)
{
    cJXAutoRefCount<cHBSndPropertyCache> cache(new cHBSndPropertyCache);
    EXPECT_FALSE(cache->AddInstance(1));
    EXPECT_FALSE(cache->HasInstance(1));
    EXPECT_FALSE(cache->SetGlobalProperty(1, 1u));
    EXPECT_TRUE(cache->RemoveGlobalProperty(1)) << "no sound system to tell, and still true";
}

TEST(SndInstanceCache, ListsHoldAnInstanceOnceAndObjectsRunInAscendingOrder)
{
    cJXAutoRefCount<cHBSndInstanceCache> cache(new cHBSndInstanceCache);
    EXPECT_TRUE(cache->AddInstance(5, 9));
    EXPECT_TRUE(cache->AddInstance(5, 9));
    EXPECT_TRUE(cache->AddInstance(5, 4));
    ASSERT_NE(cache->GetObjectInstanceIdList(5), nullptr);
    // The list keeps the order of adding, 9 before 4, and the repeated 9 succeeds without a second
    // entry.
    EXPECT_EQ(*cache->GetObjectInstanceIdList(5), (std::vector<uint32>{9, 4}));
    EXPECT_TRUE(cache->HasInstance(5, 9));
    EXPECT_FALSE(cache->HasInstance(5, 8));
    // Removing an instance the object does not hold still succeeds; only an unknown object makes
    // the removal fail.
    EXPECT_TRUE(cache->RemoveInstance(5, 8));
    EXPECT_FALSE(cache->RemoveInstance(6, 9)) << "no such object";
    EXPECT_TRUE(cache->HasInstance(5, 9));

    // Objects 5, 7 and 3 now hold instance 9, added in that order, so an answer of 3 shows the
    // search runs by object ID.
    cache->AddInstance(7, 9);
    cache->AddInstance(3, 9);
    uint32 object = 0;
    EXPECT_TRUE(cache->FindFirstObjectFromInstance(9, object));
    EXPECT_EQ(object, 3u);
    EXPECT_TRUE(cache->RemoveAllInstances(9));
    // Emptying a list does not drop its object.
    for (uint32 holder : {3u, 7u})
    {
        EXPECT_TRUE(cache->HasObject(holder));
        EXPECT_TRUE(cache->GetObjectInstanceIdList(holder)->empty());
    }
    object = 77;
    EXPECT_FALSE(cache->FindFirstObjectFromInstance(9, object));
    EXPECT_EQ(object, 77u);

    // Object 3 is still present here, so adding an existing object also reports success.
    EXPECT_TRUE(cache->AddObject(3));
    EXPECT_TRUE(cache->RemoveObject(3));
    EXPECT_FALSE(cache->HasObject(3));
    EXPECT_EQ(cache->GetObjectInstanceIdList(3), nullptr);
}
