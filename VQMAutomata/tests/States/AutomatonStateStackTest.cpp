/*
 * Drives the state stack of one automaton by pushing, ticking and popping states by hand, then
 * reads back the top state, the depth, the flags and the calls recorded on the way. Each test
 * starts with a fresh automaton, an empty stack and a recorder registered as its callback. The
 * order of pushes matters throughout, as a state is treated differently on top and covered. Some
 * later tests also compare reference counts, since a state's record holds its controller and its
 * chase target.
 */
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/States/tAutomataStateRandomWalk.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;
constexpr uint32 kIdle = tAutomataState::kTypeIdle;
constexpr uint32 kScripted = tAutomataState::kTypeScripted;

class AutomatonStateStack : public ::testing::Test
{
protected:
    AutomatonStateStack()
    {
        mAutomaton->AddCallback(mRecorder);
        mAutomaton->SetSelfControlling(true);
    }

    // Puts the arguments the tests vary first and passes 0, 0 and null for the rest. A timeout of
    // -1 sets no limit, so such a state stays until something else ends it.
    bool Push(uint32 type, float timeoutMs = -1.0f, cIVQMAutomataController* controller = nullptr,
              bool final = false)
    {
        return mAutomaton->PushState(type, controller, timeoutMs, final, 0, 0, nullptr);
    }

    cJXAutoRefCount<cStateTestAutomaton> mAutomaton{new cStateTestAutomaton};
    cJXAutoRefCount<cAutomatonEventRecorder> mRecorder{new cAutomatonEventRecorder};
};

TEST_F(AutomatonStateStack, TimeoutRunsOnlyOnTheTopState)
{
    ASSERT_TRUE(Push(kIdle, 400.0f));
    ASSERT_TRUE(Push(kScripted, 500.0f));
    tAutomataState* covered = mAutomaton->FindState(kIdle);

    // The first tick leaves the scripted state 200 of its 500 ms, and the second uses that up. The
    // 100 ms left over are not charged to the idle state, which comes back as the same record with
    // its full 400 ms.
    EXPECT_TRUE(mAutomaton->DoStateTick(300.0f));
    EXPECT_EQ(mAutomaton->GetBehavior(), kScripted);
    EXPECT_TRUE(mAutomaton->DoStateTick(300.0f));
    EXPECT_EQ(mAutomaton->GetBehavior(), kIdle);
    EXPECT_EQ(mAutomaton->GetState(), covered);
    EXPECT_FLOAT_EQ(covered->timeout, 400.0f);
}

TEST_F(AutomatonStateStack, TheLastTimeoutEmptiesTheStackAndReportsHandled)
{
    ASSERT_TRUE(Push(tAutomataState::kTypeBumped, 100.0f));
    EXPECT_FALSE(mAutomaton->DoStateTick(50.0f)) << "nothing in the base class ticks a bumped state";
    // The 50 ms that remain are fewer than 60, so this tick ends the state and reports true
    // although nothing lies beneath. With the stack empty, the next tick reports false.
    EXPECT_TRUE(mAutomaton->DoStateTick(60.0f));
    EXPECT_EQ(mAutomaton->GetState(), nullptr);
    EXPECT_FALSE(mAutomaton->DoStateTick(60.0f));
}

// Ticks that divide the limit evenly use it up to exactly 0.
TEST_F(AutomatonStateStack, ALimitUsedUpExactlyEndsTheState)
{
    ASSERT_TRUE(Push(kIdle));
    ASSERT_TRUE(Push(kScripted, 5000.0f));
    // The loop runs 49 ticks, using 4900 of the 5000 ms. The tick after it brings the rest to
    // exactly 0, so a limit has to end at zero and not just below it.
    for (int tick = 1; tick < 50; ++tick)
        mAutomaton->DoStateTick(100.0f);
    EXPECT_EQ(mAutomaton->GetBehavior(), kScripted);
    mAutomaton->DoStateTick(100.0f);
    EXPECT_EQ(mAutomaton->GetBehavior(), kIdle);
}

TEST_F(AutomatonStateStack, PushOfTypeZeroPopsEverythingAndAnswersFalse)
{
    EXPECT_FALSE(Push(0)) << "nothing to clear";
    ASSERT_TRUE(Push(kIdle));
    ASSERT_TRUE(Push(kScripted));
    // Drops the events of the two pushes, so that the list below holds those of the clearing
    // alone.
    mRecorder->mEvents.clear();

    // False is the answer whether or not there was something to pop, so it can't be read as a
    // failure. States go one at a time from the top, which is why idle (7) is entered once more
    // before it is left; the closing "12 0" reports that no state remains.
    EXPECT_FALSE(Push(0));
    EXPECT_EQ(mAutomaton->GetState(), nullptr);
    // Leaving (13) and entering (12), the uncovered state entered again.
    EXPECT_EQ(mRecorder->mEvents, (Strings{"13 10", "12 7", "13 7", "12 0"}));
}

