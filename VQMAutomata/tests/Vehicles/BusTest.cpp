/*
 * Drives a bus through its station stop one tick at a time and checks who boards, when it leaves,
 * and which lots make it stop. The fixture lists test pedestrians in an occupant manager that
 * filters them by box, and seeds the shared generator. Before a tick, a test draws from a copy of
 * that generator to learn what the tick will roll, then compares the result. Boarded pedestrians
 * are marked for removal, and DropBoarded must take them off the list before the next tick, or the
 * box query would return them again.
 */
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/tests/Fixtures/ListedOccupant.h"
#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Lists the listed occupants of the type whose automaton stands inside the
// box.
class cBoxedOccupantList : public cCountingOccupantManager
{
public:
    using cCountingOccupantManager::GetOccupantsByBBox;
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32 type,
                            uint32 maxCount) override
    {
        // Stops adding at maxCount, so a caller with a limit gets the first matches in list order.
        // Finding nothing still returns true.
        for (cIVQMOccupant* occupant : mListed)
            if (list.size() < maxCount && occupant->GetType() == type && Inside(*occupant, min, max))
                list.push_back(occupant);
        return true;
    }

private:
    static bool Inside(cIVQMOccupant& occupant, float const* min, float const* max)
    {
        cIVQMAutomaton* automaton = nullptr;
        // A successful query hands over a reference, so it is released once the position is read.
        // An occupant without an automaton counts as outside.
        if (!occupant.QueryInterface(cIVQMAutomaton::kIID, reinterpret_cast<void**>(&automaton)))
            return false;
        float at[3] = {};
        automaton->GetPosition(at);
        automaton->Release();
        // A point exactly on a face counts as inside.
        for (int axis = 0; axis < 3; ++axis)
            if (at[axis] < min[axis] || at[axis] > max[axis])
                return false;
        return true;
    }
};

class cTestBus : public cVQMBus
{
public:
    using cVQMBus::cVQMBus;
    void Place(const cQ3DVector3& point) { mPosition = point; }
    bool ChooseRandomPath(cIVQMNetworkOccupant*, uint32) override { return mbPathFound; }

    bool mbPathFound = true;

protected:
    ~cTestBus() override = default;
};

constexpr cQ3DVector3 kBusStop{100.0f, 0.0f, 100.0f};
constexpr float kBusTickMs = 100.0f;
constexpr float kBusStopMs = 5000.0f;
class cBusStopBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    explicit cBusStopBuilding(uint32 group) : mOccupant({group}) {}
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    cListedOccupant mOccupant;
};

class cBuiltLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cBuiltLot(cIVQMBuildingOccupant* building) : mpBuilding(building) {}
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    cIVQMBuildingOccupant* mpBuilding;
};
} // namespace

// A bus standing at a station stop with pedestrians around it; the shared
// generator is seeded, and each test reads the roll a tick will draw.
class BusTest : public VehicleFixture
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        WL::spOccupantManager = &mPedestrians;
        cVQMAutomaton::sRandom.Seed(0x0B05);
        mBus = new cTestBus(&mManager, cHBPersistResourceKey{});
        mBus->Place(kBusStop);
        mBus->SetAutomataFlag(cVQMAutomaton::kFlagStopped, true);
        mBus->PushState(cVQMTrafficAutomaton::kStateStationStop, nullptr, kBusStopMs, false, 0, 0, nullptr);
    }
    void TearDown() override
    {
        mBus = nullptr;
        mPeople.clear();
        WL::spOccupantManager = nullptr;
        VehicleFixture::TearDown();
    }

    cTestPedestrian& PedestrianAt(const cQ3DVector3& offset, uint32 behavior)
    {
        // mPeople holds the reference that keeps the returned pedestrian alive, even after
        // DropBoarded has taken it off the list. Growth of the vector moves the references, not
        // the pedestrian.
        cJXAutoRefCount<cTestPedestrian> pedestrian(new cTestPedestrian(&mManager));
        pedestrian->Place(kBusStop + offset);
        pedestrian->PushState(behavior, nullptr, 0.0f, false, 0, 0, nullptr);
        mPedestrians.mListed.push_back(pedestrian->AsOccupant());
        mPeople.push_back(pedestrian);
        return *pedestrian;
    }
    static bool NextRollBoards()
    {
        // Draws from a copy, so the shared generator still gives the same number to the tick.
        // Values from 0 to 0x7FFFFFFE succeed, which is just under half of the 32-bit range.
        cJXRandomSuper next = cVQMAutomaton::sRandom;
        return next.RandomUint32Uniform() <= 0x7FFFFFFE;
    }
    // The occupant manager lets go of a boarded pedestrian.
    void DropBoarded()
    {
        auto& listed = mPedestrians.mListed;
        listed.erase(std::remove_if(listed.begin(), listed.end(),
                                    [](cIVQMOccupant* occupant)
                                    {
                                        cIVQMAutomaton* automaton = nullptr;
                                        occupant->QueryInterface(cIVQMAutomaton::kIID,
                                                                 reinterpret_cast<void**>(&automaton));
                                        const bool gone =
                                            automaton->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove);
                                        automaton->Release();
                                        return gone;
                                    }),
                     listed.end());
    }
    bool AtStop() { return mBus->GetBehavior() == cVQMTrafficAutomaton::kStateStationStop; }

    cBoxedOccupantList mPedestrians;
    cJXAutoRefCount<cTestBus> mBus;
    std::vector<cJXAutoRefCount<cTestPedestrian>> mPeople;
};

