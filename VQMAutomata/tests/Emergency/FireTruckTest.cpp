/*
 * Puts fire trucks into a small test city and checks how they count fires and spills, when they
 * put out or take in a crew, and where the player's aim ends up. A test first sets up the
 * fixture's fires, spills, station and renderer, then acts on the truck through a state tick, a
 * dispatch state or a drive command. Results are read from the dispatch state, the crew pointer
 * and the counts of crews added and removed, which run on over a whole test.
 */
#include "VQMAutomata/tests/Emergency/FireWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using tTruck = cVQMFireTruck;
using ePlayerDriveCommand = cIVQMAutomaton::ePlayerDriveCommand;

ePlayerDriveCommand Command(uint32 command)
{
    return ePlayerDriveCommand(command);
}

// The cells of one piece of road, as the piece's occupant reports them.
class cCellOccupant : public cStandingOccupant
{
public:
    // One corner given twice: the piece covers the single cell (x, z).
    cCellOccupant(int x, int z) : cStandingOccupant({}), mCells{x, z, x, z} {}
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }

    VQMRect<int> mCells;
};
} // namespace

class FireTruckTest : public FireFixture
{
};

TEST_F(FireTruckTest, WaitsAtTheSceneUntilAFireStartsNearbyAndGoesHomeWhenNoneIsLeft)
{
    cTestFire& elsewhere = Fire({120.0f, kRoadY, 120.0f});
    cTestFireTruck& truck = ArrivedTruck({40.0f, kRoadY, 40.0f});
    ASSERT_EQ(truck.TopState(), tTruck::kStateHandlingEvent);
    EXPECT_EQ(truck.GetDispatchState(), 5);
    EXPECT_EQ(CrewsAdded(), 0) << "nothing burns within reach";

    // The truck arrived in state 5 with nothing in reach, so the first tick moves it to 2, where
    // it waits. The distant fire is what keeps it there instead of going home.
    truck.DoStateTick(16.0f);
    EXPECT_EQ(truck.GetDispatchState(), 2);
    truck.DoStateTick(16.0f);
    EXPECT_EQ(truck.GetDispatchState(), 2) << "a fire still burns in the city";
    EXPECT_EQ(truck.TopState(), tTruck::kStateHandlingEvent);

    // 8 m east and 4 m south, about 9 m away, inside the truck's own 16 m.
    cTestFire& nearby = Fire({48.0f, kRoadY, 36.0f});
    truck.DoStateTick(16.0f);
    EXPECT_EQ(truck.GetDispatchState(), 5);
    ASSERT_NE(truck.Crew(), nullptr);
    EXPECT_EQ(CrewsAdded(), 1);

    elsewhere.mbBurning = false;
    nearby.mbBurning = false;
    truck.DoStateTick(16.0f);
    EXPECT_EQ(truck.GetDispatchState(), 2);
    EXPECT_EQ(truck.Crew(), nullptr);
    EXPECT_EQ(CrewsRemoved(), 1);
    // Taking in the crew and going home need two ticks: 5 to 2 on the last one, 2 to 6 on this.
    truck.DoStateTick(16.0f);
    EXPECT_EQ(truck.GetDispatchState(), 6) << "nothing burns anywhere: home";
}

