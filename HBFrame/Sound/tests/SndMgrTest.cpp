/*
 * Exercises the sound manager against fake sounds, creators and a renderer, with a sound system
 * whose clock is moved by hand. A lookup goes to the registered entries first and then to the
 * creators, newest first for sounds and lowest key first for data sources. Auto-played sounds are
 * held in a list that Update shortens from the front. Ownership is checked by counting references,
 * and the last manager test runs Update on a second thread beside the main one.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/cCompletionObj.h"
#include "HBFrame/Sound/cHBSndMgr.h"
#include "HBFrame/Sound/tests/cFakeSnd.h"
#include "HBFrame/Sound/tests/cFakeSndDataSourceCreator.h"
#include "HBFrame/Sound/tests/cFakeSndRenderer.h"
#include "HBFrame/Sound/tests/cFakeSoundCreator.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"
#include "HBFrame/Sound/tests/cRawSndDataSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The references held on an object besides the caller's own.
template <class T> uint32 HoldersOf(T* object)
{
    // AddRef and Release cancel out, and Release returns the count that remains. With the test and
    // the manager each holding one reference, the count goes 2, 3, 2 and the result is 1. The
    // caller must hold a reference of its own, or the subtraction is off.
    object->AddRef();
    return object->Release() - 1;
}

cJXAutoRefCount<cFakeSnd> NewSound(uint32 soundId = 0)
{
    return cJXAutoRefCount<cFakeSnd>(new cFakeSnd(soundId));
}

// Plays until stopped, and may be asked from another thread.
class cThreadedSnd : public cFakeSnd
{
public:
    // Replaces the base's recording with a flag, so that playing from one thread while another
    // asks IsPlaying touches nothing but an atomic.
    bool Play(int32, bool, SndDup) override
    {
        mPlaying = true;
        return true;
    }
    bool IsPlaying() override { return mPlaying; }

    std::atomic<bool> mPlaying{false};
};

cJXAutoRefCount<cIHBSndDataSource> NewSource(uint32 instance)
{
    // Sources made here differ only in the last word of their key.
    return cJXAutoRefCount<cIHBSndDataSource>(
        new cRawSndDataSource(nullptr, cHBPersistResourceKey(0x2026960B, 0, instance)));
}
} // namespace

class SndMgr : public testing::Test
{
protected:
    void SetUp() override
    {
        // The class registry the sound system makes its caches with; the
        // framework forgets it when it goes.
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        ASSERT_TRUE(mFramework.Start(mResources));
        ASSERT_TRUE(mFramework.Start(mSounds));
        mSounds->RegisterRenderer(mRenderer);
        // Started last because its Init fails without a sound system. The renderer is registered
        // before it, as GetSound hands out nothing without one.
        ASSERT_TRUE(mFramework.Start(mManager));
    }

    // The sound GetSound hands out for the ID, or null.
    cIHBSnd* Sound(uint32 soundId)
    {
        // The local reference ends with the call, so the caller gets a bare address. It is good
        // for comparing, but the sound stays alive only if something else holds it.
        cJXAutoRefCount<cIHBSnd> sound;
        mManager->GetSound(soundId, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam());
        return sound;
    }
    cIHBSndDataSource* Source(uint32 id)
    {
        cJXAutoRefCount<cIHBSndDataSource> source;
        mManager->GetSndDataSource(id, 0, nullptr, cIHBSndDataSource::kIID, source.AsPPVoidParam());
        return source;
    }
    cJXAutoRefCount<cFakeSoundCreator> AddCreator(cFakeSnd* sound, std::vector<uint32> accepted = {})
    {
        // With an empty list the creator answers for any ID the tests ask; a list such as {99}
        // makes it refuse ID 7. The returned reference lets a test read which IDs it was asked
        // for.
        cJXAutoRefCount<cFakeSoundCreator> creator(new cFakeSoundCreator(sound, std::move(accepted)));
        EXPECT_TRUE(mManager->RegisterSndCreator(creator));
        return creator;
    }

    // Members are destroyed in reverse order, so the framework outlives the references held by the
    // members below it.
    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cManualSndSys> mSounds{new cManualSndSys};
    cJXAutoRefCount<cFakeSndRenderer> mRenderer{new cFakeSndRenderer};
    cJXAutoRefCount<cHBSndMgr> mManager{new cHBSndMgr};
};

TEST_F(SndMgr, IsTheSoundManagerServiceAndASlowUpdateTarget)
{
    cJXAutoRefCount<cIHBSndMgr> service;
    ASSERT_TRUE(
        mFramework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID, service.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBSndMgr*>(service), static_cast<cIHBSndMgr*>(mManager));
    EXPECT_EQ(mManager->GetServicePriority(), 499998);
    cJXAutoRefCount<cIHBSndUpdateTarget> target;
    ASSERT_TRUE(service->QueryInterface(cIHBSndUpdateTarget::kIID, target.AsPPVoidParam()));

    cJXAutoRefCount<cFakeSnd> sound = NewSound();
    mManager->AddSndToAutoPlayList(sound);
    int updates = 0;
    // The list's reference keeps the count at 1 until the sound is retired. Steps of 20 ms reach
    // 240 after twelve rounds and 260 after thirteen, the first total past 250. The limit of 50
    // ends the loop if the sound is never let go.
    for (; HoldersOf<cFakeSnd>(sound) > 0 && updates < 50; ++updates)
    {
        cManualSndSys::Advance(20);
        mSounds->Update(20);
    }
    EXPECT_EQ(updates, 13) << "retired by the first slow update, past 250 ms";
}

TEST_F(SndMgr, ARegisteredSoundWinsOverTheCreatorsAndKeepsItsFirstSound)
{
    cJXAutoRefCount<cFakeSnd> first = NewSound(5);
    cJXAutoRefCount<cFakeSnd> second = NewSound(5);
    cJXAutoRefCount<cFakeSnd> made = NewSound(5);
    cJXAutoRefCount<cFakeSoundCreator> creator = AddCreator(made);
    EXPECT_TRUE(mManager->RegisterSnd(first, 5));
    EXPECT_FALSE(mManager->RegisterSnd(second, 5));

    EXPECT_EQ(Sound(5), static_cast<cIHBSnd*>(first));
    EXPECT_TRUE(creator->mAsked.empty());

    // A null sound still occupies its ID: the lookup finds the entry and stops there.
    EXPECT_TRUE(mManager->RegisterSnd(nullptr, 6));
    EXPECT_EQ(Sound(6), nullptr) << "an empty entry answers nothing";
    EXPECT_FALSE(mManager->SndAutoPlay(6));
    EXPECT_TRUE(creator->mAsked.empty()) << "and still keeps the creators out";

    // UnregisterSnd takes either a sound or an ID, and the spelled-out conversion picks the
    // overload for a sound.
    EXPECT_TRUE(mManager->UnregisterSnd(first.operator cFakeSnd*()));
    EXPECT_FALSE(mManager->UnregisterSnd(5));
    // With ID 5 free again the creator is reached, and two lookups ask it twice because its answer
    // is not kept.
    EXPECT_EQ(Sound(5), static_cast<cIHBSnd*>(made));
    EXPECT_EQ(Sound(5), static_cast<cIHBSnd*>(made));
    EXPECT_EQ(creator->mAsked, std::vector<uint32>({5, 5})) << "what a creator makes is not registered";
}

TEST_F(SndMgr, TheCreatorRegisteredLastIsAskedFirst)
{
    cJXAutoRefCount<cFakeSnd> older = NewSound();
    cJXAutoRefCount<cFakeSnd> newer = NewSound();
    cJXAutoRefCount<cFakeSoundCreator> olderCreator = AddCreator(older);
    cJXAutoRefCount<cFakeSoundCreator> newerCreator = AddCreator(newer);
    cJXAutoRefCount<cFakeSoundCreator> picky = AddCreator(NewSound(), {99});
    // The order is now picky, newer, older. The first refuses 7 and the second answers, so the
    // oldest is not reached.
    EXPECT_EQ(Sound(7), static_cast<cIHBSnd*>(newer));
    EXPECT_EQ(picky->mAsked, std::vector<uint32>{7}) << "refused, so the next was asked";
    EXPECT_TRUE(olderCreator->mAsked.empty());

    // Registering again gives older, picky, newer. That the second removal below fails shows the
    // creator was moved and not entered twice.
    EXPECT_TRUE(mManager->RegisterSndCreator(olderCreator));
    EXPECT_EQ(Sound(7), static_cast<cIHBSnd*>(older)) << "registered again, moved to the front";
    EXPECT_TRUE(mManager->RemoveSndCreator(olderCreator));
    EXPECT_FALSE(mManager->RemoveSndCreator(olderCreator)) << "it was there once";
    EXPECT_EQ(Sound(7), static_cast<cIHBSnd*>(newer));
    EXPECT_FALSE(mManager->RegisterSndCreator(nullptr));
}

TEST_F(SndMgr, ANameAsksForItsCrc24WithTheTopByteSet)
{
    cJXAutoRefCount<cFakeSoundCreator> creator = AddCreator(NewSound());
    cJXString name("abc");
    cJXAutoRefCount<cIHBSnd> sound;
    EXPECT_TRUE(mManager->GetSound(name, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam()));
    EXPECT_EQ(creator->mAsked, std::vector<uint32>{0xFFBA1C7B});
    // This is the usual check string for CRC-24 as OpenPGP defines it. Its result 0x21CF02 with
    // 0xFF put in the top byte gives 0xFF21CF02.
    EXPECT_EQ(cHBSndMgr::NamedSoundID("123456789"), 0xFF21CF02u);
    EXPECT_NE(cHBSndMgr::NamedSoundID("ABC"), 0xFFBA1C7Bu) << "the name's case counts";
}

TEST_F(SndMgr, WithoutARendererOnlyRegisteredSoundsAutoPlay)
{
    cJXAutoRefCount<cFakeSnd> registered = NewSound();
    mManager->RegisterSnd(registered, 3);
    cJXAutoRefCount<cFakeSoundCreator> creator = AddCreator(NewSound());
    mSounds->UnregisterRenderer(mRenderer);

    // GetSound refuses even a registered sound while there is no renderer, but auto-play still
    // finds it in the registry.
    EXPECT_EQ(Sound(3), nullptr);
    mManager->SetSystemSndVol(700);
    EXPECT_TRUE(mManager->SndAutoPlay(3));
    // No volume was passed to SndAutoPlay, so the system volume of 700 is used.
    EXPECT_EQ(registered->mPlays, std::vector<cFakeSnd::PlayCall>({{700, false, cIHBSnd::kSndDupRestart}}));
    EXPECT_FALSE(mManager->SndAutoPlay(4));
    EXPECT_TRUE(creator->mAsked.empty());
}

TEST_F(SndMgr, AutoPlayedSoundsAreRetiredInOrderOneUpdateAtATime)
{
    std::vector<cJXAutoRefCount<cFakeSnd>> sounds;
    for (uint32 soundId : {1u, 2u, 3u})
    {
        sounds.push_back(NewSound(soundId));
        mManager->RegisterSnd(sounds.back(), soundId);
        ASSERT_TRUE(mManager->SndAutoPlay(soundId, 512));
    }
    // Drops the registry's references, so that whatever is still held afterwards belongs to the
    // auto-play list.
    mManager->UnregisterSnd(1);
    mManager->UnregisterSnd(2);
    mManager->UnregisterSnd(3);
    auto held = [&]
    {
        std::vector<uint32> holders;
        for (cFakeSnd* sound : sounds)
            holders.push_back(HoldersOf(sound));
        return holders;
    };
    ASSERT_EQ(held(), std::vector<uint32>({1, 1, 1})) << "the auto-play list's references";

    // Update looks only at the front of the list and retires at most one sound per call. Sound 2
    // has stopped but stays held while sound 1 plays. Once sound 1 stops, the next two calls
    // release 1 and then 2, and sound 3 stays because it is still playing.
    sounds[1]->Stop();
    mManager->Update(250);
    EXPECT_EQ(held(), std::vector<uint32>({1, 1, 1})) << "the second waits behind the first";
    sounds[0]->Stop();
    mManager->Update(250);
    EXPECT_EQ(held(), std::vector<uint32>({0, 1, 1}));
    mManager->Update(250);
    EXPECT_EQ(held(), std::vector<uint32>({0, 0, 1}));
    mManager->Update(250);
    EXPECT_EQ(held(), std::vector<uint32>({0, 0, 1})) << "the third still plays";
    EXPECT_EQ(sounds[2]->mPlays.size(), 1u) << "nothing replays";
}

TEST_F(SndMgr, SystemSoundSlotsNameTheSoundsTheyPlay)
{
    cJXAutoRefCount<cFakeSoundCreator> creator = AddCreator(NewSound());
    EXPECT_EQ(mManager->SystemSndID(4), 0u);
    // Succeeds because the creator accepts ID 0; an unset slot is not refused by the manager
    // itself.
    EXPECT_TRUE(mManager->SystemSndAutoPlay(4));
    EXPECT_EQ(creator->mAsked, std::vector<uint32>{0}) << "an unset slot asks for sound 0";

    cJXAutoRefCount<cFakeSnd> click = NewSound();
    mManager->RegisterSnd(click, 9);
    // The second call overwrites the first, so slot 4 plays sound 9 and passes on the volume of
    // 300.
    mManager->SetSystemSndID(4, 8);
    mManager->SetSystemSndID(4, 9);
    EXPECT_EQ(mManager->SystemSndID(4), 9u);
    EXPECT_TRUE(mManager->SystemSndAutoPlay(4, 300));
    EXPECT_EQ(click->mPlays, std::vector<cFakeSnd::PlayCall>({{300, false, cIHBSnd::kSndDupRestart}}));
}

TEST_F(SndMgr, DataSourcesComeFromTheRegistryElseFromTheCreatorOfTheLowestKey)
{
    cJXAutoRefCount<cIHBSndDataSource> registered = NewSource(1);
    cJXAutoRefCount<cIHBSndDataSource> low = NewSource(2);
    cJXAutoRefCount<cIHBSndDataSource> high = NewSource(3);
    cJXAutoRefCount<cFakeSndDataSourceCreator> lowCreator(new cFakeSndDataSourceCreator(low));
    cJXAutoRefCount<cFakeSndDataSourceCreator> highCreator(new cFakeSndDataSourceCreator(high));
    cJXAutoRefCount<cFakeSndDataSourceCreator> refusing(new cFakeSndDataSourceCreator(nullptr));
    // Keys compare as unsigned numbers. Taken as signed, 0x80000000 would be the lowest and this
    // creator would be asked first.
    ASSERT_TRUE(mManager->RegisterSndDataSourceCreator(highCreator, 0x80000000));
    ASSERT_TRUE(mManager->RegisterSndDataSourceCreator(lowCreator, 20));
    ASSERT_TRUE(mManager->RegisterSndDataSourceCreator(refusing, 10));
    EXPECT_TRUE(mManager->RegisterSndDataSource(registered, 0x42));
    EXPECT_FALSE(mManager->RegisterSndDataSource(low, 0x42));

    EXPECT_EQ(Source(0x42), static_cast<cIHBSndDataSource*>(registered));
    // Key 10 is asked first and has nothing to give, so key 20 answers and the highest key is not
    // reached. The registered 0x42 did not get as far as any creator.
    EXPECT_EQ(Source(0x43), static_cast<cIHBSndDataSource*>(low));
    EXPECT_EQ(refusing->mAsked, std::vector<uint32>{0x43});
    EXPECT_TRUE(highCreator->mAsked.empty());

    // The same creator now stands under both 20 and 0x80000000.
    ASSERT_TRUE(mManager->RegisterSndDataSourceCreator(highCreator, 20)) << "replaces the key's creator";
    EXPECT_EQ(Source(0x43), static_cast<cIHBSndDataSource*>(high));
    // Removing by pointer takes out one entry, the one under key 20. The entry under 0x80000000
    // still answers until it is removed by its key, which leaves only the refusing creator and a
    // null result.
    EXPECT_TRUE(mManager->RemoveSndDataSourceCreator(highCreator.operator cFakeSndDataSourceCreator*()));
    EXPECT_EQ(Source(0x43), static_cast<cIHBSndDataSource*>(high)) << "still under its first key";
    EXPECT_TRUE(mManager->RemoveSndDataSourceCreator(0x80000000u));
    EXPECT_FALSE(mManager->RemoveSndDataSourceCreator(0x80000000u));
    EXPECT_EQ(Source(0x43), nullptr);

    EXPECT_TRUE(mManager->UnregisterSndDataSource(registered.operator cIHBSndDataSource*()));
    EXPECT_FALSE(mManager->UnregisterSndDataSource(0x42));
    EXPECT_FALSE(mManager->RegisterSndDataSourceCreator(nullptr, 1));
}

TEST_F(SndMgr, ADataSourceCreatorIsHandedOutByItsKey)
{
    cJXAutoRefCount<cFakeSndDataSourceCreator> creator(new cFakeSndDataSourceCreator(nullptr));
    mManager->RegisterSndDataSourceCreator(creator, 5);
    cJXAutoRefCount<cIHBSndDataSourceCreator> found;
    EXPECT_TRUE(mManager->GetSndDataSourceCreator(5, cIHBSndDataSourceCreator::kIID, found.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBSndDataSourceCreator*>(found), static_cast<cIHBSndDataSourceCreator*>(creator));
    void* none = nullptr;
    // Two different failures: key 5 exists but its creator does not answer this interface, and key
    // 6 has no creator.
    EXPECT_FALSE(mManager->GetSndDataSourceCreator(5, cIHBSndMgr::kIID, &none));
    EXPECT_FALSE(mManager->GetSndDataSourceCreator(6, cIHBSndDataSourceCreator::kIID, &none));
}

TEST_F(SndMgr, ShutdownEmptiesAllButTheRegisteredDataSources)
{
    cJXAutoRefCount<cFakeSnd> sound = NewSound();
    cJXAutoRefCount<cFakeSoundCreator> creator = AddCreator(NewSound());
    cJXAutoRefCount<cIHBSndDataSource> source = NewSource(1);
    cJXAutoRefCount<cFakeSndDataSourceCreator> sourceCreator(new cFakeSndDataSourceCreator(source));
    mManager->RegisterSnd(sound, 1);
    // The sound is now held by both the registry and the auto-play list, so a count of zero after
    // Shutdown needs both to be emptied.
    mManager->SndAutoPlay(1);
    mManager->SetSystemSndID(2, 1);
    mManager->RegisterSndDataSource(source, 1);
    mManager->RegisterSndDataSourceCreator(sourceCreator, 1);
    mManager->SetDefaultSndDataSourcePlayer2DClassId(0xFDED7F31);

    ASSERT_TRUE(mManager->Shutdown());
    EXPECT_EQ(HoldersOf<cFakeSnd>(sound), 0u) << "neither registered nor auto-played";
    EXPECT_EQ(HoldersOf<cFakeSoundCreator>(creator), 0u);
    EXPECT_EQ(HoldersOf<cFakeSndDataSourceCreator>(sourceCreator), 0u);
    EXPECT_EQ(mManager->SystemSndID(2), 0u);
    // The creators are gone by now, so this answer can only come from the data source registry.
    // The default player class ID is kept as well.
    EXPECT_EQ(Source(1), static_cast<cIHBSndDataSource*>(source));
    uint32 classId = 0;
    EXPECT_TRUE(mManager->GetDefaultSndDataSourcePlayer2DClassId(classId));
    EXPECT_EQ(classId, 0xFDED7F31u);
    EXPECT_TRUE(mManager->Update(250)) << "nothing to retire";
}

TEST_F(SndMgr, ResourcesComeFromTheResourceManager)
{
    const cHBPersistResourceKey key(kTextType, 2, 3);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(1));
    segment->PutText(key, "hello");
    mResources->RegisterDBSegment(*segment);
    cJXAutoRefCount<cTextFactory> factory(new cTextFactory);
    // The manager finds the record by its key in the segment, and the factory registered for the
    // key's type turns it into a text resource.
    ASSERT_TRUE(mResources->RegisterObjectFactory(0x7E57C1A5, kTextType, factory));

    cJXAutoRefCount<cIHBPersistResource> resource;
    ASSERT_TRUE(mManager->GetResource(key, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    // The cast down to cTextResource holds because cTextFactory made the object. The std::string
    // makes this a comparison of characters, not of addresses.
    EXPECT_EQ(static_cast<cTextResource*>(static_cast<cIHBPersistResource*>(resource))->mText.ToChar(),
              std::string("hello"));
    void* none = nullptr;
    EXPECT_FALSE(mManager->GetResource(cHBPersistResourceKey(kTextType, 2, 4), 1, &none));
    // This manager was never initialised, so it fails even for a key that the started one has just
    // resolved.
    cJXAutoRefCount<cHBSndMgr> alone(new cHBSndMgr);
    EXPECT_FALSE(alone->GetResource(key, cIHBPersistResource::kIID, &none)) << "not started";
}

TEST(SndMgrStart, AFailedInitIsTriedAgain)
{
    TestFramework framework;
    ASSERT_TRUE(framework->GetCOMObject()->RealInit());
    cJXAutoRefCount<cHBSndMgr> manager(new cHBSndMgr);
    // A failed Init must not count as done, or the second call would skip the setup and GetSound
    // below would find no renderer.
    EXPECT_FALSE(manager->Init()) << "no sound system";
    cJXAutoRefCount<cManualSndSys> sounds(new cManualSndSys);
    ASSERT_TRUE(framework.Start(sounds));
    sounds->RegisterRenderer(cJXAutoRefCount<cFakeSndRenderer>(new cFakeSndRenderer));
    EXPECT_TRUE(manager->Init());
    cJXAutoRefCount<cFakeSnd> made(new cFakeSnd);
    cJXAutoRefCount<cFakeSoundCreator> creator(new cFakeSoundCreator(made));
    manager->RegisterSndCreator(creator);
    cJXAutoRefCount<cIHBSnd> sound;
    EXPECT_TRUE(manager->GetSound(1, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam())) << "set up this time";
    // This manager was initialised by hand and not through the framework, so it is also shut down
    // by hand.
    manager->Shutdown();
}

TEST(SndCompletionObj, AnswersItsInterfaceAndDoesNothing)
{
    cIHBSndCompletionFunctionObject* completion = HBSndProgramCompletion();
    ASSERT_NE(completion, nullptr);
    EXPECT_EQ(HBSndProgramCompletion(), completion);
    cJXAutoRefCount<cIHBSndCompletionFunctionObject> face;
    EXPECT_TRUE(completion->QueryInterface(cIHBSndCompletionFunctionObject::kIID, face.AsPPVoidParam()));
    // Lets go of the queried reference before counting. Otherwise AddRef below would return 3
    // instead of 2.
    face = nullptr;
    completion->DoCompletionFunction(nullptr);
    EXPECT_EQ(completion->AddRef(), 2u) << "the program's own reference stays";
    EXPECT_EQ(completion->Release(), 1u);
}

// The sound system's timer retires auto-played sounds while the main
// thread plays and unregisters them.
TEST_F(SndMgr, AutoPlayAndRetiringShareTheListAcrossThreads)
{
    // Made before the other thread starts and let go of after it ends:
    // counts are plain, and only the manager's changes are under its lock.
    std::vector<cJXAutoRefCount<cThreadedSnd>> sounds;
    for (uint32 round = 0; round < 200; ++round)
        sounds.emplace_back(new cThreadedSnd);
    std::atomic<bool> done{false};
    std::thread updates(
        [&]
        {
            // Runs without a pause so that updates overlap with as many of the main thread's
            // changes to the list as possible.
            while (!done)
                mManager->Update(250);
        });
    for (uint32 round = 0; round < 200; ++round)
    {
        mManager->RegisterSnd(sounds[round], round);
        mManager->SndAutoPlay(round);
        mManager->UnregisterSnd(round);
        // Even rounds go on playing and odd ones stop. The other thread may be reading the flag at
        // this moment, which is why it is atomic.
        sounds[round]->mPlaying = round % 2 == 0;
    }
    done = true;
    // The thread uses the manager and the sounds, so it has to end before the manager is shut
    // down. Shutdown then drops what the list still holds, on this thread alone.
    updates.join();
    mManager->Shutdown();
}
