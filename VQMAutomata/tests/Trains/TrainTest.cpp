/*
 * Checks how an engine couples, places, slows, crashes and sheds its cars, on trains built by
 * TrainFixture with a manager that records the cars made and removed. The coupling and placing
 * tests set rear points by hand, run one step such as AddCarAtEnd or TickFollowingCars, then read
 * the cars back in order from the engine. The first car's leader is the engine, the next car's is
 * the car before it. The fixture restores the shared simulation speed, but a test that changes the
 * tuning parameters must restore them itself.
 */
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/tests/Trains/TrainWorld.h"
#include "VQMNetworks/Underground/cIVQMUndergroundOccupant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr uint32 kTrainTestKey = 0x03000002;

void ExpectNearRail(const cQ3DVector3& actual, const cQ3DVector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
} // namespace

class TrainTest : public TrainFixture
{
};

TEST_F(TrainTest, ACarIsAddedOnlyOnceTheLastIsTwoAndAHalfRadiiPastTheSpawnPoint)
{
    // With a radius of 10 the gap needed is 2.5 * 10 = 25 from the spawn point, so a rear at 24.9
    // is refused and one at exactly 25.0 is accepted.
    auto train = NewTrain(10.0f);
    train->SetDesiredNumCars(3);
    train->SetSpawnPoint({0, 0, 8});
    train->SetRearPoint({24.9f, 0, 8});
    EXPECT_FALSE(train->AddCarAtEnd()) << "the engine still covers the spawn point";
    train->SetRearPoint({25.0f, 0, 8});
    ASSERT_TRUE(train->AddCarAtEnd());
    ASSERT_EQ(train->GetNumCars(), 1);
    EXPECT_EQ(train->GetCars()[0]->GetLeader(), train.operator->());

    // The next car waits on the one just added.
    train->SetRearPoint({500, 0, 8});
    train->GetCars()[0]->SetRearPoint({24.9f, 0, 8});
    EXPECT_FALSE(train->AddCarAtEnd());
    train->GetCars()[0]->SetRearPoint({25.0f, 0, 8});
    EXPECT_TRUE(train->AddCarAtEnd());
    EXPECT_EQ(train->GetCars()[1]->GetLeader(), train->GetCars()[0].operator->());

    train->SetCarGroup(0);
    train->GetCars()[1]->SetRearPoint({500, 0, 8});
    EXPECT_FALSE(train->AddCarAtEnd()) << "an engine without a car group adds none";
}

TEST_F(TrainTest, TheLongTrainsLastCarIsOfItsOwnGroup)
{
    auto train = NewTrain();
    train->SetCarGroup(cVQMTrain::kLongTrainCarGroup);
    train->SetDesiredNumCars(4);
    train->SetSpawnPoint({0, 0, 0});
    for (int car = 0; car < 4; ++car)
    {
        // The rear that counts is the engine's for the first car and the last car's afterwards, so
        // both are moved away before each call; otherwise the distance check would refuse the car.
        train->SetRearPoint({1000, 0, 0});
        if (!train->GetCars().empty())
            train->GetCars().back()->SetRearPoint({1000, 0, 0});
        ASSERT_TRUE(train->AddCarAtEnd());
    }
    EXPECT_EQ(mTrains.mGroups, (std::vector<uint32>{0x4203, 0x4203, 0x4203, 0x421A}));
}

TEST_F(TrainTest, FewerCarsRemovesFromTheEndAndMoreOnlyRaisesTheDesire)
{
    auto train = TrainOfCars(5);
    ASSERT_EQ(train->GetNumCars(), 5);
    // Taken before the removal, because the engine's list no longer holds these cars afterwards.
    // The manager's mMade keeps its own references, so the pointers stay valid for the comparison.
    const std::vector<cVQMTrainCar*> made({train->GetCars()[4].operator->(), train->GetCars()[3].operator->(),
                                           train->GetCars()[2].operator->(),
                                           train->GetCars()[1].operator->()});

    train->SetNumCars(1);
    EXPECT_EQ(mTrains.mRemoved, made);
    EXPECT_EQ(train->GetNumCars(), 1);

    train->SetNumCars(7);
    EXPECT_EQ(train->GetNumCars(), 1);
    EXPECT_EQ(train->GetDesiredNumCars(), 7);
}