TEST_F(FireTruckTest, FiresCountWithinTheRadiusAndSpillsWithinThreeTimesItsCells)
{
    struct Case
    {
        const char* what;
        bool fromStation;
        cQ3DVector3 offset;
        bool spill;
        int nearby;
    };
    // The truck stands in cell (3, 3); its own radius is 16 m, the
    // station's 32 m.
    const Case cases[] = {
        {"fire 15 m off in x", false, {15.0f, 0.0f, 0.0f}, false, 1},
        {"fire 17 m off in x", false, {17.0f, 0.0f, 0.0f}, false, 0},
        {"fire 15 m off in z, 200 m up", false, {0.0f, 200.0f, -15.0f}, false, 1},
        {"fire 30 m off, the station's radius", true, {30.0f, 0.0f, 0.0f}, false, 1},
        {"spill 48 m off, three cells", false, {48.0f, 0.0f, 0.0f}, true, 1},
        {"spill 64 m off, four cells", false, {64.0f, 0.0f, 0.0f}, true, 0},
        {"spill 64 m off, the station's six cells", true, {64.0f, 0.0f, 0.0f}, true, 1},
    };
    // Cells are 16 m wide, so 56 m falls in cell 3. A spill 48 m east is at 104 m in cell 6, three
    // cells away and counted; one 64 m east is at 120 m in cell 7, out of reach until the
    // station's 32 m, two cells, extends it to six.
    const cQ3DVector3 at{56.0f, kRoadY, 56.0f};
    for (const Case& c : cases)
    {
        mFires.clear();
        mSpills.clear();
        mOccupants.mListed.clear();
        mStations.mpStation = c.fromStation ? &mStation : nullptr;
        cTestFireTruck& truck = Truck(at, at);
        // A fire far outside both radii, present in each case: it raises the total of fires to 2,
        // and the spill total of 1 shows that fires are not counted there.
        Fire({500.0f, 0.0f, 500.0f});
        if (c.spill)
            Spill(at + c.offset);
        else
            Fire(at + c.offset);
        int total = 0;
        int nearby = 0;
        if (c.spill)
            truck.GetToxicSpillCount(total, nearby);
        else
            truck.GetFireCount(total, nearby);
        EXPECT_EQ(nearby, c.nearby) << c.what;
        EXPECT_EQ(total, c.spill ? 1 : 2) << c.what;
    }
}

// The station's radius is data: any size reaches no further than a city,
// one below zero reaches the truck's own cell and one that is no number
// reaches nothing.
TEST_F(FireTruckTest, ASpillReachOfAnyStationRadiusStaysWithinACity)
{
    // In C++ a float too large for an int, or NaN, has no defined conversion, so the radius has to
    // be limited before it becomes a number of cells. With 1e30 the reach still takes in a spill
    // 200 m off, at 256 m in cell 16, 13 cells away.
    const struct
    {
        float radius;
        float spillOffset;
        int nearby;
    } cases[] = {
        {1e30f, 200.0f, 1}, {std::numeric_limits<float>::infinity(), 200.0f, 1}, {-32.0f, 0.0f, 1},
        {-32.0f, 16.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
    };
    const cQ3DVector3 at{56.0f, kRoadY, 56.0f};
    mStations.mpStation = &mStation;
    for (const auto& c : cases)
    {
        mSpills.clear();
        mStations.mfRadius = c.radius;
        cTestFireTruck& truck = Truck(at, at);
        Spill(at + cQ3DVector3{c.spillOffset, 0.0f, 0.0f});
        int total = 0;
        int nearby = -1;
        truck.GetToxicSpillCount(total, nearby);
        EXPECT_EQ(nearby, c.nearby) << c.radius << " m, spill " << c.spillOffset << " m off";
        EXPECT_EQ(total, 1) << c.radius;
    }
}

TEST_F(FireTruckTest, WithoutDisasterManagersOrAFireInstanceTheTotalsAreNone)
{
    cTestFireTruck& truck = Truck({56.0f, kRoadY, 56.0f}, {56.0f, kRoadY, 56.0f});
    Fire({60.0f, kRoadY, 56.0f});
    Spill({60.0f, kRoadY, 56.0f});
    int total = -1;
    int nearby = -1;
    mFire.mbRunning = false;
    truck.GetFireCount(total, nearby);
    EXPECT_EQ(total, 0) << "no fire instance";
    EXPECT_EQ(nearby, 1) << "burning occupants nearby are still found";

    mDisasters.mpFire = nullptr;
    mDisasters.mpToxic = nullptr;
    truck.GetFireCount(total, nearby);
    EXPECT_EQ(total, 0);
    truck.GetToxicSpillCount(total, nearby);
    EXPECT_EQ(total, 0);
    // Unlike fires, which are found among the occupants, the spill in reach goes uncounted once
    // the toxic manager is gone.
    EXPECT_EQ(nearby, 0);
}

TEST_F(FireTruckTest, ABlockedRouteReplacesTheCrewMemberBesideTheTruckEachTime)
{
    // The truck stands near the west edge of its road's cell, facing +z:
    // its left side leaves the cell, so the crew member stands on its right.
    cRouteRoadPiece& road = Road(2, 2, {1, 3});
    // The cell reaches from 32 to 48 m in x. Standing 6 m to the side of the truck at 35 m would
    // mean 29 m on the left, outside the cell, and 41 m on the right, inside it.
    cCellOccupant cell(2, 2);
    road.mpPieceOccupant = &cell;
    cTestFireTruck& truck = Truck({35.0f, kRoadY, 40.0f}, {35.0f, kRoadY, 100.0f});
    truck.Face({0.0f, 0.0f, 1.0f});
    truck.mpNetworkOccupant = &road;
    truck.SetDispatchState(3);

    truck.SetDispatchState(1);
    cTestFireCrew* first = truck.Crew();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->Position().x, 41.0f, 1e-4f);
    EXPECT_NEAR(first->Position().z, 40.0f, 1e-4f);
    EXPECT_FLOAT_EQ(first->GetCompetence(), 0.0f);
    ASSERT_EQ(first->ModelKeys().size(), 1u) << "one caller for help";
    const uint32 instance = first->ModelKeys().front().instance;
    EXPECT_TRUE(instance == 0x21050000 || instance == 0x21060000 || instance == 0x21070000) << instance;

    truck.SetDispatchState(1);
    EXPECT_EQ(CrewsAdded(), 2);
    ASSERT_EQ(CrewsRemoved(), 1);
    EXPECT_EQ(mPedestrians.mRemoved.front(), static_cast<cIVQMAutomaton*>(first));
    EXPECT_NE(truck.Crew(), first);

    truck.SetDispatchState(3);
    EXPECT_EQ(truck.Crew(), nullptr) << "en route again: the crew is taken in";
}

