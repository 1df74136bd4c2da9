/*
 * Runs the cCueMan service with a real resource manager and a fake sound system, and checks its
 * default sets, semaphores, duck map, groups, registers and shutdown. The fixture starts the
 * engine last, because the tests expect its sets to be published as soon as the fixture is built.
 * A view target in the sound system's list counts UpdateView calls, which is how the duck map test
 * sees whether a change was passed on.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/cIHBSndViewUpdateTarget.h"
#include "HBFrame/Sound/tests/cFakeSnd.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An update target that counts its view updates.
class cViewTarget : public cJXCountedObject<cViewTarget, eJXLastRelease::kDelete, cIHBSndUpdateTarget,
                                            cIHBSndViewUpdateTarget>
{
public:
    bool Update(int32) override { return true; }
    void UpdateView() override { ++mViews; }

    int mViews = 0;
};

// A sound system whose targets are the test's.
class cTargetsSndSys : public cNeutralSndSys
{
public:
    // A callback that returns false ends the walk early, but the method still reports true.
    bool EnumerateTargets(TargetCallback callback, uint32 value, void* context) override
    {
        for (cIHBSndUpdateTarget* target : mTargets)
            if (!callback(target, value, context))
                break;
        return true;
    }

    // The list holds counted references, so a target stays alive as long as it is listed.
    std::vector<cJXAutoRefCount<cIHBSndUpdateTarget>> mTargets;
};

// A semaphore of any ID.
class cTestSem : public cJXCountedObject<cTestSem, eJXLastRelease::kDelete, cICueSem>
{
public:
    explicit cTestSem(uint32 id) : mID(id) {}
    uint32 GetId() override { return mID; }
    bool GetName(cIHBString&) override { return true; }
    bool UpdateVolPan(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const override { return true; }
    bool ConfigureChannel(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const override { return true; }

    uint32 mID;
};

// The value starts from a marker, so a null set gives 0xDEADBEEF and cannot be mistaken for a set
// that holds 0 under the key.
uint32 Uint32Of(cIHBPropertySetT* set, uint32 key)
{
    AnyUint32 value(0xDEADBEEF);
    if (set)
        set->Value(key, &value);
    return value.Get();
}
} // namespace

class CueManService : public testing::Test
{
protected:
    CueManService()
    {
        // emplace_back passes its argument on unchanged, so the raw pointer is taken explicitly
        // here for the list to build its own reference from.
        mSounds->mTargets.emplace_back(mView.operator cViewTarget*());
        mFramework.Start(mResources);
        mFramework.Start(mSounds);
        mFramework.Start(mEngine);
    }

    // Members are destroyed in reverse order, so the framework, declared first, goes last, after
    // the fixture has dropped its own references to the services.
    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cTargetsSndSys> mSounds{new cTargetsSndSys};
    cJXAutoRefCount<cViewTarget> mView{new cViewTarget};
    cJXAutoRefCount<cCueMan> mEngine{new cCueMan};
};

TEST_F(CueManService, InitPublishesTheDefaultSetsOnceAndTheDefaultSemaphores)
{
    ASSERT_EQ(JX::HM(), static_cast<cICueMan*>(mEngine));
    cJXAutoRefCount<cIHBPropertySetT> track;
    ASSERT_TRUE(mResources->GetResource(cCueMan::kDefaultTrackKey, cIHBPropertySetT::kIID,
                                        track.AsPPVoidParam(), 0, nullptr));
    // The pointers must match: the resource manager hands out the engine's own set and not a copy.
    EXPECT_EQ(static_cast<cIHBPropertySetT*>(track), mEngine->DefaultTrackSet());
    EXPECT_EQ(track->NumValues(), 45u) << "44 registers and the zero key of the empty pairs";
    EXPECT_EQ(Uint32Of(track, 0xFF1CDF6A), 0xFFFA9106u);
    EXPECT_EQ(Uint32Of(track, 0xFF891EAA), 0x7DCDED2Du);
    EXPECT_EQ(Uint32Of(track, 0xFF47F685), 0xFF53DBF3u);
    EXPECT_EQ(Uint32Of(track, 0xFFAAB623), 1000000u);
    EXPECT_EQ(Uint32Of(mEngine->ChannelDefaultsSet(), 0xFFAAB623), 10000u) << "the later pair wins";
    EXPECT_EQ(mEngine->ChannelDefaultsSet()->NumValues(), 29u);
    EXPECT_EQ(Uint32Of(mEngine->ChannelDefaultsSet(), cCueMan::kParentKey), 0u);
    EXPECT_TRUE(mResources->HasRegisteredResource(cCueMan::kGlobalRegistersKey));

    // The fixture has already initialised the engine, so this is a second Init. The set must stay
    // at the same address, as callers may hold the pointer, and the two default semaphores must
    // not be added again.
    cIHBPropertySetT* before = mEngine->DefaultTrackSet();
    EXPECT_TRUE(mEngine->Init());
    EXPECT_EQ(mEngine->DefaultTrackSet(), before) << "set up once";
    EXPECT_EQ(mEngine->NumSems(), 2u);
    cJXString name;
    ASSERT_NE(mEngine->GetSem(0x7DCDED3D), nullptr);
    mEngine->GetSem(0x7DCDED3D)->GetName(name);
    EXPECT_STREQ(name.ToChar(), "3D default");
}

TEST_F(CueManService, SemaphoresAreKeptInIDOrder)
{
    cJXAutoRefCount<cTestSem> zero(new cTestSem(0));
    EXPECT_FALSE(mEngine->RegisterSem(zero)) << "an ID of 0 is refused";
    EXPECT_EQ(mEngine->GetSem(0u), static_cast<cICueSem*>(zero)) << "but stored";
    EXPECT_EQ(mEngine->NumSems(), 3u);
    // The order follows the ID and not the time of registration: the semaphore with ID 0 came last
    // but takes index 0, which moves 0x7DCDED3D to index 2.
    EXPECT_EQ(mEngine->GetSemAt(0), static_cast<cICueSem*>(zero));
    EXPECT_EQ(mEngine->GetSemAt(2)->GetId(), 0x7DCDED3Du);
    // An index equal to the count is one past the end and gives null.
    EXPECT_EQ(mEngine->GetSemAt(mEngine->NumSems()), nullptr);
    EXPECT_TRUE(mEngine->RemoveSem(0));
    EXPECT_FALSE(mEngine->RemoveSem(0));
    EXPECT_TRUE(mEngine->RemoveAllSems());
    EXPECT_EQ(mEngine->NumSems(), 0u);
}

TEST_F(CueManService, TheDuckMapKeepsTheHighestPositivePriorityInRegister27)
{
    cJXAutoRefCount<cFakeSnd> s(new cFakeSnd), t(new cFakeSnd);
    mEngine->DuckMapSetSndobPri(s, 5);
    mEngine->DuckMapSetSndobPri(t, 3);
    // The second call leaves the register at 5 but still counts as an update, because the view
    // update follows a change to an entry and not to the highest value.
    EXPECT_EQ(mEngine->GetRegisterVal(27), 5);
    EXPECT_EQ(mView->mViews, 2);
    mEngine->DuckMapSetSndobPri(t, 3);
    EXPECT_EQ(mView->mViews, 2) << "no change, no view update";
    // A priority of 0 removes the entry, so the highest falls from 5 to the 3 of the other sound.
    mEngine->DuckMapSetSndobPri(s, 0);
    EXPECT_EQ(mEngine->GetRegisterVal(27), 3);
    mEngine->DuckMapRemoveAll();
    EXPECT_EQ(mEngine->GetRegisterVal(27), 0);

    // A negative priority is kept and can be read back, but the register does not go below 0.
    mEngine->DuckMapSetSndobPri(s, -4);
    EXPECT_EQ(mEngine->DuckMapSndobPri(s), -4);
    EXPECT_EQ(mEngine->GetRegisterVal(27), 0);
    const int views = mView->mViews;
    mEngine->DuckMapSetSndobPri(t, 0);
    EXPECT_EQ(mView->mViews, views) << "removing a sound without an entry changes nothing";
}

TEST_F(CueManService, GroupsRandomAndRegisters)
{
    // Equal bounds give the bound itself. Below, the higher bound comes first and the results run
    // from -2 to 2, with 3 left out.
    EXPECT_EQ(mEngine->Random(10, 10), 10);
    for (int i = 0; i < 50; ++i)
    {
        const int32 n = mEngine->Random(3, -2);
        EXPECT_TRUE(n >= -2 && n < 3) << n;
    }
    // The group is made on first request, and later requests must give the same object, with the
    // starting volume of 1024.
    cCueControlGroup* group = mEngine->ControlGroup(7);
    EXPECT_EQ(mEngine->ControlGroup(7), group);
    EXPECT_EQ(group->GetVolume(), 1024);
    EXPECT_TRUE(mEngine->AddToControlGroup(7, 12));
    // Adding a track that is already in the group reports success but does not list it twice.
    EXPECT_TRUE(mEngine->AddToControlGroup(7, 12));
    EXPECT_EQ(group->Tracks().size(), 1u);
    void* face = nullptr;
    EXPECT_FALSE(group->QueryInterface(cIHBSnd::kIID, &face)) << "its sound face is reached through AsIHBSnd";

    EXPECT_TRUE(mEngine->SetRegisterVal(40, -7));
    EXPECT_EQ(mEngine->GetRegisterVal(40), -7);
    mEngine->GlobalRegisterSet()->SetValue(41, AnyString("x"));
    EXPECT_EQ(mEngine->GetRegisterVal(41), 0) << "another kind reads as 0";

    cJXAutoRefCount<cFakeSnd> sound(new cFakeSnd);
    cIHBSnd* found = nullptr;
    EXPECT_FALSE(mEngine->GetSequenceGroupSnd(3, &found));
    mEngine->SetSequenceGroupSnd(3, sound);
    EXPECT_TRUE(mEngine->GetSequenceGroupSnd(3, &found));
    EXPECT_EQ(found, static_cast<cIHBSnd*>(sound));

    EXPECT_TRUE(mEngine->AddTypeToGroupAssociation(cCueMan::kCueListType, 9));
    EXPECT_TRUE(mEngine->AddTypeToGroupAssociation(cCueMan::kCueListType, 9));
    // The association made above names a group, but no resource exists in it, so the lookup still
    // fails.
    EXPECT_FALSE(mEngine->GetCueList(1, 0, &face)) << "no list in any group";
    EXPECT_FALSE(mEngine->GetSourceDataField(1, 2, nullptr)) << "no data request handler";

    // The active list takes a track once, however often it is added.
    mEngine->AddToActiveTrackList(sound);
    mEngine->AddToActiveTrackList(sound);
    EXPECT_EQ(mEngine->ActiveTrackList()->size(), 1u);
}

TEST_F(CueManService, ShutdownKillsActiveTracksAndReleasesWhatItHolds)
{
    // The test keeps its own reference, so the kill count can still be read after the engine has
    // let go of the track.
    cJXAutoRefCount<cFakeSnd> track(new cFakeSnd);
    mEngine->AddToActiveTrackList(track);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(4));
    mEngine->AddDBSegment(4, segment);
    void* face = nullptr;
    ASSERT_TRUE(mEngine->FindDBSegment(4, cIHBPersistDBSegment::kIID, &face));
    // The successful lookup handed out a reference, which is given back here so that it does not
    // outlive the test.
    static_cast<cIHBPersistDBSegment*>(face)->Release();

    EXPECT_TRUE(mEngine->Shutdown());
    EXPECT_EQ(track->mKills, 1);
    // After shutdown the list pointer is null and not an empty list, so a caller has to check it
    // before use.
    EXPECT_EQ(mEngine->ActiveTrackList(), nullptr);
    EXPECT_FALSE(mEngine->FindDBSegment(4, cIHBPersistDBSegment::kIID, &face));
    EXPECT_EQ(mEngine->NumSems(), 0u);
    EXPECT_EQ(mEngine->DefaultTrackSet(), nullptr);
    EXPECT_TRUE(mEngine->Shutdown()) << "a second shutdown does nothing";
}