TEST_F(TrainTest, CarsHangOnTheRailsBehindTheEngineAtTheirCouplingDistances)
{
    Lay(*mPaths, kTrainTestKey, {{0, 0, 8}, {100, 0, 8}});
    auto train = TrainOfCars(2);
    train->StandOn(&mRoad, kTrainTestKey, mPaths->GetPath(kTrainTestKey, nullptr), {80, 0, 8});
    train->SetRearPoint({70, 0, 8});
    train->TickFollowingCars(16.0f);

    // Each step back is 10 units here: engine rear 70, first front 60, first rear 50, second front
    // 40, second rear 30. A model stands midway between its car's two points, so the first is at
    // (60 + 50) / 2 = 55.
    const auto& cars = train->GetCars();
    ExpectNearRail(cars[0]->GetPathPos(), {60, 0, 8}, "first front");
    ExpectNearRail(cars[0]->GetRearPoint(), {50, 0, 8}, "first rear");
    ExpectNearRail(static_cast<cTestTrainCar&>(*cars[0]).Position(), {55, 0, 8}, "first model");
    ExpectNearRail(cars[1]->GetPathPos(), {40, 0, 8}, "second front");
    ExpectNearRail(cars[1]->GetRearPoint(), {30, 0, 8}, "second rear");
    ExpectNearRail(static_cast<cTestTrainCar&>(*cars[1]).Position(), {35, 0, 8}, "second model");
    EXPECT_EQ(cars[1]->GetLeader(), cars[0].operator->());
    EXPECT_EQ(cars[1]->GetNetworkOccupant(), &mRoad);
}

// The engine has just come onto rails too short behind it to hang a car.
TEST_F(TrainTest, ACarWithNoPlaceOnTheRailsBehindStaysAtTheEnginesRear)
{
    // The rails start at 70 and the engine has no earlier piece in its history, so a front 10
    // behind the rear at 72 would need a point at 62 that no rail covers.
    Lay(*mPaths, kTrainTestKey, {{70, 0, 8}, {100, 0, 8}});
    auto train = TrainOfCars(1);
    train->StandOn(&mRoad, kTrainTestKey, mPaths->GetPath(kTrainTestKey, nullptr), {80, 0, 8});
    train->SetRearPoint({72, 0, 8});
    train->TickFollowingCars(16.0f);

    ExpectNearRail(train->GetCars()[0]->GetPathPos(), {72, 0, 8}, "front");
}

TEST_F(TrainTest, CarsFollowIntoTheHistoryBehindTheEnginesPiece)
{
    // The engine drove over the piece behind, then onto the road.
    Lay(*mBehindPaths, kTrainTestKey, {{0, 0, 8}, {40, 0, 8}});
    Lay(*mPaths, kTrainTestKey, {{40, 0, 8}, {80, 0, 8}});
    auto train = TrainOfCars(2);
    train->StandOn(&mBehind, kTrainTestKey, mBehindPaths->GetPath(kTrainTestKey, nullptr), {0, 0, 8});
    // StandOn merely assigns fields, so this call is what enters the piece behind in the history.
    // It passes no points, which is why StandOn follows to supply the road's points and the front.
    train->SetPath(&mRoad, kTrainTestKey, nullptr, true);
    train->StandOn(&mRoad, kTrainTestKey, mPaths->GetPath(kTrainTestKey, nullptr), {55, 0, 8});
    train->SetRearPoint({45, 0, 8});
    train->TickFollowingCars(16.0f);

    const auto& cars = train->GetCars();
    // Counting back from the rear at 45 by tens gives 35, 25, 15 and 5. The joint lies at 40, so
    // even the first front is on the piece behind.
    ExpectNearRail(cars[0]->GetPathPos(), {35, 0, 8}, "first front");
    EXPECT_EQ(cars[0]->GetNetworkOccupant(), &mBehind);
    ExpectNearRail(cars[1]->GetRearPoint(), {5, 0, 8}, "second rear");
}