TEST_F(FireTruckTest, DriveCommandsDeployAndWithdrawTheCrewOnlyWhileStanding)
{
    cTestFireTruck& truck = Truck({40.0f, kRoadY, 40.0f}, {40.0f, kRoadY, 80.0f});
    truck.Drive();
    ASSERT_EQ(truck.TopState(), tTruck::kStatePlayerDrive);
    // Drops anything reported so far, so the list compared at the end holds just the changes made
    // by the commands.
    mEvents.mEvents.clear();
    mEvents.mValues.clear();

    truck.Move(0.01f);
    truck.HandlePlayerDriveCommand(Command(tTruck::kDeployCommand), true);
    EXPECT_EQ(truck.Crew(), nullptr) << "still moving";

    truck.Move(0.0f);
    truck.HandlePlayerDriveCommand(Command(tTruck::kDeployCommand), false);
    ASSERT_NE(truck.Crew(), nullptr) << "released counts too";
    EXPECT_EQ(truck.GetDispatchState(), 5);

    truck.HandlePlayerDriveCommand(Command(tTruck::kWithdrawCommand), true);
    EXPECT_EQ(truck.Crew(), nullptr);
    EXPECT_EQ(truck.GetDispatchState(), 2);
    EXPECT_EQ(truck.TopState(), tTruck::kStatePlayerDrive) << "no route change";

    truck.HandlePlayerDriveCommand(Command(tTruck::kWithdrawCommand), true);
    EXPECT_NE(truck.Crew(), nullptr) << "withdraw without a crew deploys one";
    truck.HandlePlayerDriveCommand(Command(tTruck::kAccelerateCommand), true);
    EXPECT_EQ(truck.Crew(), nullptr) << "driving off takes the crew in";
    // Deploy, withdraw and the withdraw that deployed. Driving off removes the second crew but
    // reports no dispatch state.
    EXPECT_EQ(ReportedDispatchStates(), (std::vector<uint32>{5, 2, 5}));
    EXPECT_EQ(CrewsRemoved(), 2);
}