TEST_F(AutomatonStateStack, PoppingAFinalStatePushesTheRemoveState)
{
    ASSERT_TRUE(Push(tAutomataState::kTypeRandomWalk, -1.0f, nullptr, true));
    // Popping a final state succeeds without taking it off: it stays as the lower of two records,
    // with the remove state above it and the automaton marked.
    EXPECT_TRUE(mAutomaton->PopState());

    ASSERT_EQ(mAutomaton->Depth(), 2u);
    EXPECT_EQ(mAutomaton->GetBehavior(), tAutomataState::kTypeRemove);
    EXPECT_EQ(mAutomaton->PrevState(mAutomaton->GetState())->type, tAutomataState::kTypeRandomWalk);
    EXPECT_TRUE(mAutomaton->GetMarkedForRemove());
    EXPECT_FALSE(mAutomaton->SetState(kIdle, nullptr, -1.0f, false, 0, 0, nullptr)) << "final states stay";
}

TEST_F(AutomatonStateStack, LeavingAStateRestoresAllButTheKeptFlags)
{
    tBehaviorTemplate behavior;
    behavior.state = kScripted;
    behavior.ignoreRoads = true;
    // Set before the push so that it lands in the state's saved flags. It is cleared again while
    // the state runs, and its return after the pop can then come from the saved flags alone.
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagStopped, true);
    ASSERT_TRUE(mAutomaton->PushBehavior(&behavior, nullptr));
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagIgnoreRoads));

    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagStopped, false);
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagIdle | cVQMAutomaton::kFlagIgnoreAttractors, true);
    // Both values are read before the pop, because afterwards GetState() no longer gives this
    // record and the flags have already changed.
    const uint32 saved = mAutomaton->GetState()->savedFlags;
    const uint32 current = mAutomaton->Flags();
    ASSERT_TRUE(mAutomaton->PopState());

    // The mask names the flags that outlive a state. Ignoring attractors, switched on during the
    // state, survives through it; idle and ignoring roads are outside it and not among the saved
    // flags, so they go.
    EXPECT_EQ(mAutomaton->Flags(), (current & 0x600C001) | saved);
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopped));
    EXPECT_TRUE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors));
    EXPECT_FALSE(mAutomaton->CheckAutomataFlag(cVQMAutomaton::kFlagIdle | cVQMAutomaton::kFlagIgnoreRoads));
}

TEST_F(AutomatonStateStack, AnimationsAndSoundsFollowTheTopState)
{
    ASSERT_TRUE(mAutomaton->PushState(kIdle, nullptr, -1.0f, false, 5, 77, nullptr));
    ASSERT_TRUE(mAutomaton->PushState(kScripted, nullptr, -1.0f, false, 6, 0, nullptr));
    ASSERT_TRUE(mAutomaton->PopState());
    // A sound of 0 means none: the scripted state stops 77 and starts nothing, and leaving it
    // stops nothing. The uncovered state gets its animation and sound started afresh.
    EXPECT_EQ(mAutomaton->mCalls,
              (Strings{"anim 5", "start sfx 77", "stop sfx 77", "anim 6", "anim 5", "start sfx 77"}));
}

TEST_F(AutomatonStateStack, RefusesARepeatOfTheTopStateAndFindsStatesByType)
{
    cJXAutoRefCount<cRecordingAutomataController> controller(new cRecordingAutomataController);
    ASSERT_TRUE(Push(kIdle));
    ASSERT_TRUE(Push(kScripted, -1.0f, controller));
    // A repeat means the same type with the same controller. The next push has the same type but
    // no controller, so it is taken as a third state.
    EXPECT_FALSE(Push(kScripted, -1.0f, controller));
    EXPECT_TRUE(Push(kScripted));

    EXPECT_EQ(mAutomaton->Depth(), 3u);
    // The search runs from the top down, so of the two scripted states the upper one is found.
    // Index 0 is the bottom, which has no previous state.
    EXPECT_EQ(mAutomaton->FindState(kScripted), mAutomaton->GetState());
    EXPECT_EQ(mAutomaton->FindState(kIdle)->index, 0u);
    EXPECT_EQ(mAutomaton->PrevState(mAutomaton->FindState(kIdle)), nullptr);
    EXPECT_EQ(mAutomaton->PrevState(nullptr), nullptr);
    EXPECT_EQ(mAutomaton->FindState(tAutomataState::kTypeChase), nullptr);
}

TEST_F(AutomatonStateStack, ControllersHearTheirStatesAndMayTakeTheTick)
{
    cJXAutoRefCount<cRecordingAutomataController> controller(new cRecordingAutomataController);
    ASSERT_TRUE(Push(tAutomataState::kTypeBumped, -1.0f, controller));
    // The controller hears the tick either way, as the recorded calls show. Its answer decides the
    // result here, since the base class does nothing for a bumped state.
    EXPECT_FALSE(mAutomaton->DoStateTick(10.0f));
    controller->mbHandlesTicks = true;
    EXPECT_TRUE(mAutomaton->DoStateTick(10.0f));
    ASSERT_TRUE(mAutomaton->PopState());
    EXPECT_EQ(controller->mCalls, (Strings{"enter 17", "tick 17", "tick 17", "exit 17"}));
}

