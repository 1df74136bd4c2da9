/*
 * Drives the resource manager against in-memory segments and a text factory. A request picks a
 * segment by registration order, lets the factory for the key's type read the record, and either
 * shares the result through the cache or returns a private object. The tests also cover saving,
 * factory registration, idle-time collection and use from several threads. Much of what they check
 * is ownership: pointers handed out must be released by the caller, and failed operations must
 * give their records back.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cHBDBKeptBuffers.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

using Key = cHBPersistResourceKey;

namespace
{
constexpr uint32 kFactoryClass = 0x7E57C1A5;
constexpr Key kHello(kTextType, 1, 1);

class cTestDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E57D2; }
};

// Deduces the type so that it need not be written twice. When the result is a temporary, it keeps
// the object alive until the end of the full expression, long enough for a call such as
// RegisterDBSegment to take its own reference.
template <class T> cJXAutoRefCount<T> Made(T* object)
{
    return cJXAutoRefCount<T>(object);
}

// Gives each test a manager with one factory and two segments that hold the same key with
// different text. Because newer is registered last it is searched first, so the text returned
// shows which segment answered.
struct ResourceManager : ::testing::Test
{
    cJXAutoRefCount<cHBPersistResourceManager> manager = Made(new cHBPersistResourceManager());
    cJXAutoRefCount<cTextFactory> factory = Made(new cTextFactory());
    cJXAutoRefCount<cMemorySegment> older = Made(new cMemorySegment(1));
    cJXAutoRefCount<cMemorySegment> newer = Made(new cMemorySegment(2));

    void SetUp() override
    {
        ASSERT_TRUE(manager->RegisterObjectFactory(kFactoryClass, kTextType, factory));
        older->PutText(kHello, "older");
        newer->PutText(kHello, "newer");
        manager->RegisterDBSegment(*older);
        manager->RegisterDBSegment(*newer);
    }
    // Shutdown must tolerate a second call, since one test already calls it in its body.
    void TearDown() override { manager->Shutdown(); }

    // The text of the key's resource, or "(none)".
    std::string Text(const Key& key, bool shared = false)
    {
        // The interface pointer is stored directly in a cTextResource pointer, without conversion.
        // This relies on cIHBPersistResource sitting at the very start of cTextResource.
        cTextResource* resource = nullptr;
        const bool found = shared
                               ? manager->GetResource(key, cIHBPersistResource::kIID,
                                                      reinterpret_cast<void**>(&resource), 0, nullptr)
                               : manager->GetPrivateResource(key, cIHBPersistResource::kIID,
                                                             reinterpret_cast<void**>(&resource), 0, nullptr);
        if (!found)
            return "(none)";
        // The text is copied before Release, which may destroy a private resource together with
        // its text.
        std::string text(resource->mText.Data(), resource->mText.Strlen());
        resource->Release();
        return text;
    }
    // Returns the cached resource with a reference that the caller must release, or null if the
    // request fails.
    cIHBPersistResource* Shared(const Key& key)
    {
        void* out = nullptr;
        return manager->GetResource(key, cIHBPersistResource::kIID, &out, 0, nullptr)
                   ? static_cast<cIHBPersistResource*>(out)
                   : nullptr;
    }
};

TEST_F(ResourceManager, ShutdownFreesTheBuffersKeptForTheNextSave)
{
    std::vector<uint8> buffer;
    // Only capacity is reserved and the vector stays empty, so KeptBytes has to count capacity,
    // not size.
    buffer.reserve(cHBDBKeptBuffers::kSmallest);
    cHBDBKeptBuffers::Shared().Give(std::move(buffer));
    ASSERT_GE(cHBDBKeptBuffers::Shared().KeptBytes(), cHBDBKeptBuffers::kSmallest);
    manager->Shutdown();
    EXPECT_EQ(cHBDBKeptBuffers::Shared().KeptBytes(), 0u);
}

TEST_F(ResourceManager, TheSegmentRegisteredLastAnswersFirst)
{
    EXPECT_EQ(Text(kHello), "newer");
    ASSERT_TRUE(manager->UnregisterDBSegment(*newer));
    EXPECT_FALSE(manager->UnregisterDBSegment(*newer));
    EXPECT_EQ(Text(kHello), "older");

    // Only older is registered at this point. Adding newer puts it in front, and adding older
    // again moves it ahead of newer, so the count stays 2 and older answers.
    manager->RegisterDBSegment(*newer);
    manager->RegisterDBSegment(*older);
    EXPECT_EQ(manager->GetSegmentCount(), 2u) << "registering again moves the segment";
    EXPECT_EQ(Text(kHello), "older");

    // The order is now older, newer, back. The shared key is still answered by older, while the
    // key found only in the last segment shows that the search continues past segments without it.
    // Index 2 is therefore back, and index 3 is past the end.
    auto back = Made(new cMemorySegment(3));
    back->PutText(kHello, "back");
    back->PutText({kTextType, 1, 2}, "only at the back");
    manager->RegisterDBSegmentBack(*back);
    EXPECT_EQ(Text(kHello), "older");
    EXPECT_EQ(Text({kTextType, 1, 2}), "only at the back");

    cIHBPersistDBSegment* found = nullptr;
    ASSERT_TRUE(manager->FindDBSegment(uint32(3), &found));
    EXPECT_EQ(found, back);
    found->Release();
    EXPECT_TRUE(manager->TestDBSegment(*back));
    EXPECT_EQ(manager->GetSegmentByIndex(2), back);
    EXPECT_EQ(manager->GetSegmentByIndex(3), nullptr);
}

TEST_F(ResourceManager, FailuresLeaveTheOutPointerAndTheCacheAlone)
{
    older->PutText({0xBAD, 1, 1}, "no factory");
    struct Case
    {
        const char* name;
        Key key;
        bool failReads;
    };
    const Case cases[] = {
        {"no factory for the type", {0xBAD, 1, 1}, false},
        {"no segment holds the key", {kTextType, 9, 9}, false},
        {"the factory cannot read the record", kHello, true},
    };
    for (const Case& c : cases)
    {
        factory->mbFailReads = c.failReads;
        // The pointer starts out holding its own address, a non-null value that no resource can
        // have. Both clearing it and storing a result would be noticed.
        void* out = &out;
        EXPECT_FALSE(manager->GetResource(c.key, cIHBPersistResource::kIID, &out, 0, nullptr)) << c.name;
        EXPECT_FALSE(manager->GetPrivateResource(c.key, cIHBPersistResource::kIID, &out, 0, nullptr))
            << c.name;
        EXPECT_EQ(out, &out) << c.name;
        EXPECT_FALSE(manager->HasRegisteredResource(c.key)) << c.name;
    }
    // The last case asks for kHello once shared and once private. Both requests are answered by
    // newer, which makes two aborted records.
    EXPECT_EQ(newer->mAborted, 2) << "both failed reads gave their record back";
}

TEST_F(ResourceManager, SharedResourcesAreCachedAndPrivateOnesAreNew)
{
    cJXAutoRefCount<cIHBPersistResource> first(Shared(kHello));
    cJXAutoRefCount<cIHBPersistResource> second(Shared(kHello));
    // Shared returned a counted pointer and the smart pointer added a reference of its own. Giving
    // one back for each leaves the smart pointers as the holders.
    first->Release();
    second->Release();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(static_cast<cTextResource*>(first.operator->())->mKeyWhenRead, kHello)
        << "the key is set before the data is read";

    void* a = nullptr;
    void* b = nullptr;
    ASSERT_TRUE(manager->GetPrivateResource(kHello, cIHBPersistResource::kIID, &a, 0, nullptr));
    ASSERT_TRUE(manager->GetPrivateResource(kHello, cIHBPersistResource::kIID, &b, 0, nullptr));
    EXPECT_NE(a, b);
    EXPECT_NE(a, first);
    static_cast<cIHBPersistResource*>(a)->Release();
    static_cast<cIHBPersistResource*>(b)->Release();

    // Two shared and two private requests have been made, yet one key is cached: the shared ones
    // use the same entry and the private ones add none. The available list below counts records,
    // so a key present in two segments appears twice.
    cIHBPersistResourceKeyList* cached = nullptr;
    EXPECT_EQ(manager->GetResourceList(&cached, nullptr), 1u);
    cached->Release();
    cIHBPersistResourceKeyList* available = nullptr;
    EXPECT_EQ(manager->GetAvailableResourceListForType(&available, kTextType), 2u) << "one per segment";
    available->Release();
}

TEST_F(ResourceManager, NewResourcesGetGeneratedInstancesInGroupZero)
{
    // Generated instances rise by one and carry on past 16 bits. Each resource is released before
    // the next request, and its number is still not reused.
    for (const uint32 instance : {0xFFFFu, 0x10000u, 0x10001u})
    {
        cIHBPersistResource* resource = nullptr;
        ASSERT_TRUE(manager->GetNewResource(kTextType, cIHBPersistResource::kIID,
                                            reinterpret_cast<void**>(&resource), 0, nullptr));
        EXPECT_EQ(resource->GetKey(), Key(kTextType, 0, instance));
        EXPECT_TRUE(manager->HasRegisteredResource(resource->GetKey()));
        resource->Release();
    }
}

TEST_F(ResourceManager, RegisteringAKeyTwiceKeepsTheFirstResource)
{
    auto first = Made(new cTextResource());
    auto second = Made(new cTextResource());
    ASSERT_TRUE(manager->RegisterResource({kTextType, 7, 7}, *first));
    // The second call reports success although its resource is dropped in favour of the first, so
    // a true result does not mean that the object passed in is the one registered.
    EXPECT_TRUE(manager->RegisterResource({kTextType, 7, 7}, *second));
    cJXAutoRefCount<cIHBPersistResource> found(Shared({kTextType, 7, 7}));
    found->Release();
    EXPECT_EQ(found, first);
    EXPECT_TRUE(manager->UnregisterResource({kTextType, 7, 7}));
    EXPECT_FALSE(manager->UnregisterResource({kTextType, 7, 7}));
}

TEST_F(ResourceManager, SavingWritesEveryKeyItCanAndReportsTheRest)
{
    auto target = Made(new cMemorySegment(9));
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    keys->Insert(kHello);
    keys->Insert({kTextType, 5, 5});
    // No segment holds the second key, so Save returns false, but the first key has been written
    // all the same. A false result does not mean that the target is unchanged.
    EXPECT_FALSE(manager->Save(*keys, *target));
    ASSERT_TRUE(target->mRecords.contains(kHello));
    EXPECT_EQ(target->mRecords[kHello], newer->mRecords[kHello]);

    // No factory is registered for this type, so saving fails after the target has created a
    // record. The count of 1 also shows that the missing key above left no aborted record in the
    // target.
    auto orphan = Made(new cTextResource());
    orphan->SetKey({0xBAD, 0, 0});
    EXPECT_FALSE(manager->SaveResource(orphan, orphan->GetKey(), *target));
    EXPECT_EQ(target->mAborted, 1) << "the created record is given back";
}

// Lets a record go on close but reports that its content was not stored, as
// a package does when it cannot write; keeps the last record closed.
class cUnstoringSegment : public cMemorySegment
{
public:
    cJXAutoRefCount<cIHBPersistDBRecord> mLastClosed;

protected:
    bool DoCloseRecord(cIHBPersistDBRecord* record) override
    {
        // The reference is taken before the base class closes the record, so the record survives
        // for the test to inspect even if closing drops the last other reference.
        mLastClosed = record;
        cMemorySegment::DoCloseRecord(record);
        return false;
    }
};

TEST_F(ResourceManager, AFailedCloseIsReportedAndLetsTheRecordGo)
{
    auto target = Made(new cUnstoringSegment());
    cJXAutoRefCount<cIHBPersistResource> hello(Shared(kHello));
    hello->Release();
    EXPECT_FALSE(manager->SaveResource(hello, kHello, *target));
    ASSERT_TRUE(target->mLastClosed);
    // AddRef returns the new count: one for mLastClosed and one for this probe. A manager that
    // kept its reference after the failed close would make it 3.
    EXPECT_EQ(target->mLastClosed->AddRef(), 2u) << "nothing but the segment's probe holds the record";
    target->mLastClosed->Release();
}

TEST_F(ResourceManager, EnumeratesSegmentsIntoABoundedArray)
{
    // Each registration goes to the front, so the order becomes 5, 4, 3, 2, 1. The count goes in
    // as the array's capacity and comes back as the number stored, 2, while the return value is
    // the total, 5. The stored pointers carry references, released below.
    for (uint32 id = 3; id <= 5; ++id)
        manager->RegisterDBSegment(*Made(new cMemorySegment(id)));
    cIHBPersistDBSegment* segments[2] = {};
    uint32 count = 2;
    EXPECT_EQ(manager->EnumerateDBSegments(segments, count), 5u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(segments[0]->GetSegmentID(), 5u);
    EXPECT_EQ(segments[1]->GetSegmentID(), 4u);
    segments[0]->Release();
    segments[1]->Release();

    int visited = 0;
    // The callback returns true to continue. It yields true at 1 and 2 and false at 3, so the walk
    // stops after three of the five segments.
    manager->EnumerateDBSegments(
        [](cIHBPersistDBSegment*, void* data) { return ++*static_cast<int*>(data) < 3; }, &visited);
    EXPECT_EQ(visited, 3);
}

TEST_F(ResourceManager, SegmentCallbackRunsOutsideTheSegmentLock)
{
    // The callback waits for a thread that registers a segment, which needs
    // the segment lock: held across the callback, that thread never ends.
    struct Visit
    {
        cHBPersistResourceManager* manager;
        // Kept outside the callback because the destructor of a future from std::async waits for
        // its thread. A local one would block inside the callback, and if the lock were held there
        // the test would hang instead of failing.
        std::future<void> registering;
        bool registered = false;
    } visit{manager, {}};
    manager->EnumerateDBSegments(
        [](cIHBPersistDBSegment*, void* data)
        {
            auto& visit = *static_cast<Visit*>(data);
            visit.registering = std::async(std::launch::async, [manager = visit.manager]
                                           { manager->RegisterDBSegmentBack(*Made(new cMemorySegment(9))); });
            // The time limit turns a deadlock into a failed expectation: the callback returns, the
            // enumeration ends and the thread can then finish.
            visit.registered =
                visit.registering.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            // Stops after the first segment, so exactly one segment is added and the final count
            // is 2 + 1 = 3.
            return false;
        },
        &visit);
    EXPECT_TRUE(visit.registered);
    // After a timeout the thread may still be registering its segment, so it must finish before
    // the segments are counted.
    visit.registering.wait();
    EXPECT_EQ(manager->GetSegmentCount(), 3u);
}

TEST_F(ResourceManager, FactoriesGoByClassID)
{
    EXPECT_EQ(manager->GetFactoryCount(), 1u);
    EXPECT_EQ(manager->GetFactoryByIndex(0), factory);
    EXPECT_EQ(manager->GetFactoryByIndex(1), nullptr);
    ASSERT_TRUE(manager->UnregisterObjectFactory(kFactoryClass));
    EXPECT_FALSE(manager->UnregisterObjectFactory(kFactoryClass));
    cIHBPersistResourceFactory* found = nullptr;
    EXPECT_FALSE(manager->FindObjectFactory(kTextType, &found));
    // Both segments still hold the record, but without a factory for its type it cannot be turned
    // into a resource.
    EXPECT_EQ(Text(kHello), "(none)");
}

cIHBUnknown* MakeTextFactory()
{
    return static_cast<cIHBPersistResourceFactory*>(new cTextFactory());
}

TEST_F(ResourceManager, CreatesFactoriesByClassIDThroughTheClassRegistry)
{
    cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    cIHBCOM* registry = framework.GetCOMObject();
    registry->RealInit();
    // Static because the director is registered by address and nothing here removes it again, so
    // it must outlive the test body.
    static cTestDirector module;
    module.AddCls(kFactoryClass + 1, &MakeTextFactory);
    JXGetCOMDllDirector()->AddDirector(&module);

    auto fresh = Made(new cHBPersistResourceManager());
    // With a null factory the manager has to create one from the class ID through the registry.
    // The module knows kFactoryClass + 1 but not kFactoryClass + 2, so only the second
    // registration succeeds.
    EXPECT_FALSE(fresh->RegisterObjectFactory(kFactoryClass + 2, kTextType, nullptr)) << "an unknown class";
    ASSERT_TRUE(fresh->RegisterObjectFactory(kFactoryClass + 1, kTextType, nullptr));
    fresh->RegisterDBSegment(*older);
    cTextResource* resource = nullptr;
    ASSERT_TRUE(fresh->GetResource(kHello, cIHBPersistResource::kIID, reinterpret_cast<void**>(&resource), 0,
                                   nullptr));
    EXPECT_STREQ(resource->mText.ToChar(), "older");
    resource->Release();
    // The manager shuts down while the registry is still up. The global framework pointer is
    // cleared last, before the local framework it points to goes out of scope.
    fresh->Shutdown();

    registry->RealShutdown();
    cHBFramework::sSetFrameWork(nullptr);
}

TEST_F(ResourceManager, CollectsUnusedResourcesOnlyWhenSwitchedOn)
{
    cIHBPersistResource* held = Shared(kHello);
    EXPECT_FALSE(manager->ForceGarbageCollection()) << "a caller still holds it";
    held->Release();

    // The resource is unused by now, but collection is off. These 200 calls exceed the 129 that
    // are enough further down, so it is the switch that keeps the resource, not too few calls.
    for (int call = 0; call < 200; ++call)
        manager->OnIdle(call);
    EXPECT_TRUE(manager->HasRegisteredResource(kHello));

    manager->SetGarbageCollectionActive(true);
    EXPECT_TRUE(manager->IsGarbageCollectionActive());
    for (int call = 0; call < 129; ++call)
        manager->OnIdle(call);
    EXPECT_FALSE(manager->HasRegisteredResource(kHello));
}

TEST_F(ResourceManager, FourThreadsGetTheSameAnswers)
{
    constexpr uint32 kKeys = 64;
    for (uint32 i = 0; i < kKeys; ++i)
        older->PutText({kTextType, 2, i}, std::to_string(i).c_str());

    // Each thread appends only to its own vector, so the vectors need no lock. They are compared
    // after all threads have been joined.
    std::vector<cIHBPersistResource*> seen[4];
    std::vector<std::thread> threads;
    for (auto& mine : seen)
        threads.emplace_back(
            [this, &mine]
            {
                for (uint32 round = 0; round < 4; ++round)
                    for (uint32 i = 0; i < kKeys; ++i)
                    {
                        cIHBPersistResource* resource = Shared({kTextType, 2, i});
                        const auto* text = static_cast<cTextResource*>(resource);
                        // A missing resource or wrong text adds a null in any round, while good
                        // pointers are recorded only in the first. A clean run thus leaves exactly
                        // 64 entries per thread, and one failure in a later round makes the vector
                        // longer.
                        if (!resource || std::to_string(i) != text->mText.ToChar())
                            mine.push_back(nullptr);
                        else if (round == 0)
                            mine.push_back(resource);
                        if (resource)
                            resource->Release();
                    }
            });
    for (std::thread& thread : threads)
        thread.join();
    // Equal vectors mean that every thread received the same object for each key, even when
    // several asked for it at once. The pointers are compared but not dereferenced, as their
    // references have been released.
    for (const auto& mine : seen)
        EXPECT_EQ(mine, seen[0]);
    // Matching vectors are not enough: if every request failed, all four would hold the same 4 *
    // 64 = 256 nulls.
    EXPECT_EQ(seen[0].size(), kKeys);
}
} // namespace