TEST_F(FireTruckTest, TheAimIsKeptInTheCityAndWithinTheStreamsReach)
{
    struct Case
    {
        const char* what;
        bool held;
        bool hits;
        cQ3DVector3 picked;
        cQ3DVector3 aim;
    };
    const cQ3DVector3 kept{1.0f, 2.0f, 3.0f};
    // The truck is at (10, 10). An aim at (70, 90) is (60, 80) away, 100 m, and shrinks by 0.75 to
    // (45, 60), giving (55, 70). For the aim at z 500 the order counts: it is first brought to the
    // city's edge at z 127, (10, 117) away, then shrunk by 75 / 117.43 to (16.387, 84.727).
    // Shrinking first would give about (11.53, 84.98).
    const Case cases[] = {
        {"100 m off: pulled back to 75 m", true, true, {70.0f, 0.0f, 90.0f}, {55.0f, 0.0f, 70.0f}},
        {"within reach", true, true, {30.0f, 4.0f, 20.0f}, {30.0f, 4.0f, 20.0f}},
        {"west of the city", true, true, {-20.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 30.0f}},
        {"north of the city, then out of reach", true, true, {20.0f, 0.0f, 500.0f}, {16.387f, 0.0f, 84.727f}},
        {"a miss keeps the aim", true, false, {30.0f, 0.0f, 20.0f}, kept},
        {"the command is up", false, true, {30.0f, 0.0f, 20.0f}, kept},
    };
    cTestFireTruck& truck = Truck({10.0f, kRoadY, 10.0f}, {10.0f, kRoadY, 10.0f});
    truck.Drive();
    tAutomataStatePlayerDrive* drive = truck.Driving();
    ASSERT_NE(drive, nullptr);
    drive->pointerX = 300;
    drive->pointerY = 200;
    for (const Case& c : cases)
    {
        drive->targetPoint = kept;
        // A negative hold time means the command is up, and zero already counts as held.
        drive->holdTime[tTruck::kDeployCommand] = c.held ? 0.0f : -1.0f;
        mRenderer.mbHits = c.hits;
        mRenderer.mPicked = c.picked;
        truck.TranslatePlayerDriveCommands(drive, 16.0f);
        EXPECT_NEAR(drive->targetPoint.x, c.aim.x, 1e-2f) << c.what;
        EXPECT_NEAR(drive->targetPoint.y, c.aim.y, 1e-2f) << c.what;
        EXPECT_NEAR(drive->targetPoint.z, c.aim.z, 1e-2f) << c.what;
        cQ3DVector3 stream{-1.0f, -1.0f, -1.0f};
        EXPECT_EQ(truck.GetStreamTargetPoint(stream), c.held) << c.what;
        if (c.held)
        {
            EXPECT_EQ(stream, drive->targetPoint) << c.what;
        }
    }
    EXPECT_EQ(mRenderer.mPointer, (std::pair<int, int>{300, 200}));
}

TEST_F(FireTruckTest, AtTheSceneItLeavesTheLaneForTheDispatchPointOfTheLastPieceAhead)
{
    cRouteRoadPiece& road = Road(2, 2, {0, 2});
    cTestFireTruck& truck = Truck({36.0f, kRoadY, 40.0f}, {40.0f, kRoadY, 45.0f});
    truck.SetDispatchState(3);
    truck.SetSpecialRouteFlag(true);
    truck.SetPath(&road, PathKey(kCarPaths, 0, 0, 2), nullptr, true);
    // The last piece of the lookahead supplies the dispatch point; here it is the same road the
    // truck is on.
    truck.GetLookaheadDeque().push_back({&road, PathKey(kCarPaths, 0, 0, 2), false});
    truck.SetAutomataFlag(tTruck::kFlagReachedDestination, true);

    EXPECT_TRUE(truck.ChooseNewDestination());
    EXPECT_TRUE(truck.CheckAutomataFlag(tTruck::kFlagIgnorePaths));
    EXPECT_FALSE(truck.GetReachedDestination());
    cQ3DVector3 destination;
    truck.GetDestination(&destination.x);
    // Cell 2 runs from z 32 to 48, so its middle is 40. The call itself was at 45, so the two
    // cannot be mistaken for each other.
    EXPECT_FLOAT_EQ(destination.z, 40.0f) << "the midpoint of the road's path through the cell";
}