TEST_F(TrainTest, AStalledTrainGoesWithChanceOneHalfButNeverWhilePaused)
{
    cVQMAutomataManager::sfSimSpeedModifier = 0.0f;
    auto paused = NewTrain();
    paused->SetAutomataFlag(cVQMAutomaton::kFlagStopped, true);
    paused->CountStall(20000.0f);
    EXPECT_FLOAT_EQ(paused->GetStallSeconds(), 0.0f);

    cVQMAutomataManager::sfSimSpeedModifier = 1.0f;
    cVQMAutomaton::sRandom.Seed(1234);
    int removed = 0;
    constexpr int kTrains = 400;
    for (int index = 0; index < kTrains; ++index)
    {
        auto train = NewTrain();
        train->SetAutomataFlag(cVQMAutomaton::kFlagStopped, true);
        // 9999 ms and then 1 ms reach the ten-second limit exactly, so the roll for removal falls
        // on the second call.
        train->CountStall(9999.0f);
        ASSERT_FALSE(train->GetMarkedForRemove()) << "not yet ten seconds";
        train->CountStall(1.0f);
        removed += train->GetMarkedForRemove();
        train->SetAutomataFlag(cVQMAutomaton::kFlagStopped, false);
        train->CountStall(16.0f);
        EXPECT_FLOAT_EQ(train->GetStallSeconds(), 0.0f) << "moving again resets the count";
    }
    // Of 400 trains about 200 should go. The bounds of 160 and 240 are four standard deviations
    // away, and the fixed seed makes the outcome repeatable.
    EXPECT_GT(removed, kTrains * 2 / 5);
    EXPECT_LT(removed, kTrains * 3 / 5);
}

TEST_F(TrainTest, AHitOnAnyCarCrashesTheWholeTrainOnce)
{
    auto train = TrainOfCars(3);
    train->HoldSpeed(0.02f);
    train->GetCars()[1]->HandleCollision(nullptr, cQ3DVector3{});

    const tAutomataState* engineState = train->GetState();
    ASSERT_NE(engineState, nullptr);
    EXPECT_EQ(engineState->type, cVQMTrain::kStateCollide);
    EXPECT_FLOAT_EQ(engineState->timeout, cVQMTrain::kCrashMs);
    EXPECT_TRUE(engineState->final);
    for (const auto& car : train->GetCars())
    {
        const tAutomataState* state = car->GetState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->type, cVQMTrain::kStateCollide);
        EXPECT_FLOAT_EQ(state->timeout, cVQMTrain::kCrashMs);
        EXPECT_TRUE(state->final);
    }
    EXPECT_FLOAT_EQ(train->GetCurrentSpeed(), 0.0f);

    // The timeout is changed by hand so that a restarted crash would show, as it would set
    // kCrashMs again.
    train->GetState()->timeout = 5000.0f;
    train->HandleCollision(nullptr, cQ3DVector3{});
    EXPECT_FLOAT_EQ(train->GetState()->timeout, 5000.0f) << "a second hit changes nothing";
    EXPECT_FALSE(train->ShouldCollide(train->GetCars()[0].operator->()));
}

TEST_F(TrainTest, AscentsSlowTheTrainByTheGradeTuning)
{
    // A reference to the shared parameters, so the writes below outlast this test unless the copy
    // is put back. The checks are EXPECT, which carry on after a failure, so the restore at the
    // end is still reached.
    cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    const cVQMAutomataTuningParams saved = tuning;
    cVQMAutomataManager::sfSimSpeedModifier = 1.0f;
    struct Case
    {
        const char* what;
        float gradeAngle;
        float maxSlowdown;
        float climb;
        float expected;
    };
    const Case cases[] = {
        {"no grade angle: no factor", 0.0f, 0.3f, 0.1f, 1.0f},
        {"no slowdown: no factor", 0.5f, 0.0f, 0.1f, 1.0f},
        {"level", 0.5f, 0.3f, 0.0f, 1.0f},
        {"descent", 0.5f, 0.3f, -0.2f, 1.0f},
        {"gentle ascent", 0.5f, 0.3f, 0.1f, 1.0f - 0.1f * 0.3f / 0.5f},
        {"steep ascent: at most the slowdown", 0.5f, 0.3f, 1.0f, 0.7f},
    };
    auto train = NewTrain();
    train->StandOn(&mRoad, kTrainTestKey, nullptr, {0, 0, 0});
    for (const Case& c : cases)
    {
        tuning.mfSlopeAngle = c.gradeAngle;
        tuning.mfSlopeFactor = c.maxSlowdown;
        // The climb is an angle in radians and y points up. A climb of 0.1 with a grade angle of
        // 0.5 and a slowdown of 0.3 gives 1 - 0.1 * 0.3 / 0.5 = 0.94; a climb of 1.0 exceeds the
        // grade angle and is held at 1 - 0.3 = 0.7.
        train->Face({std::cos(c.climb), std::sin(c.climb), 0.0f});
        EXPECT_NEAR(train->GetSpeedModifier(), c.expected, 1e-5f) << c.what;
    }
    tuning = saved;
}

