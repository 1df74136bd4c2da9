/*
 * Drives a tick manager through a clock the tests move by hand and checks who is called, when, and
 * with what elapsed time. Priorities fall into four bands: 200 lands in band 0, 150 in band 1, 100
 * in band 2 and 10 in band 3. TickAfter moves the clock and runs one tick, and the recorders keep
 * what they receive, so a test compares whole histories. Times are in microseconds. The last test
 * leaves the fixture aside and checks the manager as a framework service.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/tests/Models/TickRecorder.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
using Recorder = cJXAutoRefCount<cTickRecorder>;
using TickManagerRef = cJXAutoRefCount<cVQMAnimationTickManager>;

constexpr uint32 kAny = cVQMAnimationTickManager::kAnyPriority;

// A started manager on a clock that moves only when a test moves it.
class AnimationTickManager : public ::testing::Test
{
protected:
    AnimationTickManager()
    {
        // The clock is set before Init because the first elapsed times count from the start: a
        // first tick 10000 later must deliver 10000.
        mManager->SetClockSource([this] { return mNow; });
        mManager->Init();
    }
    ~AnimationTickManager() override { mManager->Shutdown(); }

    // The returned reference is the test's own, held beside the manager's, so a registered
    // recorder has a count of 2 and a removed one drops to 1.
    Recorder Add(uint32 priority)
    {
        Recorder recorder(new cTickRecorder);
        EXPECT_TRUE(mManager->AddTickableObject(recorder, priority));
        return recorder;
    }

    // Returns what DoAnimationTick reports: the elapsed time after clamping, the step delta for a
    // step, or 0 when nothing is delivered, as while paused.
    uint32 TickAfter(uint64 microseconds)
    {
        mNow += microseconds;
        return mManager->DoAnimationTick();
    }

    uint64 mNow = 5000000;
    TickManagerRef mManager{new cVQMAnimationTickManager};
};

// The pattern repeats every eight ticks: band 0 on each tick, band 1 on even ones, band 2 on 1 and
// 5, band 3 on 3. The lower bands never share a tick, so at most two bands are due at once.
TEST_F(AnimationTickManager, TicksEachBandAtItsRateWithTheTimeSinceItWasLastDue)
{
    const uint32 priorities[] = {200, 150, 100, 10};
    std::vector<Recorder> recorders;
    for (const uint32 priority : priorities)
        recorders.push_back(Add(priority));
    // Which band each of 16 ticks 10 ms apart reached, as tick numbers.
    std::vector<std::vector<uint32>> calledAt(4);
    // How many of each recorder's ticks are already noted; whatever lies beyond that count arrived
    // in the current tick.
    std::vector<size_t> seen(4, 0);
    for (uint32 tick = 1; tick <= 16; ++tick)
    {
        EXPECT_EQ(TickAfter(10000), 10000u) << "tick " << tick;
        for (size_t band = 0; band < 4; ++band)
            for (; seen[band] < recorders[band]->mTicks.size(); ++seen[band])
                calledAt[band].push_back(tick);
    }
    EXPECT_EQ(calledAt[0], (std::vector<uint32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(calledAt[1], (std::vector<uint32>{2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(calledAt[2], (std::vector<uint32>{1, 5, 9, 13}));
    EXPECT_EQ(calledAt[3], (std::vector<uint32>{3, 11}));
    // The first time a band is due it has waited since the manager started.
    EXPECT_EQ(recorders[0]->Elapsed(), std::vector<uint64>(16, 10000));
    EXPECT_EQ(recorders[1]->Elapsed(),
              (std::vector<uint64>{20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000}));
    EXPECT_EQ(recorders[2]->Elapsed(), (std::vector<uint64>{10000, 40000, 40000, 40000}));
    // Band 3 is first due at tick 3, 30 ms after the start, and next at tick 11, eight ticks or 80
    // ms later.
    EXPECT_EQ(recorders[3]->Elapsed(), (std::vector<uint64>{30000, 80000}));

    // The same 80000 microseconds also travel in the message as 80 milliseconds, along with the
    // manager as the sending object.
    const cTickRecorder::Tick& tick = recorders[3]->mTicks.back();
    EXPECT_EQ(tick.type, kVQMMessageAnimationTick);
    EXPECT_FLOAT_EQ(tick.milliseconds, 80.0f);
    EXPECT_EQ(tick.first, static_cast<cIVQMAnimationTickManager*>(mManager));
    EXPECT_EQ(tick.object, static_cast<cIVQMAnimationTickManager*>(mManager));
}

// Band 3 was due at tick 3 while empty. The recorder added after tick 8 is called at tick 11 and
// gets 11 - 3 = 8 ticks, 80000, not the 110000 since the start.
TEST_F(AnimationTickManager, AnEmptyBandStillMovesItsTime)
{
    // Tick 3 is band 3's; nobody is in it yet.
    for (int tick = 0; tick < 8; ++tick)
        TickAfter(10000);
    Recorder late = Add(10);
    for (int tick = 0; tick < 3; ++tick)
        TickAfter(10000);
    EXPECT_EQ(late->Elapsed(), (std::vector<uint64>{80000}));
}

TEST_F(AnimationTickManager, ClampsElapsedTimesToTheMinimumAndMaximum)
{
    const struct
    {
        uint32 minimum, maximum;
        uint64 gap;
        uint64 delivered;
    } cases[] = {
        {2000, 500000, 3000000, 500000}, // a long stall is half a second
        {2000, 500000, 1000, 2000},      {2000, 500000, 0, 2000}, {100, 200, 150, 150}, {0, 0, 10000, 1},
    };
    // Priority 255 is in band 0, which is due on every tick, so the time it is given depends on
    // the last gap alone. In the last case the limits 0 and 0 become 1 and 1, which turns 10000
    // into 1.
    for (const auto& c : cases)
    {
        mManager->SetMinAndMaxTickTimeDeltas(c.minimum, c.maximum);
        Recorder recorder = Add(255);
        TickAfter(10000);
        EXPECT_EQ(TickAfter(c.gap), c.delivered) << c.gap;
        EXPECT_EQ(recorder->Elapsed().back(), c.delivered) << c.gap;
        mManager->RemoveTickableObject(recorder, kAny);
    }
}

// The maximum is held to the minimum after that has been raised: 0 and 0 give 1 and 1, and 700
// with 300 gives 700 and 700.
TEST_F(AnimationTickManager, MinimumZeroBecomesOneAndTheMaximumNeverFallsBelowIt)
{
    mManager->SetMinAndMaxTickTimeDeltas(0, 0);
    EXPECT_EQ(mManager->GetMinTickTimeDelta(), 1u);
    EXPECT_EQ(mManager->GetMaxTickTimeDelta(), 1u);
    mManager->SetMinAndMaxTickTimeDeltas(700, 300);
    EXPECT_EQ(mManager->GetMinTickTimeDelta(), 700u);
    EXPECT_EQ(mManager->GetMaxTickTimeDelta(), 700u);
}

// Requests made by a receiver are queued, yet a removal counts at once in one respect: the removed
// target is no longer called, though it can still be found until the tick ends.
TEST_F(AnimationTickManager, ChangesMadeDuringATickWaitUntilItEnds)
{
    Recorder first = Add(255);
    Recorder second = Add(200);
    Recorder later(new cTickRecorder);
    // Starts at 1 so that the 0 expected below can only come from the nested call, which must
    // deliver nothing.
    uint32 nested = 1;
    first->mOnTick = [&]
    {
        // The changes belong to the first call only; the tick is already recorded when the
        // callback runs, so the count is then 1.
        if (first->mTicks.size() != 1)
            return;
        mManager->RemoveTickableObject(second, 200);
        mManager->AddTickableObject(later, 200);
        mManager->RemoveTickableObject(first, 255);
        EXPECT_TRUE(mManager->FindTickableObject(second, kAny)) << "removed before the tick ended";
        nested = mManager->DoAnimationTick();
    };
    TickAfter(10000);
    EXPECT_EQ(nested, 0u);
    EXPECT_EQ(first->mTicks.size(), 1u);
    EXPECT_TRUE(second->mTicks.empty()) << "called after another receiver removed it";
    EXPECT_TRUE(later->mTicks.empty());
    EXPECT_FALSE(mManager->FindTickableObject(first, kAny));
    EXPECT_FALSE(mManager->FindTickableObject(second, kAny));
    EXPECT_TRUE(mManager->FindTickableObject(later, 200));

    TickAfter(10000);
    EXPECT_EQ(first->mTicks.size(), 1u);
    EXPECT_TRUE(second->mTicks.empty());
    EXPECT_EQ(later->Elapsed(), (std::vector<uint64>{10000}));
    // Back to the test's own reference, so neither the bands nor the queue of requests still holds
    // the target.
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(second->RefCount(), 1u);
}

// The throw must also end the tick inside the manager. If it still counted as running, the next
// tick would be taken for a nested one and deliver nothing.
TEST_F(AnimationTickManager, AReceiverThatThrowsStillHasItsRequestsApplied)
{
    Recorder thrower = Add(255);
    Recorder later(new cTickRecorder);
    thrower->mOnTick = [&]
    {
        mManager->AddTickableObject(later, 255);
        throw std::runtime_error("receiver");
    };
    EXPECT_THROW(TickAfter(10000), std::runtime_error);
    thrower->mOnTick = nullptr;
    TickAfter(10000);
    EXPECT_EQ(later->mTicks.size(), 1u);
    EXPECT_EQ(thrower->mTicks.size(), 2u);
}

TEST_F(AnimationTickManager, RegistersATargetOncePerBandAndFindsItFromAnyPriority)
{
    Recorder recorder = Add(200);
    EXPECT_TRUE(mManager->AddTickableObject(recorder, 255));
    EXPECT_EQ(recorder->RefCount(), 2u) << "added again to the same band";
    // Band 0 reaches down to 192, and 191 already belongs to band 1.
    EXPECT_TRUE(mManager->FindTickableObject(recorder, 192));
    EXPECT_FALSE(mManager->FindTickableObject(recorder, 191));

    // A priority of another band still finds it.
    EXPECT_TRUE(mManager->RemoveTickableObject(recorder, 10));
    EXPECT_FALSE(mManager->FindTickableObject(recorder, kAny));
    EXPECT_EQ(recorder->RefCount(), 1u);

    // In two bands at once; a move takes it out of the lowest band holding it.
    EXPECT_TRUE(mManager->AddTickableObject(recorder, 255));
    EXPECT_TRUE(mManager->AddTickableObject(recorder, 0));
    // The recorder sits in bands 0 and 3. The move takes it out of band 3 and into band 2, where
    // 64 finds it as well as 100, and leaves band 0 alone.
    EXPECT_TRUE(mManager->SetNewPriority(recorder, 100));
    EXPECT_TRUE(mManager->FindTickableObject(recorder, 255));
    EXPECT_FALSE(mManager->FindTickableObject(recorder, 0));
    EXPECT_TRUE(mManager->FindTickableObject(recorder, 64));

    // The fixture's destructor calls Shutdown again, so a second call has to be harmless.
    mManager->Shutdown();
    EXPECT_EQ(recorder->RefCount(), 1u) << "shutting down releases every target";
}

// Ticks are still counted during a pause, which is why the step lands on tick 6, an even one, and
// reaches band 1 too. Both bands get the step delta of 100000, whatever time has really passed.
TEST_F(AnimationTickManager, PausedDeliversNothingUntilAStepGivesEachDueBandTheStepDelta)
{
    Recorder everyTick = Add(255);
    Recorder everySecond = Add(150);
    mManager->PauseAnimationSystem(true);
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_EQ(TickAfter(30000), 0u);
    EXPECT_TRUE(everyTick->mTicks.empty());

    // Tick 6 is due for both bands.
    EXPECT_TRUE(mManager->StepAnimationSystem());
    EXPECT_EQ(TickAfter(30000), 100000u);
    EXPECT_EQ(everyTick->Elapsed(), (std::vector<uint64>{100000}));
    EXPECT_EQ(everySecond->Elapsed(), (std::vector<uint64>{100000}));
    EXPECT_EQ(TickAfter(30000), 0u);
    EXPECT_EQ(everyTick->mTicks.size(), 1u);

    // Tick 7 delivered nothing, so this step falls on tick 8 and uses the new delta.
    mManager->SetStepTickTimeDelta(40000);
    mManager->StepAnimationSystem();
    TickAfter(30000);
    EXPECT_EQ(everyTick->Elapsed().back(), 40000u);
    EXPECT_TRUE(mManager->IsAnimationSystemPaused());
}

// Two pauses need two resumes; after the first resume the system is still paused.
TEST_F(AnimationTickManager, PausesAreCounted)
{
    mManager->PauseAnimationSystem(true);
    mManager->PauseAnimationSystem(true);
    mManager->PauseAnimationSystem(false);
    EXPECT_TRUE(mManager->IsAnimationSystemPaused());
    mManager->PauseAnimationSystem(false);
    EXPECT_FALSE(mManager->IsAnimationSystemPaused());
    // Stepping a running system pauses it.
    EXPECT_TRUE(mManager->StepAnimationSystem());
    EXPECT_TRUE(mManager->IsAnimationSystemPaused());
}

TEST_F(AnimationTickManager, AutoStepKeepsSteppingWhilePaused)
{
    Recorder recorder = Add(255);
    // The 50000 is the wait between steps, not the time delivered. Each wait starts at the tick
    // that made the last step: counting from fixed multiples of 50 ms would step at 60, 100, 160
    // and 200 ms, four times instead of three.
    mManager->EnableAutoStep(true, 50000);
    mManager->PauseAnimationSystem(true);
    for (int tick = 0; tick < 10; ++tick)
        TickAfter(20000);
    // Steps at 60, 120 and 180 ms into the pause.
    EXPECT_EQ(recorder->Elapsed(), (std::vector<uint64>{100000, 100000, 100000}));
    mManager->EnableAutoStep(false, 50000);
    for (int tick = 0; tick < 10; ++tick)
        TickAfter(20000);
    EXPECT_EQ(recorder->mTicks.size(), 3u);
}

TEST(AnimationTickManagerService, StartsAsTheFrameworksServiceAndLeavesOnShutdown)
{
    // Declared before the manager so that it is destroyed after it.
    TestFramework framework;
    TickManagerRef manager(new cVQMAnimationTickManager);
    EXPECT_EQ(WL::ATM(), nullptr);
    EXPECT_TRUE(manager->Init());
    EXPECT_EQ(WL::ATM(), static_cast<cIVQMAnimationTickManager*>(manager));
    EXPECT_EQ(manager->GetServicePriority(), -2000000);
    EXPECT_TRUE(manager->Shutdown());
    EXPECT_EQ(WL::ATM(), nullptr);
}
} // namespace
