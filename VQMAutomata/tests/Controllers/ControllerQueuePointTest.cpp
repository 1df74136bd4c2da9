/*
 * Tests where tControllerQInfo places the head of a queue, and how it links the automata waiting
 * in it. The fixture installs a network map and a lot manager that knows one occupant;
 * InitQueuePoint() then goes round the sides of the lot, or of the occupant's box, until one has a
 * network tile beside it. The last test covers the queue itself and needs neither map nor lot.
 */
#include "VQMAutomata/Controllers/tControllerQInfo.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMAutomata/tests/Controllers/QueuedAutomaton.h"

#include <gtest/gtest.h>

namespace
{
class ControllerQueuePoint : public ::testing::Test
{
protected:
    ControllerQueuePoint()
    {
        WL::spTrafficNetworkMap = &mWorld.mNetwork;
        mWorld.mLots.mpOccupant = mOccupant;
    }

    cControllerWorld mWorld;
    cJXAutoRefCount<cBoxOccupant> mOccupant{new cBoxOccupant};
    tControllerQInfo mQueue;
};

// The lot covers cells 10 to 12 in x and 20 to 21 in z: metres 160 to 208
// and 320 to 352.
struct tQueueSide
{
    cQ3DVector3 point;
    cQ3DVector3 direction;
};
// Indexed by side number. Each point lies 1 m outside the middle of a side: x = 159 is 160 - 1,
// and z = 336 is halfway between 320 and 352. The direction runs along that side.
const tQueueSide kQueueSides[] = {
    {{159.0f, 0.0f, 336.0f}, {0.0f, 0.0f, -1.0f}},
    {{184.0f, 0.0f, 319.0f}, {1.0f, 0.0f, 0.0f}},
    {{209.0f, 0.0f, 336.0f}, {0.0f, 0.0f, 1.0f}},
    {{184.0f, 0.0f, 353.0f}, {-1.0f, 0.0f, 0.0f}},
};
} // namespace

TEST_F(ControllerQueuePoint, TheLotsFacingChoosesTheFirstSide)
{
    mWorld.mNetwork.mEverywhere = true;
    // With network everywhere the first side tried wins, which shows that the search starts at
    // side (facing + 1) % 4.
    const std::pair<int, int> facingToSide[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (auto [facing, side] : facingToSide)
    {
        mWorld.mLots.mLot.mFacing = facing;
        tControllerQInfo queue;
        queue.InitQueuePoint(mOccupant);
        ASSERT_TRUE(queue.valid) << facing;
        EXPECT_EQ(queue.point, kQueueSides[side].point) << "facing " << facing;
        EXPECT_EQ(queue.direction, kQueueSides[side].direction) << "facing " << facing;
    }
}

TEST_F(ControllerQueuePoint, SidesAreTriedInTurnUntilOneMeetsANetwork)
{
    mWorld.mLots.mLot.mFacing = 3;
    // Facing 3 starts at side 0. Cell (11, 22) spans x 176 to 192 and z 352 to 368, so it holds
    // only the point of side 3, the last one tried.
    mWorld.mNetwork.mCells = {{11, 22}};
    mQueue.InitQueuePoint(mOccupant);
    ASSERT_TRUE(mQueue.valid);
    EXPECT_EQ(mQueue.point, kQueueSides[3].point) << "sides 0, 1 and 2 have no tile beside them";

    mWorld.mNetwork.mCells.clear();
    mQueue.InitQueuePoint(mOccupant);
    EXPECT_TRUE(mQueue.valid) << "a valid point stays";
}

TEST_F(ControllerQueuePoint, NoNetworkBesideTheLotLeavesThePointInvalid)
{
    mQueue.InitQueuePoint(mOccupant);
    EXPECT_FALSE(mQueue.valid);
    WL::spTrafficNetworkMap = nullptr;
    mQueue.InitQueuePoint(mOccupant);
    EXPECT_FALSE(mQueue.valid) << "without a network map";
}

TEST_F(ControllerQueuePoint, WithoutALotTheOccupantsBoxIsUsed)
{
    mWorld.mLots.mpOccupant = nullptr;
    mWorld.mNetwork.mEverywhere = true;
    mQueue.InitQueuePoint(mOccupant);
    ASSERT_TRUE(mQueue.valid);
    // The same 1 m margin around a box from 170 to 190 in x and 320 to 340 in z. Any of the four
    // sides is accepted.
    const cQ3DVector3 sides[] = {
        {169.0f, 0.0f, 330.0f}, {180.0f, 0.0f, 319.0f}, {191.0f, 0.0f, 330.0f}, {180.0f, 0.0f, 341.0f}};
    EXPECT_NE(std::find(std::begin(sides), std::end(sides), mQueue.point), std::end(sides));
}

TEST_F(ControllerQueuePoint, EachQueuedAutomatonFollowsTheOneInFront)
{
    cJXAutoRefCount<cQueuedAutomaton> first(new cQueuedAutomaton);
    cJXAutoRefCount<cQueuedAutomaton> second(new cQueuedAutomaton);
    cJXAutoRefCount<cQueuedAutomaton> third(new cQueuedAutomaton);
    // The first automaton is offered again at the end and must not be queued twice.
    for (cQueuedAutomaton* each :
         {first.operator->(), second.operator->(), third.operator->(), first.operator->()})
        mQueue.AddToQueue(each);
    EXPECT_EQ(mQueue.queue.size(), 3u) << "queued once";
    EXPECT_EQ(first->mpLeader, nullptr);
    EXPECT_EQ(second->mpLeader, first);
    EXPECT_EQ(third->mpLeader, second);
    // One reference is the test's, the other the queue's; removal and Clear() give the queue's
    // back.
    EXPECT_EQ(first->References(), 2u);

    mQueue.RemoveFromQueue(second);
    EXPECT_EQ(third->mpLeader, first) << "closes the gap";
    mQueue.RemoveFromQueue(first);
    EXPECT_EQ(third->mpLeader, nullptr) << "now first in line";
    EXPECT_EQ(first->References(), 1u);

    mQueue.Clear();
    EXPECT_TRUE(mQueue.queue.empty());
    EXPECT_EQ(third->References(), 1u);
}