TEST_F(TrainTest, AHundredAndTwentyEightCarTrainStillKeepsItsPathHistory)
{
    Lay(*mBehindPaths, kTrainTestKey, {{0, 0, 8}, {16, 0, 8}});
    Lay(*mPaths, kTrainTestKey, {{16, 0, 8}, {32, 0, 8}});
    auto train = NewTrain();
    train->SetDesiredNumCars(128);
    // Two entries for each desired car, 2 * 128 = 256, although no car is coupled yet. Eight bits
    // hold at most 255, and a limit wrapped to 0 would leave no history.
    EXPECT_EQ(train->PathHistoryLimit(), 256);
    train->StandOn(&mBehind, kTrainTestKey, mBehindPaths->GetPath(kTrainTestKey, nullptr), {0, 0, 8});
    train->SetPath(&mRoad, kTrainTestKey, nullptr, true);
    train->SetPath(&mBehind, kTrainTestKey, nullptr, true);
    EXPECT_EQ(train->GetPathHistory().size(), 2u);
}

// The vehicle manager's spawned trains take the car count it chose.
class cCountingVehicleManager : public cVQMVehicleManager
{
public:
    using cVQMVehicleManager::SetDesiredCarCount;
};

TEST_F(TrainTest, TheVehicleManagerSetsASpawnedTrainsCarCount)
{
    cJXAutoRefCount<cCountingVehicleManager> vehicles(new cCountingVehicleManager);
    auto train = NewTrain();
    vehicles->SetDesiredCarCount(train.operator->(), 6);
    EXPECT_EQ(train->GetDesiredNumCars(), 6);
    cJXAutoRefCount<cTestVehicle> vehicle(new cTestVehicle);
    // A vehicle that is no train has no car count to set, so the call just has to return; nothing
    // is checked afterwards.
    vehicles->SetDesiredCarCount(vehicle.operator->(), 6);
}

namespace
{
// An underground piece that is the ramp to the surface or any other tube.
class cTubeTestPiece : public cUncounted<cNullVQMNetworkOccupant>, public cUncounted<cIVQMUndergroundOccupant>
{
public:
    explicit cTubeTestPiece(cIVQMUndergroundOccupant::eZipperType zipper) : mZipper(zipper) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Answers just for the underground interface. The cast matters because the two bases are
        // separate subobjects, and a void pointer carries no type by which the caller could adjust
        // the address.
        if (iid != cIVQMUndergroundOccupant::kIID)
            return false;
        *out = static_cast<cIVQMUndergroundOccupant*>(this);
        return true;
    }
    eZipperType GetZipperPieceType(bool& reversed) override { return reversed = false, mZipper; }

private:
    eZipperType mZipper;
};
} // namespace

TEST_F(TrainTest, ASubwayCarFadesOutInTheTubeAndShowsOnTheRamp)
{
    // The pieces outlive the cars, which hold the last one they were on
    // until the fixture's manager lets them go.
    static cTubeTestPiece tube(cIVQMUndergroundOccupant::kZipperEnd);
    static cTubeTestPiece ramp(cIVQMUndergroundOccupant::kZipperMiddle);
    static cTrafficTestPiece surface;
    cJXAutoRefCount<cTestTrainCar> car(new cTestTrainCar(&mTrains));
    car->SetGroup(cVQMTrainCar::kSubwayCarGroup);
    car->Init();

    car->SetPath(&tube, 0, nullptr, true);
    car->UpdateOpacity(300.0f);
    EXPECT_GT(car->GetOpacity(), 0.0f);
    EXPECT_LT(car->GetOpacity(), 1.0f);
    // 300 + 301 = 601 ms is just over the 0.6 s fade, so rounding can't leave a trace of opacity.
    car->UpdateOpacity(301.0f);
    EXPECT_EQ(car->GetOpacity(), 0.0f) << "gone within 0.6 s";
    car->SetPath(&surface, 0, nullptr, true);
    car->UpdateOpacity(1000.0f);
    EXPECT_EQ(car->GetOpacity(), 0.0f) << "a piece above the ground changes nothing";
    car->SetPath(&ramp, 0, nullptr, true);
    car->UpdateOpacity(100.0f);
    EXPECT_EQ(car->GetOpacity(), 1.0f) << "shown within 0.1 s";

    cJXAutoRefCount<cTestTrainCar> railCar(new cTestTrainCar(&mTrains));
    railCar->SetGroup(0x4201);
    railCar->Init();
    railCar->SetPath(&tube, 0, nullptr, true);
    railCar->UpdateOpacity(1000.0f);
    EXPECT_EQ(railCar->GetOpacity(), 1.0f) << "only subway cars fade";
}
