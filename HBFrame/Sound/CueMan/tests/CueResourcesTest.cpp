/*
 * Follows the engine's definitions through the persistence layer: cCueResourceFactory makes, reads
 * and writes them, the track creator finds them by group, and the COM director brings up the
 * engine with its factories. The fixture registers one factory for four set types and a segment
 * held in memory, so bytes put into the segment come back as objects through GetResource. Several
 * tests compare exact reference counts, because a lost or extra reference would otherwise go
 * unnoticed. The final test takes the cCueResource wrapper alone, over a small object of its own.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueManCOMDirector.h"
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/cCueResource.h"
#include "HBFrame/Sound/CueMan/cCueResourceFactory.h"
#include "HBFrame/Sound/CueMan/cCueSegmentTrackCreator.h"
#include "HBFrame/Sound/CueMan/tests/CueRecords.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/cIHBSndDefParser.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kTrackTextType = cCuePropertySetTrackResource::kTextType;
constexpr uint32 kTrackSetType = cCuePropertySetTrackResource::kSetType;

// A segment that notes the keys it is asked for.
class cLoggingSegment : public cMemorySegment
{
public:
    // Lookups add to this list for as long as the segment lives, so a test clears it just before
    // the search it wants to see.
    std::vector<cHBPersistResourceKey> mAsked;

protected:
    bool DoTestForRecord(const cHBPersistResourceKey& key) override
    {
        mAsked.push_back(key);
        // The key is only noted; the answer still comes from the records the segment holds.
        return cMemorySegment::DoTestForRecord(key);
    }
};

// A sound manager that keeps the creators it is given until it shuts down,
// as creators hold the sound manager.
class cCreatorsSndMgr : public cNeutralSndMgr
{
public:
    bool Shutdown() override
    {
        // Dropping the creators breaks the circle of references between them and the manager;
        // without it neither count could reach zero.
        mCreators.clear();
        return true;
    }
    bool RegisterSndCreator(cIHBSoundCreator* creator) override
    {
        mCreators.emplace_back(creator);
        return true;
    }
    std::vector<cJXAutoRefCount<cIHBSoundCreator>> mCreators;
};
} // namespace

class CueResources : public testing::Test
{
protected:
    CueResources()
    {
        // The director member is built before this body runs, so it is in place when the COM
        // object is initialised.
        mFramework->GetCOMObject()->RealInit();
        mFramework.Start(mResources);
        mResources->RegisterDBSegment(*mSegment);
        // The four types share one factory object, which is told the type on each call.
        for (uint32 type : {kTrackTextType, kTrackSetType, 0xEBFEE345u, 0xEBFEE349u})
            mResources->RegisterObjectFactory(cCueResourceFactory::kCLSID, type, mFactory);
    }

    // The result of CreateInstance is not checked here, so the type must be one the factory makes;
    // for another the returned reference would be empty and the callers use it at once.
    cJXAutoRefCount<cICueResource> Make(uint32 type)
    {
        cJXAutoRefCount<cICueResource> resource;
        mFactory->CreateInstance(type, cICueResource::kIID, resource.AsPPVoidParam());
        return resource;
    }

    TestFramework mFramework;
    cJoinedDirector mDirector{GetCueManCOMDirector()};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cLoggingSegment> mSegment{new cLoggingSegment};
    cJXAutoRefCount<cCueResourceFactory> mFactory{new cCueResourceFactory};
};

TEST_F(CueResources, ANewTrackDefinitionInheritsTheDefaultTrackAndIsTheCallersAlone)
{
    // A raw pointer is used so that the test can release the object itself and see the count that
    // Release returns.
    cIHBPropertySetT* set = nullptr;
    ASSERT_TRUE(
        mFactory->CreateInstance(kTrackTextType, cIHBPropertySetT::kIID, reinterpret_cast<void**>(&set)));
    // The two values are the parent key and the class name, both checked below.
    EXPECT_EQ(set->NumValues(), 2u);
    EXPECT_EQ(Uint32Of(*set, cCueResourceFactory::kParentKey), 0xAB903A1Bu);
    AnyString name;
    ASSERT_TRUE(set->Value(cCueResourceFactory::kClassNameKey, &name));
    EXPECT_STREQ(name.Text(), "Track");
    cJXAutoRefCount<cICueResource> resource;
    ASSERT_TRUE(set->QueryInterface(cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    EXPECT_EQ(resource->GetKey(), cHBPersistResourceKey(kTrackTextType, 0, 0));
    EXPECT_EQ(resource->GetRefCount(), 2u) << "the caller's and this one";
    // This reference goes first, which takes the count from 2 to 1, so the Release below is the
    // last one and returns 0.
    resource = nullptr;
    EXPECT_EQ(set->Release(), 0u);
}

TEST_F(CueResources, CueListsAndTrackPlayersAreMadeAsResourcesAndOtherTypesAreNot)
{
    void* out = nullptr;
    // This factory refuses the type, although the director test further down expects a factory to
    // be found for it once the director has run.
    EXPECT_FALSE(mFactory->CreateInstance(0xDB9A4F83u, cIHBUnknown::kIID, &out));
    for (uint32 type : {cCueResourceFactory::kCueListType, cCueResourceFactory::kTrackPlayerType})
    {
        cJXAutoRefCount<cICueResource> made;
        ASSERT_TRUE(mFactory->CreateInstance(type, cICueResource::kIID, made.AsPPVoidParam()))
            << std::hex << type;
        EXPECT_EQ(made->GetRefCount(), 1u);
    }
    // An empty record has no first word to tell its form by, so the read has to fail.
    EXPECT_FALSE(mFactory->Read(*Make(0xEBFEE345), *RecordOf(std::vector<uint8>())));
}

TEST_F(CueResources, EachSetTypeWritesItsFormAndReadsEitherByItsFirstWord)
{
    struct Case
    {
        uint32 type;
        char firstByte;
    };
    // The first byte is enough to tell the two written forms apart: 0x62 for the first type and
    // '<' for the other two.
    for (const Case& c : {Case{0xEBFEE349, 0x62}, Case{0xEBFEE345, '<'}, Case{kTrackSetType, '<'}})
    {
        SCOPED_TRACE(c.type);
        cJXAutoRefCount<cICueResource> resource = Make(c.type);
        cJXAutoRefCount<cIHBPropertySetT> set;
        ASSERT_TRUE(resource->QueryInterface(cIHBPropertySetT::kIID, set.AsPPVoidParam()));
        set->SetValue(5, AnyUint32(55));
        cJXAutoRefCount<cMemoryRecord> record =
            RecordOf(std::vector<uint8>(), cHBPersistResourceKey(c.type, 1, 2));
        ASSERT_TRUE(mFactory->Write(*resource, *record));
        ASSERT_FALSE(record->mBytes.empty());
        EXPECT_EQ(char(record->mBytes[0]), c.firstByte);

        // The written bytes go back in under the same key, so GetResource has to find the factory
        // by type and read them. The 55 stored under key 5 shows that the content survived the
        // trip.
        mSegment->Put(cHBPersistResourceKey(c.type, 1, 2), record->mBytes);
        cJXAutoRefCount<cIHBPropertySetT> back;
        ASSERT_TRUE(mResources->GetResource(cHBPersistResourceKey(c.type, 1, 2), cIHBPropertySetT::kIID,
                                            back.AsPPVoidParam(), 0, nullptr));
        EXPECT_EQ(Uint32Of(*back, 5), 55u);
    }
}

TEST_F(CueResources, ReadingATrackRecordStoresItsOwnIDEvenWhenTheRestFails)
{
    const cHBPersistResourceKey key(kTrackTextType, 1, 0x77);
    cJXAutoRefCount<cMemoryRecord> record = RecordOf("TKDT,2,,0x77,ETKD", key);
    cJXAutoRefCount<cIHBPropertySetT> set;
    // The call reports failure but still fills the out pointer, so a caller owns a reference even
    // then and has to release it. The smart pointer does that here.
    EXPECT_FALSE(mFactory->CreateInstance(*record, cIHBPropertySetT::kIID, set.AsPPVoidParam()));
    ASSERT_TRUE(set) << "the object made stays with the caller";
    EXPECT_EQ(Uint32Of(*set, cCuePropertySetTrackResource::kOwnIDKey), 0x77u);
    EXPECT_FALSE(set->HasValue(0xFFAEC905));
}

TEST_F(CueResources, APrivateCopyIsIndependent)
{
    cJXAutoRefCount<cICueResource> resource = Make(kTrackSetType);
    // A key other than the default is set first, so that the copy can be seen to carry it over.
    resource->SetKey(cHBPersistResourceKey(kTrackSetType, 3, 4));
    cJXAutoRefCount<cIHBPropertySetT> copy;
    ASSERT_TRUE(resource->CreatePrivateCopy(cIHBPropertySetT::kIID, copy.AsPPVoidParam()));
    copy->SetValue(1, AnyUint32(1));
    cJXAutoRefCount<cIHBPropertySetT> original;
    resource->QueryInterface(cIHBPropertySetT::kIID, original.AsPPVoidParam());
    // Both started with the two values of a new definition; the one set on the copy makes 3 there
    // and leaves the original at 2.
    EXPECT_EQ(original->NumValues(), 2u);
    EXPECT_EQ(copy->NumValues(), 3u);
    cJXAutoRefCount<cICueResource> copied;
    ASSERT_TRUE(copy->QueryInterface(cICueResource::kIID, copied.AsPPVoidParam()));
    EXPECT_EQ(copied->GetKey(), cHBPersistResourceKey(kTrackSetType, 3, 4));
    // The two references are copy and copied, which share one object; the original adds none.
    EXPECT_EQ(copied->GetRefCount(), 2u);
}

TEST_F(CueResources, TheTrackCreatorSearchesItsGroupsInOrderBothTypesEach)
{
    cJXAutoRefCount<cCueSegmentTrackCreator> creator(new cCueSegmentTrackCreator);
    EXPECT_FALSE(creator->FindTrackDef(0x11)) << "no group registered";
    void* out = nullptr;
    EXPECT_FALSE(creator->Create(0x11, 0, nullptr, cIHBSnd::kIID, &out));

    // The definition is stored only in group 2 and under the set type, the last place searched, so
    // the search has to pass through the whole order before it succeeds.
    cJXAutoRefCount<cICueResource> later = Make(kTrackSetType);
    cJXAutoRefCount<cMemoryRecord> record = RecordOf(std::vector<uint8>());
    mFactory->Write(*later, *record);
    mSegment->Put(cHBPersistResourceKey(kTrackSetType, 2, 0x11), record->mBytes);
    const cJXString name("tracks");
    // Group 1 is registered twice on purpose: the creator keeps duplicates and searches the group
    // once for each registration.
    for (uint32 group : {1u, 1u, 2u})
        creator->RegisterSoundDef(group, name, 0, nullptr);
    mSegment->mAsked.clear();
    EXPECT_TRUE(creator->FindTrackDef(0x11));
    // Three registrations with two types each make six lookups, the text type before the set type
    // in each group.
    const std::vector<cHBPersistResourceKey> asked = {
        {kTrackTextType, 1, 0x11}, {kTrackSetType, 1, 0x11},  {kTrackTextType, 1, 0x11},
        {kTrackSetType, 1, 0x11},  {kTrackTextType, 2, 0x11}, {kTrackSetType, 2, 0x11},
    };
    // Further lookups may follow the search, so only the first six are compared. The size check
    // has to stop the test here, or the range below could run past the end.
    ASSERT_GE(mSegment->mAsked.size(), asked.size());
    EXPECT_EQ(
        std::vector<cHBPersistResourceKey>(mSegment->mAsked.begin(), mSegment->mAsked.begin() + asked.size()),
        asked);
    EXPECT_FALSE(creator->Create(0x11, 0, nullptr, cIHBSnd::kIID, &out)) << "no engine to make a player";
}

TEST_F(CueResources, TheDirectorBringsTheEngineUpAndLetsTheSoundCacheMakeItsGlobalSet)
{
    cCueManCOMDirector* director = GetCueManCOMDirector();
    EXPECT_EQ(director->GetDirectorID(), 0x9B2D3D2Fu);
    cJXAutoRefCount<cCreatorsSndMgr> sounds(new cCreatorsSndMgr);
    mFramework.Start(sounds);
    // The fixture's own registration is taken away, so that a factory found below for 0xEBFEE345
    // is one the director registered.
    mResources->UnregisterObjectFactory(cCueResourceFactory::kCLSID);

    // OnStart makes the engine available as a service, and PreAppInit then registers the creator
    // and the factories. The sound manager has to be running by then to receive the creator.
    ASSERT_TRUE(director->OnStart(mFramework->GetCOMObject()));
    cJXAutoRefCount<cIHBSystemService> engine;
    ASSERT_TRUE(
        mFramework->GetSystemService(cICueMan::kServiceID, cIHBSystemService::kIID, engine.AsPPVoidParam()));
    EXPECT_EQ(engine->GetServicePriority(), 499999);
    ASSERT_TRUE(director->PreAppInit());
    EXPECT_EQ(sounds->mCreators.size(), 1u) << "the channel creator";

    cJXAutoRefCount<cIHBPersistResourceFactory> found;
    for (uint32 type : {0xDB9A4F83u, 0xA3CD96CFu, 0x7B1ACFCDu, 0xEBFEE345u})
        EXPECT_TRUE(mResources->FindObjectFactory(
            type, reinterpret_cast<cIHBPersistResourceFactory**>(found.AsPPVoidParam())))
            << std::hex << type;
    cJXAutoRefCount<cIHBPropertySetT> global;
    // The segment holds no record in this test, so the set has to be made new by a factory.
    EXPECT_TRUE(mResources->GetNewResource(cHBSndPropertyCache::KeyOf(cIHBSndPropertyCache::kGlobalInstance),
                                           cIHBPropertySetT::kIID, global.AsPPVoidParam(), 0, nullptr));
    EXPECT_TRUE(global);

    // The engine came from the director and not from the fixture's Start, so the test initialises
    // it itself. PreAppShutdown then has something to shut down, seen below as a null default
    // track set.
    ASSERT_TRUE(engine->Init());
    EXPECT_TRUE(director->PreAppShutdown());
    cJXAutoRefCount<cICueMan> cue;
    ASSERT_TRUE(mFramework->GetSystemService(cICueMan::kServiceID, cICueMan::kIID, cue.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cCueMan*>(static_cast<cICueMan*>(cue))->DefaultTrackSet(), nullptr) << "shut down";
    // The service can still be found after PreAppShutdown, so the test removes it and the
    // factories by hand before the framework goes.
    mFramework->RemoveSystemService(engine);
    mResources->UnregisterObjectFactory(cCueResourceFactory::kCLSID);
}

namespace
{
// An engine object with a record of one word.
class cWordObject : public cJXCountedObject<cWordObject, eJXLastRelease::kDelete, cIHBSndDefParser>
{
public:
    uint32 GetRefCount() const { return mRefCount; }
    // The wrapper's Read and Write are expected to end in these two: the word 0x55 read from a
    // record lands in mWord, and the copy writes the same word out.
    bool ReadResource(cIHBIStream& stream, uint32, cIHBUnknown*) { return stream.GetUint32(mWord); }
    bool WriteResource(cIHBOStream& stream, uint32, cIHBUnknown*) { return stream.SetUint32(mWord); }

    uint32 mWord = 0;
};
} // namespace

TEST(CueResourceWrapper, AddsTheKeyAndTheResourceFacesToAnEngineObject)
{
    using cWordResource = cCueResource<cWordObject>;
    cJXAutoRefCount<cICueResource> resource(new cWordResource(cHBPersistResourceKey(1, 2, 3)));
    ASSERT_TRUE(resource->Read(*RecordOf(SndRecordBytes().Word(0x55).Get()), 0, nullptr));
    cJXAutoRefCount<cICueResource> copy;
    // The copy is never read from a record, so the word it writes below can only have come over
    // from the original.
    ASSERT_TRUE(resource->CreatePrivateCopy(cICueResource::kIID, copy.AsPPVoidParam()));
    EXPECT_EQ(copy->GetKey(), cHBPersistResourceKey(1, 2, 3));
    EXPECT_EQ(copy->GetRefCount(), 1u) << "the copy's own count";
    auto written = RecordOf(std::vector<uint8>());
    ASSERT_TRUE(copy->Write(*written, 0, nullptr));
    EXPECT_EQ(written->mBytes, SndRecordBytes().Word(0x55).Get());
    cJXAutoRefCount<cIHBUnknown> base;
    EXPECT_TRUE(resource->QueryInterface(cIHBUnknown::kIID, base.AsPPVoidParam()))
        << "the object's own answer";
}
