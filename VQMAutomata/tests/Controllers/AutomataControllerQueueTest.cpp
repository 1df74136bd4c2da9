/*
 * Exercises a controller's queue state: which behaviour is chosen near the queue point, how
 * waiting automata line up behind one another, and what becomes of them when no point is valid.
 * Controller and manager work on shared queue data kept per occupant, so a test changes that data
 * through the manager and then watches how the controller answers. Automata join on entering the
 * queue state, get a destination on a tick, and leave on exit or removal.
 */
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tControllerQInfo.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMAutomata/tests/Controllers/QueuedAutomaton.h"

#include <gtest/gtest.h>

namespace
{
// A controller on a lot facing minimum z, whose queue point is (184, 319)
// beside the side at minimum z, the queue running along +x, kept by the
// city's controller manager.
class AutomataControllerQueue : public ::testing::Test
{
protected:
    AutomataControllerQueue()
    {
        WL::spTrafficNetworkMap = &mWorld.mNetwork;
        mWorld.mNetwork.mEverywhere = true;
        mWorld.mLots.mpOccupant = mOccupant;
        mWorld.mCity.mpAutomataControllerManager = mManager;
        mQueueBehavior.state = cVQMAutomataController::kQueueState;
        // The queue behaviour comes first in the template's list but reaches 10 m, so a point
        // farther out falls through to the idle one, which reaches 50 m.
        mQueueBehavior.radius = 10.0f;
        mIdleBehavior.state = 1;
        mIdleBehavior.radius = 50.0f;
        mTemplate.radius = 50.0f;
        mTemplate.behaviors = {mQueueBehavior, mIdleBehavior};
        mController->SetOccupant(mOccupant);
        mController->SetTemplate(&mTemplate);
        mController->Init();
    }
    ~AutomataControllerQueue() override
    {
        // Shutdown comes before the pointer is cleared, so that the controller can still reach the
        // manager through the city while it closes down.
        mController->Shutdown();
        mWorld.mCity.mpAutomataControllerManager = nullptr;
    }

    uint32 BehaviorStateAt(float x, float z)
    {
        const tBehaviorTemplate* behavior = mController->GetBehaviorTemplate(5.0f, cQ3DVector3{x, 0.0f, z});
        return behavior ? behavior->state : 0xFFFFFFFF;
    }

    cControllerWorld mWorld;
    cJXAutoRefCount<cVQMAutomataControllerManager> mManager{new cVQMAutomataControllerManager};
    cJXAutoRefCount<cBoxOccupant> mOccupant{new cBoxOccupant};
    tBehaviorTemplate mQueueBehavior;
    tBehaviorTemplate mIdleBehavior;
    tControllerTemplate mTemplate;
    cJXAutoRefCount<cTestController> mController{new cTestController};
};
} // namespace

TEST_F(AutomataControllerQueue, TheQueueBehaviourIsTakenOnlyNearAValidQueuePoint)
{
    // (186, 316) lies hypot(2, 3) = 3.6 m from the queue point, inside the 10 m; (230, 330) is
    // about 47 m away from it.
    EXPECT_EQ(BehaviorStateAt(186.0f, 316.0f), cVQMAutomataController::kQueueState);
    EXPECT_EQ(BehaviorStateAt(230.0f, 330.0f), 1u) << "beyond the queue radius: the next behaviour";

    mManager->GetControllerQInfo(mOccupant, false)->valid = false;
    mWorld.mNetwork.mEverywhere = false;
    EXPECT_EQ(BehaviorStateAt(186.0f, 316.0f), 1u) << "no network beside the lot";
}

TEST_F(AutomataControllerQueue, QueuedAutomataFollowEachOtherToThePoint)
{
    cJXAutoRefCount<cQueuedAutomaton> first(new cQueuedAutomaton);
    cJXAutoRefCount<cQueuedAutomaton> second(new cQueuedAutomaton);
    first->mPosition = {190.0f, 12.0f, 319.0f};
    first->mRadius = 2.0f;
    mController->HandleEnterState(first, cVQMAutomataController::kQueueState);
    mController->HandleEnterState(second, cVQMAutomataController::kQueueState);
    EXPECT_EQ(second->mpLeader, first);

    EXPECT_FALSE(mController->HandleStateTick(first, cVQMAutomataController::kQueueState, 0.1f));
    EXPECT_EQ(first->mDestination, (cQ3DVector3{184.0f, 12.0f, 319.0f})) << "the point, at road height";
    // The expected x of 192 is the first automaton's 190 plus its radius of 2, on the side away
    // from the point.
    EXPECT_FALSE(mController->HandleStateTick(second, cVQMAutomataController::kQueueState, 0.1f));
    EXPECT_EQ(second->mDestination, (cQ3DVector3{192.0f, 12.0f, 319.0f})) << "behind the first by its radius";

    mController->HandleExitState(first, cVQMAutomataController::kQueueState);
    EXPECT_EQ(second->mpLeader, nullptr);
    mController->HandleStateTick(second, cVQMAutomataController::kQueueState, 0.1f);
    EXPECT_EQ(second->mDestination, (cQ3DVector3{184.0f, 12.0f, 319.0f})) << "now heads for the point";

    // The second automaton has not left the queue state, so its removal must also take it out of
    // the queue; the one reference left is the test's own.
    EXPECT_TRUE(mController->HandleRemoveAutomaton(second));
    EXPECT_TRUE(mManager->GetControllerQInfo(mOccupant, false)->queue.empty());
    EXPECT_EQ(second->References(), 1u);
}

TEST_F(AutomataControllerQueue, WithoutAQueuePointAQueuedAutomatonIsRemoved)
{
    mManager->GetControllerQInfo(mOccupant, true)->valid = false;
    mWorld.mNetwork.mEverywhere = false;
    cJXAutoRefCount<cQueuedAutomaton> automaton(new cQueuedAutomaton);
    // With the point marked invalid and no network beside the lot, the tick answers true and
    // removes the automaton once.
    EXPECT_TRUE(mController->HandleStateTick(automaton, cVQMAutomataController::kQueueState, 0.1f));
    EXPECT_EQ(automaton->mRemoved, 1);
    EXPECT_FALSE(mController->HandleStateTick(automaton, 1, 0.1f)) << "other states are not the queue's";
    EXPECT_EQ(automaton->mRemoved, 1);
}
