/*
 * Checks when a mass transit train makes a station stop: at the far edge of a lot, on leaving the
 * network at a station building, and not while a player drives it. A test subclass is put by hand
 * on one straight path and fills its lookahead with that same piece, so ChooseNewDestination has
 * only the lots to decide by. The fixture points the global lot manager at its own map for the
 * length of each test. The last test writes a train to a record and reads it back.
 */
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Trains/cVQMMassTransitTrain.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Trains/TrainWorld.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveCellWorld.h"

#include <gtest/gtest.h>

namespace
{
// Eastward along the row of cells z = 0.
constexpr uint32 kMassTransitEastKey = VQMPathKey::Make(0, 6, 0, 0, 2);
} // namespace

class cTestMassTransitTrain : public cVQMMassTransitTrain
{
public:
    explicit cTestMassTransitTrain(cVQMTrafficAutomataManager* manager) : cVQMMassTransitTrain(manager, {}) {}
    // Puts the train part way along a path without a search for one. Path position and world
    // position get the same point, so code reading either finds the front in one place. Only the
    // pointer to the points is kept, so the path has to outlive its use here.
    void StandOn(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, const cQ3DVector3& front)
    {
        mpNetworkOccupant = piece;
        mPathKey = key;
        mpPathPoints = points;
        mPathPosition = front;
        mPosition = front;
    }
    // The line runs on along the same piece: the way ahead is always found.
    bool ChooseLookaheadTiles() override
    {
        // Tops the list up to two entries instead of rebuilding it, so a call with a full list
        // changes nothing.
        while (mLookahead.size() < 2)
            mLookahead.push_back(tLookaheadNode{mpNetworkOccupant, mPathKey, false});
        return true;
    }

private:
    // Private, so a train can't be made on the stack or deleted directly; it ends through its
    // reference count.
    ~cTestMassTransitTrain() override = default;
};

// A line along the row z = 0, with lots on the cells the test lists.
class MassTransitTrainTest : public TrainFixture
{
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        WL::spLotManager = &mLots;
        Lay(*mPaths, kMassTransitEastKey, {{0, 0, 8}, {100, 0, 8}});
    }
    void TearDown() override
    {
        // The lot manager is global and mLots belongs to this fixture, so the pointer must not
        // outlast the test.
        WL::spLotManager = nullptr;
        TrainFixture::TearDown();
    }

    // A train whose front stands in cell (1, 0), eastbound.
    cJXAutoRefCount<cTestMassTransitTrain> TrainInCellOne()
    {
        cJXAutoRefCount<cTestMassTransitTrain> train(new cTestMassTransitTrain(&mTrains));
        train->StandOn(&mRoad, kMassTransitEastKey, mPaths->GetPath(kMassTransitEastKey, nullptr),
                       {20, 0, 8});
        return train;
    }
    // Each listed cell gets the same lot object, so cells {1, 2} make one lot two cells long.
    void PutLot(int x) { mLots.mLots[{x, 0}] = &mLot; }

    cDriveCellLots mLots;
    cDriveCellLot mLot{cIVQMLot::kCreated, 0, nullptr};
};

// The train stands in cell 1. Lots {1} make it stop, since the lot ends there; with {1, 2} the lot
// goes on ahead, and with {2} the train has not reached it yet.
TEST_F(MassTransitTrainTest, ItStopsAtTheLastCellOfALotForFiveSecondsWithItsChime)
{
    struct Case
    {
        const char* what;
        std::vector<int> lots;
        bool stops;
    };
    const Case cases[] = {
        {"no lot", {}, false},
        {"lot here and ahead", {1, 2}, false},
        {"lot ahead only", {2}, false},
        {"lot here, none ahead", {1}, true},
    };
    for (const Case& c : cases)
    {
        // The cases share one map. Without this, cell 2 of the earlier cases would still be there
        // for the last one, and the train would not stop.
        mLots.mLots.clear();
        for (int x : c.lots)
            PutLot(x);
        auto train = TrainInCellOne();
        train->ChooseNewDestination();
        const tAutomataState* top = train->GetState();
        // The state may be null when nothing was pushed, hence the guard. ASSERT ends the test on
        // a mismatch, so the checks below can use top freely.
        ASSERT_EQ(top && top->type == cVQMTrain::kStateStationStop, c.stops) << c.what;
        if (!c.stops)
            continue;
        EXPECT_FLOAT_EQ(top->timeout, cVQMTrain::kStationStopMs);
        EXPECT_EQ(top->sfx, cVQMMassTransitTrain::kStationStopSound);
        EXPECT_FALSE(top->final);
    }
}

TEST_F(MassTransitTrainTest, ADrivenTrainNeverStopsAtALotEdge)
{
    // The same layout that makes the train stop in the test above, so the drive state on top is
    // the only difference.
    PutLot(1);
    auto train = TrainInCellOne();
    train->PushState(cVQMTrain::kStatePlayerDrive, nullptr, 0.0f, false, 0, 0, nullptr);
    train->ChooseNewDestination();
    EXPECT_EQ(train->GetState()->type, cVQMTrain::kStatePlayerDrive);
}

// The building's occupant group decides the outcome. A train that stops is kept, and one that does
// not stop is marked for removal, so the two checks are opposites.
TEST_F(MassTransitTrainTest, LeavingTheNetworkAtAStationStopsTheTrainThere)
{
    struct Case
    {
        const char* what;
        uint32 group;
        bool stops;
        uint32 sound;
    };
    const Case cases[] = {
        {"its own line's station", 0x1307, true, cVQMMassTransitTrain::kStationStopSound},
        {"a train station", 0x1302, true, 0},
        {"another building", 0x1234, false, 0},
    };
    for (const Case& c : cases)
    {
        cDriveCellBuilding building(16.0f);
        building.mBox.AddOccupantGroup(c.group);
        cDriveCellLot lot{cIVQMLot::kCreated, 0, &building};
        auto train = TrainInCellOne();
        train->HandleExitNetwork(&mRoad, kMassTransitEastKey, &lot, VQMRect<int>{});
        const tAutomataState* top = train->GetState();
        ASSERT_EQ(top && top->type == cVQMTrain::kStateStationStop, c.stops) << c.what;
        EXPECT_EQ(train->GetMarkedForRemove(), !c.stops) << c.what;
        if (c.stops)
        {
            EXPECT_EQ(top->sfx, c.sound) << c.what;
        }
    }
}

class MassTransitRecordTest : public AutomatonRecordTest
{
};

TEST_F(MassTransitRecordTest, ItsRecordIsVersionOneAroundTheTrainsRecord)
{
    cJXAutoRefCount<cTestMassTransitTrain> train(new cTestMassTransitTrain(nullptr));
    train->SetDesiredNumCars(4);
    bool written = false;
    std::string bytes = Write(*train, written);
    ASSERT_TRUE(written);
    // Two 16-bit versions, low byte first: 1 for this class, then 2 from the train's record inside
    // it. The length is given because the literal holds zero bytes.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x02\x00", 4));
    cJXAutoRefCount<cTestMassTransitTrain> read(new cTestMassTransitTrain(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetDesiredNumCars(), 4);
    // Changes only the low byte of the outer version, so the record that was just accepted is now
    // refused for its version alone.
    bytes[0] = 2;
    EXPECT_FALSE(Read(bytes, *read));
}
