/*
 * Exercises a single aircraft without a manager: its identity, the limits of its airspace, the
 * ground height it sees, its random placement and flight under player control. The fixture
 * installs the fake city through mWorld and lends the aircraft a generator through the manager's
 * static pointer. Tests that push states call Init first and Shutdown at the end, and they reach
 * the player drive's values through Drive while that state is on the stack.
 */
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Aircraft/AircraftWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// An aircraft in the aircraft world, drawing from a generator of its own
// seed as it would from the aircraft manager's.
class AircraftTest : public ::testing::Test
{
protected:
    // The pointer is static and shared by all aircraft, so it is set for the life of the fixture
    // and cleared before mRandom is destroyed.
    AircraftTest() { cVQMAircraftManager::mpRandom = &mRandom; }
    ~AircraftTest() override { cVQMAircraftManager::mpRandom = nullptr; }

    void Place(const cQ3DVector3& at) { mAircraft->SetPosition(&at.x); }
    // Looks through the whole stack and not just at the top. The tests use the result unchecked,
    // so player drive has to be pushed first.
    tAutomataStatePlayerDrive* Drive()
    {
        return tAutomataState::As<tAutomataStatePlayerDrive>(
            mAircraft->FindState(tAutomataState::kTypePlayerDrive), tAutomataState::kTypePlayerDrive);
    }

    cAircraftWorld mWorld;
    cJXRandomSuper mRandom{7};
    cJXAutoRefCount<cVQMAircraft> mAircraft{new cVQMAircraft(nullptr, {})};
};
} // namespace

TEST_F(AircraftTest, IsAnAircraftOccupantThatIgnoresPaths)
{
    EXPECT_EQ(mAircraft->GetType(), cIVQMOccupant::kTypeAircraft);
    EXPECT_TRUE(mAircraft->IsFlagSet(cVQMAircraft::kAircraftOccupantFlag));
    mAircraft->Init();
    EXPECT_TRUE(mAircraft->CheckAutomataFlag(cVQMAutomaton::kFlagIgnorePaths));
    void* self = nullptr;
    ASSERT_TRUE(mAircraft->QueryInterface(cVQMAircraft::kCLSID, &self));
    EXPECT_EQ(self, mAircraft.operator->());
    // Gives back the reference that the successful QueryInterface took.
    mAircraft->Release();
    mAircraft->Shutdown();
}

TEST_F(AircraftTest, ClipToWorldKeepsPointsInTheBoxAroundTheCity)
{
    // In x and z the box reaches 1000 m beyond the 2048 m city, from -1000 to 3048, and in height
    // it runs from 0 to 1300. The last point lies one metre inside three of the faces and must
    // come back unchanged.
    const struct
    {
        cQ3DVector3 point;
        cQ3DVector3 clipped;
    } cases[] = {{{-5000.0f, -10.0f, 99999.0f}, {-1000.0f, 0.0f, 3048.0f}},
                 {{5000.0f, 99999.0f, -2000.0f}, {3048.0f, 1300.0f, -1000.0f}},
                 {{-999.0f, 1299.0f, 3047.0f}, {-999.0f, 1299.0f, 3047.0f}}};
    for (const auto& c : cases)
    {
        cQ3DVector3 point = c.point;
        mAircraft->ClipToWorld(point);
        EXPECT_EQ(point, c.clipped);
    }
}

TEST_F(AircraftTest, TheGroundSeenIsALevelledLotTheTerrainOrWaterOrTheSea)
{
    cAircraftLot& levelled = mWorld.mLots.AddLot(0.0f, 0.0f, 100.0f, 100.0f);
    levelled.mFlags = cVQMAircraft::kLevelledLotFlag;
    levelled.mfAltitude = 80.0f;
    cAircraftLot& other = mWorld.mLots.AddLot(100.0f, 0.0f, 200.0f, 100.0f);
    // A flag other than the levelled one, so the lot's 80 m is ignored and the terrain's 50 m is
    // seen.
    other.mFlags = 0x1;
    other.mfAltitude = 80.0f;
    // Inside the city the higher of ground and water counts: water at 70 covers the 50 m ground,
    // water at 10 does not. Beyond the edge the sea's 25 m holds even with water at 70, and z =
    // 2048 is already outside.
    const struct
    {
        cQ3DVector3 point;
        float water;
        float ground;
    } cases[] = {{{50.0f, 0.0f, 50.0f}, 0.0f, 80.0f},    {{150.0f, 0.0f, 50.0f}, 0.0f, 50.0f},
                 {{500.0f, 0.0f, 500.0f}, 70.0f, 70.0f}, {{500.0f, 0.0f, 500.0f}, 10.0f, 50.0f},
                 {{-1.0f, 0.0f, 500.0f}, 70.0f, 25.0f},  {{500.0f, 0.0f, 2048.0f}, 0.0f, 25.0f}};
    for (const auto& c : cases)
    {
        mWorld.mTerrain.mfWater = c.water;
        EXPECT_FLOAT_EQ(mAircraft->GetAltitude(c.point), c.ground) << c.point.x << " " << c.point.z;
    }
}