TEST_F(AutomatonStateStack, RemovingAControllerDropsItsStatesAndReleasesThem)
{
    cJXAutoRefCount<cRecordingAutomataController> controller(new cRecordingAutomataController);
    const uint32 held = controller->References();
    ASSERT_TRUE(Push(kIdle, -1.0f, controller));
    ASSERT_TRUE(Push(kScripted));
    ASSERT_TRUE(Push(tAutomataState::kTypeMagnet, -1.0f, controller));
    // Each record holds one reference to its controller, and two of the three states were pushed
    // with it.
    EXPECT_EQ(controller->References(), held + 2);
    controller->mCalls.clear();

    EXPECT_TRUE(mAutomaton->HandleRemoveController(controller));
    ASSERT_EQ(mAutomaton->Depth(), 1u);
    EXPECT_EQ(mAutomaton->GetBehavior(), kScripted);
    // The scripted state was at index 1 above the idle one; the records that stay are renumbered.
    EXPECT_EQ(mAutomaton->GetState()->index, 0u);
    EXPECT_EQ(controller->mCalls, Strings{"exit 18"}) << "the covered state goes without exit handling";
    EXPECT_EQ(controller->References(), held);
}

uint32 References(cIHBUnknown* object)
{
    // AddRef() answers the count with the new reference included, hence the 1 taken off. The
    // Release() after it leaves the object as it was.
    const uint32 count = object->AddRef() - 1;
    object->Release();
    return count;
}

// Whatever ends a state, the records let go of their controller and chase
// target, and the target of the chaser it calls back as a chase begins.
TEST_F(AutomatonStateStack, EndingStatesInAnyWayLeaksNoReferences)
{
    cJXAutoRefCount<cRecordingAutomataController> controller(new cRecordingAutomataController);
    cJXAutoRefCount<cStateTestAutomaton> target(new cStateTestAutomaton);
    const uint32 controllerHeld = References(controller);
    const uint32 targetHeld = References(static_cast<cIVQMAutomaton*>(target));
    const uint32 chaserHeld = References(static_cast<cIVQMAutomaton*>(mAutomaton));
    // Builds the same stack before each way of ending it: two states with the controller, the
    // upper one a chase. The target and its callback are set by hand, as they would be once a
    // chase is running.
    const auto fill = [&]
    {
        ASSERT_TRUE(Push(kIdle, -1.0f, controller));
        ASSERT_TRUE(Push(tAutomataState::kTypeChase, -1.0f, controller));
        static_cast<tAutomataStateChase*>(mAutomaton->GetState())->target = target.operator->();
        ASSERT_TRUE(target->AddCallback(mAutomaton.operator->()));
        ASSERT_EQ(References(controller), controllerHeld + 2);
    };
    const auto expectReleased = [&](const char* how)
    {
        EXPECT_EQ(References(controller), controllerHeld) << how;
        EXPECT_EQ(References(static_cast<cIVQMAutomaton*>(target)), targetHeld) << how;
        EXPECT_EQ(References(static_cast<cIVQMAutomaton*>(mAutomaton)), chaserHeld) << how;
        // Removing the callback fails if the chaser is no longer registered, which proves that
        // ending the chase withdrew it.
        EXPECT_FALSE(target->RemoveCallback(mAutomaton.operator->())) << how << ": still called back";
    };

    fill();
    while (mAutomaton->PopState())
    {
    }
    expectReleased("popped");
    fill();
    mAutomaton->ClearStateStack();
    expectReleased("cleared");
    fill();
    tBehaviorTemplate behavior;
    behavior.state = kScripted;
    // Replaces both states by a scripted one without a controller. That one stays beneath the next
    // fill and adds nothing to the counts.
    EXPECT_TRUE(mAutomaton->SetBehavior(&behavior, nullptr));
    expectReleased("replaced by a behaviour");
    fill();
    mAutomaton->HandleRemoveController(controller);
    expectReleased("controller removed");
}

TEST_F(AutomatonStateStack, ChaseFollowsItsTargetUntilTheTargetGoes)
{
    cJXAutoRefCount<cStateTestAutomaton> target(new cStateTestAutomaton);
    target->Place({10.0f, 0.0f, 20.0f});
    mAutomaton->Place({4.0f, 0.0f, 5.0f});
    ASSERT_TRUE(Push(kIdle));
    ASSERT_TRUE(Push(tAutomataState::kTypeChase));
    static_cast<tAutomataStateChase*>(mAutomaton->GetState())->target = target.operator->();
    target->AddCallback(mAutomaton.operator->());

    cQ3DVector3 chase;
    ASSERT_TRUE(mAutomaton->GetChaseVector(chase));
    // The vector runs from the chaser to the target: 10 - 4 = 6 and 20 - 5 = 15.
    EXPECT_EQ(chase, (cQ3DVector3{6.0f, 0.0f, 15.0f}));

    // The chaser hears of the removal through the callback added above and drops the chase, which
    // uncovers the idle state.
    target->Remove(false);
    EXPECT_EQ(mAutomaton->GetBehavior(), kIdle);
    EXPECT_FALSE(mAutomaton->GetChaseVector(chase));
    target->RemoveCallback(mAutomaton.operator->());
}
} // namespace
