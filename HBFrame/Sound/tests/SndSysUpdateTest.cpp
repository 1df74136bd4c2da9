/*
 * Drives the sound system by hand: a test moves a manual clock and calls Update on its own thread,
 * so the results depend on the numbers given and not on real time. The tests cover how many queued
 * events one update dispatches, when fast and slow targets are updated, and how the target lists
 * behave during a pass, a panic and a shutdown. Fakes record elapsed times, event ids and kills
 * for the checks.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Sound/tests/SndSysFixture.h"
#include "HBFrame/Sound/tests/cCountingTarget.h"
#include "HBFrame/Sound/tests/cFakeSnd.h"

namespace
{

cJXAutoRefCount<cCountingTarget> Target()
{
    return cJXAutoRefCount<cCountingTarget>(new cCountingTarget);
}

// Called once for each target, with the caller's counter as the context. Returning true lets the
// enumeration go on.
bool CountTarget(cIHBSndUpdateTarget*, uint32, void* context)
{
    ++*static_cast<int*>(context);
    return true;
}
} // namespace

// Adds a clock step and a count of the listed targets to the started system of the base fixture.
class SndSysUpdate : public SndSysFixture
{
protected:
    // Every update reports 20 ms, as the timer does.
    void UpdateAfter(uint64 ms)
    {
        // The clock moves first, so that the update already sees the time as passed.
        cManualSndSys::Advance(ms);
        EXPECT_TRUE(mSounds->Update(static_cast<uint32>(ms)));
    }
    int TargetCount()
    {
        int count = 0;
        mSounds->EnumerateTargets(&CountTarget, 0, &count);
        return count;
    }
};

TEST_F(SndSysUpdate, SlowEventsGoThreePerUpdateInPostingOrder)
{
    std::vector<uint32> seen;
    auto handler = Handler(true);
    handler->mAction = [&](cIHBSndEventStd* event)
    {
        seen.push_back(static_cast<uint32>(event->AsMessage2Standard()->GetData1()));
        // Each event costs 10 ms of the manual clock. The third brings the time spent to 30 ms,
        // and the update leaves the rest in the queue.
        cManualSndSys::Advance(10);
    };
    mSounds->RegisterEventHandler(handler);
    for (uint32 i = 0; i < 100; ++i)
        ASSERT_TRUE(mSounds->PostEvent(1, i, 0, 0, 0));

    std::vector<size_t> perUpdate;
    // The second bound ends the loop should updates stop dispatching.
    while (seen.size() < 100 && perUpdate.size() < 100)
    {
        const size_t before = seen.size();
        UpdateAfter(20);
        perUpdate.push_back(seen.size() - before);
    }
    // 33 updates of three events make 99, and the 34th takes the one left over.
    EXPECT_EQ(perUpdate.size(), 34u);
    EXPECT_EQ(perUpdate.front(), 3u);
    EXPECT_EQ(perUpdate.back(), 1u);
    for (uint32 i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], i);
}

TEST_F(SndSysUpdate, WithoutARendererQueuedEventsAreDroppedWhileDoEventStillReachesTheHandlers)
{
    auto handler = Handler(true);
    mSounds->RegisterEventHandler(handler);
    // The fixture registered this renderer in SetUp. Without it an update empties the queue
    // without asking the handlers.
    ASSERT_TRUE(mSounds->UnregisterRenderer(mRenderer));
    ASSERT_TRUE(mSounds->PostEvent(1, 5, 0, 0, 0));
    UpdateAfter(20);
    EXPECT_TRUE(handler->mSeen.empty());

    mSounds->RegisterRenderer(mRenderer);
    UpdateAfter(20);
    EXPECT_TRUE(handler->mSeen.empty()) << "the dropped event left the queue";

    // DoEvent does not go through the queue, so the missing renderer makes no difference to it.
    mSounds->UnregisterRenderer(mRenderer);
    EXPECT_TRUE(mSounds->DoEvent(1, 5, 0, 0, 0));
    EXPECT_EQ(handler->mSeen, std::vector<uint32>{1});
}

TEST(SndSysLifecycle, WithoutAQueueEventsAreRefusedAndNothingUpdates)
{
    cJXAutoRefCount<cManualSndSys> sounds(new cManualSndSys);
    EXPECT_FALSE(sounds->PostEvent(1, 2, 0, 0, 0)) << "before Init";
    EXPECT_FALSE(sounds->Update(20));

    // When disabled, Init still reports success but sets nothing up: the init flag stays false,
    // there is no property cache and posting is refused.
    sounds->SetEnabledFlag(false);
    EXPECT_TRUE(sounds->Init());
    EXPECT_FALSE(sounds->GetInitFlag());
    EXPECT_FALSE(sounds->PostEvent(1, 2, 0, 0, 0)) << "disabled before Init";
    EXPECT_EQ(sounds->GetSndPropertyCache(), nullptr);
    EXPECT_TRUE(sounds->Shutdown());
}

TEST_F(SndSysUpdate, ASlowTargetFirstUpdatesPast250MillisecondsWithTheFastTargetsTime)
{
    auto fast = Target();
    auto slow = Target();
    mSounds->RegisterTarget(fast, cIHBSndSys::kIntervalFast);
    mSounds->RegisterTarget(slow, cIHBSndSys::kIntervalSlow);

    uint64 sinceInit = 0;
    while (slow->mElapsed.empty() && sinceInit < 1000)
    {
        sinceInit += 20;
        UpdateAfter(20);
    }
    // Twelve updates make 240 ms, which is not yet past 250; the thirteenth makes 260. The slow
    // target is told 20, the time of this one update, and not the 260 ms that it waited.
    EXPECT_EQ(sinceInit, 260u) << "the first update past 250 ms";
    EXPECT_EQ(fast->mElapsed.size(), 13u);
    EXPECT_EQ(slow->mElapsed, std::vector<int32>{20});

    // Another 13 updates bring the next 260 ms and with them exactly one more slow update.
    for (int i = 0; i < 13; ++i)
        UpdateAfter(20);
    EXPECT_EQ(slow->mElapsed.size(), 2u) << "about every 260 ms";
}

TEST_F(SndSysUpdate, ATargetThatLeavesInItsUpdateGoesAfterThePass)
{
    auto leaving = Target();
    auto staying = Target();
    leaving->mAction = [&]
    {
        // Taking the target out at once would change the list while the pass walks it, so the
        // removal waits until the pass is over. The second update then no longer reaches it.
        mSounds->UnregisterTarget(leaving);
        EXPECT_EQ(TargetCount(), 2) << "still listed during the pass";
    };
    mSounds->RegisterTarget(leaving, cIHBSndSys::kIntervalFast);
    mSounds->RegisterTarget(staying, cIHBSndSys::kIntervalFast);
    UpdateAfter(20);
    UpdateAfter(20);
    EXPECT_EQ(leaving->mElapsed.size(), 1u);
    EXPECT_EQ(staying->mElapsed.size(), 2u);
    EXPECT_EQ(TargetCount(), 1);
}

TEST_F(SndSysUpdate, DisabledUpdatesStillDispatchEventsButUpdateNoTarget)
{
    auto target = Target();
    auto handler = Handler(true);
    mSounds->RegisterTarget(target, cIHBSndSys::kIntervalFast);
    mSounds->RegisterEventHandler(handler);
    EXPECT_TRUE(mSounds->DisableUpdates());
    // Disabling stops the targets alone: the queue is still emptied and the handler gets event 4.
    mSounds->PostEvent(4, 1, 0, 0, 0);
    UpdateAfter(20);
    EXPECT_EQ(handler->mSeen, std::vector<uint32>{4});
    EXPECT_TRUE(target->mElapsed.empty());
    EXPECT_TRUE(mSounds->EnableUpdates());
    UpdateAfter(20);
    EXPECT_EQ(target->mElapsed.size(), 1u);
}

TEST_F(SndSysUpdate, PanicKillsOnlyTheSoundsAndKeepsEveryList)
{
    cJXAutoRefCount<cFakeSnd> fastSound(new cFakeSnd(7));
    cJXAutoRefCount<cFakeSnd> slowSound(new cFakeSnd(8));
    auto plain = Target();
    mSounds->RegisterTarget(fastSound, cIHBSndSys::kIntervalFast);
    mSounds->RegisterTarget(plain, cIHBSndSys::kIntervalFast);
    mSounds->RegisterTarget(slowSound, cIHBSndSys::kIntervalSlow);

    // Sounds are picked out of both the fast and the slow list. The plain target is neither killed
    // nor updated, and all three stay registered.
    mSounds->Panic();
    EXPECT_EQ(fastSound->mKills, 1);
    EXPECT_EQ(slowSound->mKills, 1);
    EXPECT_TRUE(plain->mElapsed.empty());
    EXPECT_EQ(TargetCount(), 3);
}

TEST_F(SndSysUpdate, PlayingSoundsAreFoundAmongTheTargetsTheSlowOnesLast)
{
    cJXAutoRefCount<cFakeSnd> fastSound(new cFakeSnd(7));
    cJXAutoRefCount<cFakeSnd> slowSound(new cFakeSnd(7));
    mSounds->RegisterTarget(fastSound, cIHBSndSys::kIntervalFast);
    EXPECT_TRUE(mSounds->IsSndPlaying(7));
    EXPECT_FALSE(mSounds->IsSndPlaying(8));

    mSounds->RegisterTarget(slowSound, cIHBSndSys::kIntervalSlow);
    cIHBSnd* found = nullptr;
    // Both sounds have id 7, and the slow one is returned although the fast one was registered
    // first and matches too.
    ASSERT_TRUE(mSounds->FindPlayingHBSnd(7, cIHBSnd::kIID, reinterpret_cast<void**>(&found)));
    EXPECT_EQ(found, static_cast<cIHBSnd*>(slowSound));
    // The found sound comes with a reference that the caller must release.
    found->Release();

    // Any recognisable address will do: a failed search must not write to the result, not even
    // null.
    void* untouched = &found;
    EXPECT_FALSE(mSounds->FindPlayingHBSnd(9, cIHBSnd::kIID, &untouched));
    EXPECT_EQ(untouched, &found);
}

TEST_F(SndSysUpdate, OnceShutdownBeganUnregisteringATargetChangesNothing)
{
    cJXAutoRefCount<cFakeSnd> sound(new cFakeSnd(3));
    mSounds->RegisterTarget(sound, cIHBSndSys::kIntervalFast);
    EXPECT_TRUE(mSounds->Shutdown());
    EXPECT_EQ(sound->mKills, 1) << "shutdown kills the sounds";
    EXPECT_EQ(TargetCount(), 0);

    auto late = Target();
    // A target can still be added after shutdown, but unregistering it reports success and leaves
    // it listed, hence the count of 1.
    mSounds->RegisterTarget(late, cIHBSndSys::kIntervalFast);
    EXPECT_TRUE(mSounds->UnregisterTarget(late));
    EXPECT_EQ(TargetCount(), 1);
}