TEST_F(AircraftTest, PlaceSelfPutsASelfControllingAircraftHighOverARandomPointOfTheCity)
{
    // Without self control the call fails and leaves the position unset.
    EXPECT_FALSE(mAircraft->PlaceSelf());
    EXPECT_EQ(PositionOf(mAircraft), cVQMAutomaton::kUninit3DVector);
    mAircraft->SetSelfControlling(true);
    // The point is random, so one draw would prove little about the bounds.
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE(mAircraft->PlaceSelf());
        const cQ3DVector3 at = PositionOf(mAircraft);
        EXPECT_TRUE(at.x >= 0.0f && at.x < 2048.0f && at.z >= 0.0f && at.z < 2048.0f) << at.x << " " << at.z;
        EXPECT_FLOAT_EQ(at.y, mWorld.mTerrain.mfGround + cVQMAircraft::kPlacementHeight);
    }
}

TEST_F(AircraftTest, PlayerDriveGivesShellsAndFiringDelayWhileItIsOnTheStack)
{
    mAircraft->Init();
    ASSERT_TRUE(mAircraft->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr));
    EXPECT_TRUE(mAircraft->IsInPlayerDrive());
    EXPECT_EQ(Drive()->shellCount, 15);
    EXPECT_FLOAT_EQ(Drive()->firingDelay, 2000.0f);
    Drive()->shellCount = 3;
    // Any other state will do here; it hides player drive from the top without removing it.
    ASSERT_TRUE(mAircraft->PushState(7, nullptr, -1.0f, false, 0, 0, nullptr));
    EXPECT_TRUE(mAircraft->IsInPlayerDrive()) << "still beneath the top state";
    EXPECT_EQ(Drive()->shellCount, 15) << "entering a state while driving rearms";
    // The first pop takes off state 7, the second player drive itself.
    mAircraft->PopState();
    mAircraft->PopState();
    EXPECT_FALSE(mAircraft->IsInPlayerDrive());
    mAircraft->Shutdown();
}

TEST_F(AircraftTest, APlayerDrivenAircraftTurnsByItsSteeringAndFliesOn)
{
    const cQ3DVector3 start{500.0f, 300.0f, 500.0f};
    Place(start);
    const cQ3DVector3 north{0.0f, 0.0f, 1.0f};
    mAircraft->SetOrientation(&north.x);
    mAircraft->Init();
    ASSERT_TRUE(mAircraft->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr));
    mAircraft->SetSpeed(0.05f, 0.0f);
    // A quarter turn from facing +z points the aircraft along +x. At speed 0.05 a tick of 100 then
    // covers 0.05 x 100 = 5 m in x and none in z.
    Drive()->steeringAngle = float(M_PI / 2);
    ASSERT_TRUE(mAircraft->DoPlayerDriveTick(100.0f));
    const cQ3DVector3 at = PositionOf(mAircraft);
    EXPECT_NEAR(at.x, start.x + 5.0f, 1e-3f);
    EXPECT_NEAR(at.z, start.z, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, start.y);
    EXPECT_NEAR(mAircraft->GetActualSpeed(), 0.05f, 1e-6f);
    // A tick of no time moves nothing and reads as standing still.
    ASSERT_TRUE(mAircraft->DoPlayerDriveTick(0.0f));
    // Speed as distance over time would be 0 / 0 here, so the result must be a plain zero and not
    // NaN.
    EXPECT_EQ(mAircraft->GetActualSpeed(), 0.0f);
    mAircraft->Shutdown();
}
