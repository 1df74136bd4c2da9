/*
 * Ticks an automaton through random walking, plop jumps, magnets, player driving and attached
 * animations. Tests push a state, advance it with Tick or DoStateTick, and read its fields or the
 * calls the automaton recorded. Timing checks use mElapsedMs, which grows only in Tick, so time
 * passed through DoStateTick is not in it. The shared generator is seeded before each test, which
 * keeps the random turns and pauses repeatable.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataStateAttachAnim.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/States/tAutomataStatePlopJump.h"
#include "VQMAutomata/States/tAutomataStateRandomWalk.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/tests/Utility/FakeService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kTickMs = 100.0f;
constexpr float kTwoPi = 6.2831855f;

class AutomatonBehavior : public ::testing::Test
{
protected:
    AutomatonBehavior()
    {
        cVQMAutomaton::sRandom.Seed(0x5EED);
        mAutomaton->SetSelfControlling(true);
        mAutomaton->Place({100.0f, 0.0f, 100.0f});
    }
    ~AutomatonBehavior() override { cVQMAutomaton::sRandom.Seed(cVQMAutomaton::MakeRandomSeed()); }

    void Tick(float ms = kTickMs)
    {
        mAutomaton->DoAnimationTick(0, ms);
        mElapsedMs += ms;
    }
    // The cast is unchecked and callers use the result directly, so a random walk must be on the
    // stack. It is looked up anew each time instead of being kept across ticks.
    tAutomataStateRandomWalk* Walk()
    {
        return static_cast<tAutomataStateRandomWalk*>(mAutomaton->FindState(tAutomataState::kTypeRandomWalk));
    }

    cJXAutoRefCount<cStateTestAutomaton> mAutomaton{new cStateTestAutomaton};
    float mElapsedMs = 0.0f;
};

// Fraction of a full turn between two headings in the ground plane.
float TurnBetween(const cQ3DVector3& a, const cQ3DVector3& b)
{
    // The raw difference can go the long way round: headings at 170 and -170 degrees differ by 340
    // / 360 = 0.944, and the minimum turns that into 0.056. The result lies between 0 and 0.5.
    float turn = std::fabs(std::atan2(b.z, b.x) - std::atan2(a.z, a.x)) / kTwoPi;
    return std::min(turn, 1.0f - turn);
}

TEST_F(AutomatonBehavior, DefaultRandomWalkTurnsNowAndThenAndNeverPauses)
{
    ASSERT_TRUE(mAutomaton->PushState(tAutomataState::kTypeRandomWalk, nullptr, -1.0f, false, 0, 0, nullptr));
    // The first tick ends the short pause every walk starts with, the
    // second makes the first turn.
    Tick();
    Tick();
    cQ3DVector3 heading = Walk()->heading;
    float lastTurnMs = mElapsedMs;
    int turns = 0;
    while (mElapsedMs < 200000.0f)
    {
        Tick();
        // Starting the idle animation is the sign of a pause, so finding the call ends the test.
        ASSERT_EQ(mAutomaton->mCalls.end(),
                  std::find(mAutomaton->mCalls.begin(), mAutomaton->mCalls.end(), "anim idle"));
        if (Walk()->heading == heading)
            continue;
        const float turn = TurnBetween(heading, Walk()->heading);
        // 0.2 to 0.3 of a turn is 72 to 108 degrees, to either side. The small margins absorb
        // rounding.
        EXPECT_GE(turn, 0.2f - 1e-4f);
        EXPECT_LE(turn, 0.3f + 1e-4f);
        // A turn is noticed only at the end of a tick, so the measured gap may be off by one tick
        // either way.
        EXPECT_GE(mElapsedMs - lastTurnMs, 10000.0f - kTickMs);
        EXPECT_LE(mElapsedMs - lastTurnMs, 15000.0f + kTickMs);
        heading = Walk()->heading;
        lastTurnMs = mElapsedMs;
        ++turns;
    }
    // With gaps of 15 seconds at most, 200 seconds hold at least 200 / 15 = 13 whole gaps.
    EXPECT_GE(turns, 13);
    EXPECT_GT(mAutomaton->GetCurrentSpeed(), 0.0f);
}

TEST_F(AutomatonBehavior, RandomWalkWithIdleDelayPausesAndResumes)
{
    tBehaviorTemplate behavior;
    behavior.state = tAutomataState::kTypeRandomWalk;
    behavior.idleDelay = {5.0f, 8.0f};
    ASSERT_TRUE(mAutomaton->PushBehavior(&behavior, nullptr));

    // A negative idleTimer marks a pause, and it is zero or more while walking. The first loop
    // runs out the opening pause; on later rounds the last loop has already done so and it ends at
    // once.
    for (int pause = 0; pause < 4; ++pause)
    {
        // Walking until the pause starts.
        while (Walk()->idleTimer < 0.0f)
            Tick();
        const float walkStart = mElapsedMs;
        while (Walk()->idleTimer >= 0.0f)
        {
            if (mElapsedMs - walkStart > 500.0f)
            {
                EXPECT_GT(mAutomaton->GetCurrentSpeed(), 0.01f) << "back at speed after the acceleration";
            }
            Tick();
        }
        const float walked = mElapsedMs - walkStart;
        // The walk lasts as long as idleDelay, 5 to 8 seconds, give or take a tick.
        EXPECT_GE(walked, 5000.0f - kTickMs);
        EXPECT_LE(walked, 8000.0f + kTickMs);

        const float pauseStart = mElapsedMs;
        // The tick that began the pause is over, so both calls expected at the end must come from
        // the ticks that follow.
        mAutomaton->mCalls.clear();
        // Taken as the pause begins, so the comparison below also rules out drift while the speed
        // is still falling.
        const cQ3DVector3 stopped = mAutomaton->Position();
        while (Walk()->idleTimer < 0.0f)
        {
            Tick();
            // Allows 500 ms to slow down, plus a tick. The timer is tested again because the tick
            // just made may have ended the pause and set the automaton walking.
            if (mElapsedMs - pauseStart > 500.0f + kTickMs && Walk()->idleTimer < 0.0f)
            {
                EXPECT_EQ(mAutomaton->GetCurrentSpeed(), 0.0f);
                EXPECT_EQ(mAutomaton->Position(), stopped) << "no movement while pausing";
            }
        }
        const float paused = mElapsedMs - pauseStart;
        EXPECT_GE(paused, 5000.0f - kTickMs);
        EXPECT_LE(paused, 10000.0f + kTickMs);
        EXPECT_EQ(mAutomaton->mCalls, (std::vector<std::string>{"anim idle", "anim 0"}));
    }
}

TEST_F(AutomatonBehavior, PlopJumpLandsExactlyWhereItStarted)
{
    mAutomaton->Place({100.0f, 10.0f, 100.0f});
    ASSERT_TRUE(mAutomaton->PushState(tAutomataState::kTypePlopJump, nullptr, -1.0f, false, 0, 0, nullptr));
    auto* jump = static_cast<tAutomataStatePlopJump*>(mAutomaton->GetState());
    EXPECT_FLOAT_EQ(jump->groundHeight, 10.0f);
    // Replaces the speed chosen on entry before the first tick, so the height reached does not
    // depend on it.
    jump->verticalSpeed = 40.0f / 3600.0f;

    float highest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        Tick(16.0f);
        highest = std::max(highest, mAutomaton->Position().y);
        // Holds after each of the 200 ticks, 3.2 seconds in all: a long last step must not dip
        // below the ground. The exact comparison at the end asks for the starting height itself,
        // free of rounding left by the flight.
        ASSERT_GE(mAutomaton->Position().y, 10.0f);
    }
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(mAutomaton->Position().y, 10.0f);
}

TEST_F(AutomatonBehavior, MagnetStepsTowardsItsController)
{
    cJXAutoRefCount<cRecordingAutomataController> magnet(new cRecordingAutomataController);
    magnet->mPosition = {110.0f, 0.0f, 100.0f};
    // Keeps UpdateAttraction from bringing in other states, so the magnet alone moves the
    // automaton.
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, true);
    ASSERT_TRUE(mAutomaton->PushState(tAutomataState::kTypeMagnet, magnet, -1.0f, false, 0, 0, nullptr));
    EXPECT_TRUE(
        mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagAttracted | cVQMAutomaton::kFlagIgnorePaths));

    // Read before the tick, which may change it. The magnet is 10 m away along +x, and even a tick
    // of 1000 ms may move the automaton by this one step.
    const float step = mAutomaton->GetCurrentSpeed();
    EXPECT_TRUE(mAutomaton->DoStateTick(1000.0f));
    EXPECT_FLOAT_EQ(mAutomaton->Position().x, 100.0f + step) << "one step per tick, whatever dt";
}

// Player-drive keys: a short press reads as a tap for one tick.
class PlayerDriveKeys : public AutomatonBehavior
{
protected:
    PlayerDriveKeys()
    {
        mAutomaton->AddCallback(mRecorder);
        EXPECT_TRUE(
            mAutomaton->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr));
        // Drops the events caused by entering the state, so later counts cover key presses alone.
        mRecorder->mEvents.clear();
    }
    tAutomataStatePlayerDrive* Drive()
    {
        return static_cast<tAutomataStatePlayerDrive*>(mAutomaton->GetState());
    }
    // Takes a plain number so that a test can also send one past the last command.
    bool Press(uint32 command, bool pressed)
    {
        return mAutomaton->HandlePlayerDriveCommand(static_cast<cIVQMAutomaton::ePlayerDriveCommand>(command),
                                                    pressed);
    }

    cJXAutoRefCount<cAutomatonEventRecorder> mRecorder{new cAutomatonEventRecorder};
};

TEST_F(PlayerDriveKeys, EntryGivesTheDriverAFreshAutomaton)
{
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagAttracted |
                                              cVQMAutomaton::kFlagSelfControlling |
                                              cVQMAutomaton::kFlagDrivenOrColliding));
    EXPECT_EQ(mAutomaton->GetCurrentSpeed(), 0.0f);
    // Command 4 starts with a hold time of 0 instead of the inactive mark, yet the first tick must
    // not take it for a tap.
    EXPECT_EQ(Drive()->holdTime[4], 0.0f);
    EXPECT_EQ(Drive()->holdTime[0], tAutomataStatePlayerDrive::kDriveCommand_INACTIVE);
    Tick(16.0f);
    EXPECT_EQ(std::count(std::begin(Drive()->tapped), std::end(Drive()->tapped), true), 0)
        << "keys that were never down are not tapped";
}

TEST_F(PlayerDriveKeys, OnlyAShortPressIsATap)
{
    struct Case
    {
        float heldMs;
        bool tapped;
    };
    // Puts the limit for a tap between 200 and 300 ms. The hold is made of 50 ms ticks, so 200 ms
    // is four of them.
    for (const Case c : {Case{100.0f, true}, Case{200.0f, true}, Case{300.0f, false}, Case{1000.0f, false}})
    {
        ASSERT_TRUE(Press(2, true));
        for (float held = 0.0f; held < c.heldMs; held += 50.0f)
            Tick(50.0f);
        EXPECT_FALSE(Drive()->tapped[2]);
        ASSERT_TRUE(Press(2, false));
        // The tap is decided in the tick after the release and not in Press; the next tick clears
        // it.
        Tick(50.0f);
        EXPECT_EQ(Drive()->tapped[2], c.tapped) << c.heldMs;
        Tick(50.0f);
        EXPECT_FALSE(Drive()->tapped[2]) << "a tap lasts one tick";
    }
    // One press and one release in each of the four cases.
    EXPECT_EQ(std::count(mRecorder->mEvents.begin(), mRecorder->mEvents.end(), "14 2"), 4);
    EXPECT_EQ(std::count(mRecorder->mEvents.begin(), mRecorder->mEvents.end(), "15 2"), 4);
    EXPECT_FALSE(Press(tAutomataStatePlayerDrive::kCommandCount, true)) << "no such command";
}

TEST_F(PlayerDriveKeys, AUsedUpCommandSoundsWhileHeldAndComesBackAfterItsDelay)
{
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    ASSERT_TRUE(framework.Start(audio));
    // Two uses out of two leave the command spent, with 300 ms to wait.
    Drive()->repeatLimit[1] = 2;
    Drive()->repeatCount[1] = 2;
    Drive()->repeatDelay[1] = 300.0f;
    Tick(50.0f);
    EXPECT_FALSE(Drive()->available[1]);
    EXPECT_TRUE(audio->mCalls.empty()) << "silent while the key is up";
    ASSERT_TRUE(Press(1, true));
    Tick(50.0f);
    EXPECT_EQ(audio->mCalls, (std::vector<std::string>{"end 20", "start 20"}));

    // With the limit lifted the delay alone holds the command back: another 200 ms are not enough,
    // and 100 more bring it back.
    Drive()->repeatLimit[1] = tAutomataStatePlayerDrive::kNoRepeatLimit;
    Tick(200.0f);
    EXPECT_FALSE(Drive()->available[1]);
    Tick(100.0f);
    EXPECT_TRUE(Drive()->available[1]);
}
} // namespace

namespace
{
using AttachedAnimation = AutomatonBehavior;

constexpr cQ3DAnimInfo::ePlayMode kPlayOnce = 0;
constexpr cQ3DAnimInfo::ePlayMode kPlayLooped = 2;

tAutomataStateAttachAnim* Attached(cStateTestAutomaton& automaton)
{
    // Gives null once the state has gone, which is how the play-once test sees its end.
    return static_cast<tAutomataStateAttachAnim*>(automaton.FindState(tAutomataState::kTypeAttachAnim));
}

TEST_F(AttachedAnimation, FadesInOverHalfTheFadeTimeAndKeepsLooping)
{
    // The duration is in seconds, so 1000 ms halved gives the factor 500: a fade of 2 seconds
    // would give 1000 ms.
    const float halfFadeMs = cVQMAutomataManager::sTuningParams.GetFadeDuration() * 500.0f;
    ASSERT_GT(halfFadeMs, 0.0f);
    ASSERT_TRUE(mAutomaton->AttachAnim(cHBPersistResourceKey{1, 2, 3}, kPlayLooped, true, -1.0f));
    const size_t models = mAutomaton->ModelCount();
    EXPECT_FLOAT_EQ(Attached(*mAutomaton)->opacity, 0.0f);

    EXPECT_TRUE(mAutomaton->DoStateTick(halfFadeMs / 2.0f));
    EXPECT_FLOAT_EQ(Attached(*mAutomaton)->opacity, 0.5f);
    // This tick brings the total to one and a half times the fade-in, so the opacity must stop at
    // 1 and not reach 1.5.
    EXPECT_TRUE(mAutomaton->DoStateTick(halfFadeMs));
    EXPECT_FLOAT_EQ(Attached(*mAutomaton)->opacity, 1.0f);

    ASSERT_TRUE(mAutomaton->PopState());
    EXPECT_EQ(mAutomaton->ModelCount(), models - 1) << "the attached model goes with its state";
}

TEST_F(AttachedAnimation, APlayOnceAnimationEndsItsStateAtTheLastFrame)
{
    ASSERT_TRUE(mAutomaton->AttachAnim(cHBPersistResourceKey{1, 2, 3}, kPlayOnce, false, -1.0f));
    // The tick that ends the state still returns true.
    EXPECT_TRUE(mAutomaton->DoStateTick(16.0f));
    EXPECT_EQ(Attached(*mAutomaton), nullptr);
}
} // namespace