TEST_F(BusTest, BoardsOneQueueingPedestrianWithinReachOnEachSuccessfulRoll)
{
    constexpr uint32 kQueueing = cVQMBus::kQueueingBehavior;
    // The first stands at 16 on both x and z and the second farther in, with heights of 40 and -30
    // that must not matter; 16.5 on x alone is too far.
    cTestPedestrian* inReach[] = {&PedestrianAt({16.0f, 40.0f, -16.0f}, kQueueing),
                                  &PedestrianAt({-10.0f, -30.0f, 5.0f}, kQueueing)};
    cTestPedestrian& tooFar = PedestrianAt({16.5f, 0.0f, 0.0f}, kQueueing);
    cTestPedestrian& walking = PedestrianAt({2.0f, 0.0f, 2.0f}, kQueueing + 1);

    int boarded = 0;
    int ticks = 0;
    // Forty ticks take 4000 of the 5000 ms, so the bus has to leave by a roll and not by the
    // timeout.
    for (; AtStop() && ticks < 40; ++ticks)
    {
        const bool rolls = NextRollBoards();
        const int waiting = 2 - boarded;
        EXPECT_TRUE(mBus->DoStopAtStationTick(kBusTickMs));
        DropBoarded();
        boarded = int(inReach[0]->GetMarkedForRemove()) + int(inReach[1]->GetMarkedForRemove());
        // A hit boards one pedestrian if any waits, else it sends the bus off. With both waiting,
        // a hit gives 2 - 2 + 1 = 1 boarded and the bus stays; once both have boarded, the next
        // hit ends the stop.
        EXPECT_EQ(boarded, 2 - waiting + int(rolls && waiting > 0)) << "tick " << ticks;
        EXPECT_EQ(AtStop(), !rolls || waiting > 0) << "tick " << ticks;
    }
    EXPECT_EQ(boarded, 2);
    EXPECT_FALSE(AtStop());
    EXPECT_FALSE(tooFar.GetMarkedForRemove());
    EXPECT_FALSE(walking.GetMarkedForRemove());
}

TEST_F(BusTest, WithNobodyQueueingLeavesOnTheFirstSuccessfulRollAndOtherwiseCountsDown)
{
    float left = kBusStopMs;
    bool rolled = false;
    // The loop ends at 100 ms left, so the timeout can't be what makes the bus leave.
    while (!rolled && left > kBusTickMs)
    {
        rolled = NextRollBoards();
        EXPECT_TRUE(mBus->DoStopAtStationTick(kBusTickMs));
        left -= kBusTickMs;
        // After a hit the stop state is gone, so the timeout is compared just on a miss: 4900 if
        // the first tick misses.
        if (!rolled)
        {
            ASSERT_TRUE(AtStop());
            EXPECT_FLOAT_EQ(mBus->GetState()->timeout, left);
        }
    }
    EXPECT_TRUE(rolled);
    EXPECT_FALSE(AtStop());
}

// While it still rolls to a halt nobody boards, even on a roll that would
// board.
TEST_F(BusTest, MovingBusBoardsNobody)
{
    cTestPedestrian& queueing = PedestrianAt({1.0f, 0.0f, 1.0f}, cVQMBus::kQueueingBehavior);
    mBus->SetAutomataFlag(cVQMAutomaton::kFlagStopped, false);
    // Misses are used up first, so the coming tick would draw a hit; without this the test could
    // pass by a mere miss.
    while (!NextRollBoards())
        cVQMAutomaton::sRandom.RandomUint32Uniform();
    EXPECT_TRUE(mBus->DoStopAtStationTick(kBusTickMs));
    EXPECT_FALSE(queueing.GetMarkedForRemove());
}

// Only a lot whose building is a bus stop, with a path of the piece to take,
// stops the bus at the station.
TEST_F(BusTest, StopsAtBusStopLotsLeavingTheNetwork)
{
    cBusStopBuilding busStop(cVQMBus::kBusStopGroup);
    cBusStopBuilding shop(cVQMBus::kBusStopGroup + 1);
    cBuiltLot busStopLot(&busStop);
    cBuiltLot shopLot(&shop);
    cBuiltLot emptyLot(nullptr);
    struct tExit
    {
        const char* what;
        cIVQMLot* lot;
        bool pathFound;
        bool stops;
    };
    // Each row after the first changes a single thing, so a failure points at the condition that
    // was not honoured.
    const tExit exits[] = {
        {"bus stop", &busStopLot, true, true},
        {"bus stop without a path", &busStopLot, false, false},
        {"another building", &shopLot, true, false},
        {"a lot without a building", &emptyLot, true, false},
        {"no lot", nullptr, true, false},
    };
    for (const tExit& exit : exits)
    {
        // A new bus for each row, since a stop leaves its state on the bus and would be read as
        // the next row's result.
        cJXAutoRefCount<cTestBus> bus(new cTestBus(&mManager, cHBPersistResourceKey{}));
        bus->Place(kBusStop);
        bus->mbPathFound = exit.pathFound;
        const bool handled = bus->HandleExitNetwork(&mRoad, 1, exit.lot, VQMRect<int>{});
        const bool stops = bus->GetBehavior() == cVQMTrafficAutomaton::kStateStationStop;
        EXPECT_EQ(stops, exit.stops) << exit.what;
        if (exit.stops)
        {
            EXPECT_TRUE(handled);
            EXPECT_FLOAT_EQ(bus->GetState()->timeout, kBusStopMs);
        }
    }
}
