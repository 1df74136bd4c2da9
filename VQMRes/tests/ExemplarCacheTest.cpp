/*
 * Exercises the exemplar cache: which keys it accepts, how query results are kept, and how changes
 * to a cohort reach the cohorts and exemplars that inherit from it. Tests on the fixture record
 * posted messages instead of delivering them, and they hand messages to DoMessage themselves, so
 * each step can be checked alone. The final test uses a real message server and lets ticks carry
 * the messages. The globals WL::spRM and WL::spMS2 are set by the tests that need them and must be
 * reset to null before those tests end.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMRes/Exemplars/cKZExemplarCache.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarCohort.h"
#include "VQMRes/tests/PostedMessages.h"
#include "VQMRes/tests/PropertyAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
using Exemplar = cJXAutoRefCount<cKZResExemplar>;
using Cohort = cJXAutoRefCount<cKZResExemplarCohort>;
using Posted = cPostedMessages::Posted;
using List = cJXAutoRefCount<cIHBUnknownList>;

constexpr uint32 kCacheChanged = cIKZExemplarCache::kCacheChangedMessage;
constexpr uint32 kExemplarChanged = cKZResExemplar::kChangedMessage;
constexpr uint32 kCohortChanged = cKZResExemplarCohort::kChangedMessage;

// Property IDs are given by position, starting at 1: {0, 3} makes property 1 equal 0 and property
// 2 equal 3. The properties are added without notice, so building test data leaves no messages in
// the recorder.
template <class T>
cJXAutoRefCount<T> Made(uint32 group, uint32 instance, std::initializer_list<uint32> values = {})
{
    cJXAutoRefCount<T> made(new T);
    made->SetKey({T::kType, group, instance});
    uint32 id = 1;
    for (uint32 value : values)
        made->AddProperty(cJXAutoRefCount<cIKZProperty>(new cKZProperty(id++, cJXVariant(value))), false);
    return made;
}

cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, uint64 data1, uint64 data2)
{
    cJXAutoRefCount<cJXMessage2Standard> message(
        static_cast<cJXMessage2Standard*>(ZADID_CreatecJXMessage2Standard()));
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(data2);
    return message;
}

// Queries live on the test's stack and are not reference counted. A query that is still registered
// must therefore be unregistered, or the cache shut down, before it goes out of scope.
class cQuery : public cUncounted<cIKZExemplarCacheQueryDef>
{
public:
    cQuery(uint32 id, bool retained, bool autoUpdate)
        : mID(id), mbRetained(retained), mbAutoUpdate(autoUpdate)
    {
    }

    uint32 GetQueryID() override { return mID; }
    // Without a filter function every exemplar is included.
    bool IsExemplarIncluded(cIKZResExemplar* exemplar) override { return !mInclude || mInclude(exemplar); }
    bool IsRetained() override { return mbRetained; }
    bool IsAutoUpdate() override { return mbAutoUpdate; }

    uint32 mID;
    bool mbRetained;
    bool mbAutoUpdate;
    std::function<bool(cIKZResExemplar*)> mInclude;
};

class ExemplarCache : public ::testing::Test
{
protected:
    ExemplarCache() { cache->Init(); }
    // Also runs after tests that have already called Shutdown, so a second call has to be
    // harmless.
    ~ExemplarCache() override { cache->Shutdown(); }

    uint32 SizeOf(uint32 queryID)
    {
        List result;
        // The marker value keeps "no retained result under this ID" apart from a result that
        // exists but is empty, which gives 0.
        return cache->GetRetainedQueryResult(queryID, Slot(result)) ? result->Size() : 0xFFFFFFFF;
    }

    // Declared before the cache, so the recorder exists before the cache is created and is
    // destroyed after it.
    cPostedMessages messages;
    cJXAutoRefCount<cKZExemplarCache> cache{new cKZExemplarCache};
};

TEST_F(ExemplarCache, KeysAreCachedOnce)
{
    Exemplar exemplar = Made<cKZResExemplar>(1, 1);
    Exemplar sameKey = Made<cKZResExemplar>(1, 1);
    EXPECT_TRUE(cache->AddExemplar(exemplar, false));
    EXPECT_FALSE(cache->AddExemplar(exemplar, false));
    EXPECT_FALSE(cache->AddExemplar(sameKey, false));

    // Removing an object that is not the cached one forgets the key only.
    EXPECT_FALSE(cache->RemoveExemplar(sameKey, false));
    // This is the object that was cached, yet its removal fails too, because the call above has
    // already dropped the key. The key is now free, and sameKey can be added under it.
    EXPECT_FALSE(cache->RemoveExemplar(exemplar, false));
    EXPECT_TRUE(cache->AddExemplar(sameKey, true));
    EXPECT_TRUE(cache->RemoveExemplar(sameKey, true));
    // Only the announced add and the announced removal post; the earlier calls passed false or
    // failed.
    EXPECT_EQ(messages.mPosted, (std::vector<Posted>{{kCacheChanged, 0, 0}, {kCacheChanged, 0, 0}}));
}

TEST_F(ExemplarCache, RetainedQueriesNeedAFreshNonZeroID)
{
    cQuery zero(0, true, true), first(5, true, true), again(5, true, false), unretained(6, false, true);
    EXPECT_FALSE(cache->RegisterRetainedQuery(&zero));
    EXPECT_FALSE(cache->RegisterRetainedQuery(&unretained));
    EXPECT_TRUE(cache->RegisterRetainedQuery(&first));
    EXPECT_FALSE(cache->RegisterRetainedQuery(&again));

    List result;
    // Performing a retained query also registers it, and ID 5 is already taken.
    EXPECT_FALSE(cache->PerformQuery(&first, Slot(result))) << "the second registration fails";
    // ID 0 is accepted here although no query can be registered under it, whereas an unknown
    // nonzero ID such as 6 fails.
    EXPECT_TRUE(cache->PerformRetainedQuery(0));
    EXPECT_FALSE(cache->PerformRetainedQuery(6));
    EXPECT_TRUE(cache->UnregisterRetainedQuery(5));
    EXPECT_FALSE(cache->UnregisterRetainedQuery(5));
}

TEST_F(ExemplarCache, SelfUpdatingQueriesFollowAnnouncedChanges)
{
    Exemplar one = Made<cKZResExemplar>(1, 1, {10}), two = Made<cKZResExemplar>(1, 2, {20});
    cache->AddExemplar(one, false);
    cache->AddExemplar(two, false);
    cQuery updating(1, true, true), fixed(2, true, false), once(3, false, false);
    // Property 1 is 10 in one and 20 in two, so the filter lets only two through.
    updating.mInclude = fixed.mInclude =
        once.mInclude = [](cIKZResExemplar* e) { return Answer(e, 1) == 20u; };

    List copy, run;
    // Registers the query under ID 1 and also hands back a list of its own for the caller.
    ASSERT_TRUE(cache->PerformQuery(&updating, Slot(copy)));
    ASSERT_TRUE(cache->RegisterRetainedQuery(&fixed));
    ASSERT_TRUE(cache->PerformQuery(&once, Slot(run)));
    EXPECT_EQ(SizeOf(2), 0u) << "a query without updates starts empty";
    for (cIHBUnknownList* result : {static_cast<cIHBUnknownList*>(copy), static_cast<cIHBUnknownList*>(run)})
    {
        cJXAutoRefCount<cIKZResExemplar> found;
        ASSERT_TRUE(result->GetElement(0, cIKZResExemplar::kIID, found.AsPPVoidParam()));
        EXPECT_EQ(found, static_cast<cIKZResExemplar*>(two));
    }

    // The announced removal refreshes query 1 at once, from one entry to none. Adding two back
    // without notice leaves it at none until the query is performed again; query 2 stays empty
    // throughout because it does not update itself.
    cache->RemoveExemplar(two, true);
    EXPECT_EQ(SizeOf(1), 0u);
    EXPECT_EQ(copy->Size(), 1u) << "the caller's copy does not follow";
    cache->AddExemplar(two, false);
    EXPECT_EQ(SizeOf(1), 0u) << "an unannounced change leaves the result";
    EXPECT_TRUE(cache->PerformRetainedQuery(1));
    EXPECT_EQ(SizeOf(1), 1u);
    EXPECT_EQ(SizeOf(2), 0u);
    cache->Shutdown(); // before the queries go
}

TEST_F(ExemplarCache, RemovingACohortHandsItsChildrenToItsParent)
{
    // Both cohorts define property 2: a has 2 and b has 3. While b sits between a and the exemplar
    // its 3 wins, so the later answer of 2 shows that the exemplar now inherits straight from a.
    Cohort a = Made<cKZResExemplarCohort>(0xA, 1, {1, 2}), b = Made<cKZResExemplarCohort>(0xB, 1, {0, 3});
    Cohort child = Made<cKZResExemplarCohort>(0xC, 1);
    Exemplar e = Made<cKZResExemplar>(0xE, 1);
    b->SetParent(a, false);
    child->SetParent(b, false);
    e->SetCohort(b, false);
    ASSERT_EQ(Answer(e, 2), 3u);
    cache->AddCohort(a);
    cache->AddCohort(b);
    cache->AddCohort(child);
    cache->AddExemplar(e, false);

    EXPECT_TRUE(cache->RemoveCohort(b, true));
    EXPECT_EQ(e->GetCohort(), static_cast<cIKZResExemplarCohort*>(a));
    EXPECT_EQ(child->GetParent(), static_cast<cIKZResExemplarCohort*>(a));
    EXPECT_EQ(Answer(e, 2), 2u);
    // The order matters: the child cohort is announced first, then the exemplar, and the cache's
    // own message comes last.
    EXPECT_EQ(
        messages.mPosted,
        (std::vector<Posted>{{kCohortChanged, 0xC, 1}, {kExemplarChanged, 0xE, 1}, {kCacheChanged, 0, 0}}));
    EXPECT_FALSE(cache->RemoveCohort(b, true));
}

TEST_F(ExemplarCache, ACohortChangeRebuildsAndAnnouncesItsChildren)
{
    Cohort a = Made<cKZResExemplarCohort>(0xA, 1, {1}), child = Made<cKZResExemplarCohort>(0xC, 1);
    Exemplar e = Made<cKZResExemplar>(0xE, 1), other = Made<cKZResExemplar>(0xF, 1);
    child->SetParent(a, false);
    e->SetCohort(a, false);
    cache->AddCohort(a);
    cache->AddCohort(child);
    cache->AddExemplar(e, false);
    cache->AddExemplar(other, false);
    // Added without a message, so only a rebuild shows it below.
    a->AsIKZPropertyHolder()->AddProperty(2, uint32(5), false);
    a->GenerateCachedMap(nullptr);

    // No cached object inherits from group 0xB. The message still counts as handled, but nothing
    // is rebuilt, so the exemplar does not yet see property 2.
    EXPECT_TRUE(cache->DoMessage(Message(kCohortChanged, 0xB, 1)));
    EXPECT_TRUE(messages.mPosted.empty()) << "no one inherits from that cohort";
    EXPECT_EQ(Answer(e, 2), std::nullopt);

    EXPECT_TRUE(cache->DoMessage(Message(kCohortChanged, 0xA, 1)));
    EXPECT_EQ(Answer(e, 2), 5u);
    EXPECT_TRUE(child->HasProperty(2));
    // The exemplar in group 0xF has no cohort, so it gets no message.
    EXPECT_EQ(messages.mPosted, (std::vector<Posted>{{kCohortChanged, 0xC, 1}, {kExemplarChanged, 0xE, 1}}));
    EXPECT_FALSE(cache->DoMessage(Message(kCacheChanged, 0, 0)));
}

TEST_F(ExemplarCache, TakesInASegmentsExemplarsAndCohorts)
{
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(7));
    manager->RegisterDBSegment(*segment);
    WL::spRM = manager;

    for (const bool announce : {false, true})
    {
        // Each pass uses its own group, because keys taken in by the first pass would otherwise be
        // refused in the second.
        const uint32 group = announce ? 2 : 1;
        Exemplar e = Made<cKZResExemplar>(group, 1);
        Cohort c = Made<cKZResExemplarCohort>(group, 2);
        for (cHBPersistResource* resource :
             {static_cast<cHBPersistResource*>(e), static_cast<cHBPersistResource*>(c)})
        {
            // The segment holds the key with empty data, while the object itself is registered
            // with the manager.
            segment->Put(resource->GetKey(), {});
            manager->RegisterResource(resource);
        }
        messages.mPosted.clear();
        EXPECT_TRUE(cache->DoMessage(Message(cIKZExemplarCache::kSegmentExemplarsAddedMessage, 7, announce)));
        EXPECT_FALSE(cache->AddExemplar(e, false)) << "already taken in";
        EXPECT_FALSE(cache->AddCohort(c)) << "already taken in";
        // One message covers the whole segment, even though an exemplar and a cohort were both
        // taken in.
        EXPECT_EQ(messages.mPosted.size(), announce ? 1u : 0u);
    }
    // Only segment 7 was registered, so a message about segment 8 is not handled.
    EXPECT_FALSE(cache->DoMessage(Message(cIKZExemplarCache::kSegmentExemplarsAddedMessage, 8, 1)));
    WL::spRM = nullptr;
    cache->Shutdown();
    manager->Shutdown();
}
} // namespace

TEST(ExemplarCacheOnTheServer, CarriesACohortChangeDownOneLevelPerTick)
{
    cJXAutoRefCount<cHBMessageServer2> server(new cHBMessageServer2);
    // The test counts levels by ticks, so a message posted while one tick is handled has to wait
    // for the next tick instead of being delivered in the same one.
    server->SetAlwaysClearQueueOnTick(false);
    // Set before the cache is initialised and cleared only after it has shut down, so the server
    // is in place for the cache's whole working life.
    WL::spMS2 = server;
    cJXAutoRefCount<cKZExemplarCache> cache(new cKZExemplarCache);
    ASSERT_TRUE(cache->Init());
    Cohort a = Made<cKZResExemplarCohort>(0xA, 1), b = Made<cKZResExemplarCohort>(0xB, 1);
    Exemplar e = Made<cKZResExemplar>(0xE, 1);
    b->SetParent(a, false);
    e->SetCohort(b, false);
    // The top cohort a is not put in the cache. Its change still arrives, because the cached b
    // names it as parent.
    cache->AddCohort(b);
    cache->AddExemplar(e, false);

    // The change is announced under a's key. The first tick rebuilds b and announces b in turn;
    // the second handles that message and rebuilds the exemplar.
    a->AddProperty(cJXAutoRefCount<cIKZProperty>(new cKZProperty(1, cJXVariant(uint32(9)))), true);
    server->OnTick(1);
    EXPECT_TRUE(b->HasProperty(1));
    EXPECT_EQ(Answer(e, 1), std::nullopt) << "one level per tick";
    server->OnTick(2);
    EXPECT_EQ(Answer(e, 1), 9u);

    EXPECT_TRUE(cache->Shutdown());
    WL::spMS2 = nullptr;
}
