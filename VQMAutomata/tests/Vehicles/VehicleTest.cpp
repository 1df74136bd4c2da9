/*
 * Checks how a vehicle drives: its speed choice, its safe distance, its movement along a path and
 * its passage through tunnels. Tests stand it on a path, set a speed and tick it; the front point
 * moves along the path as far as speed and safe distance allow, and the body is set half a radius
 * behind it. Speeds are metres per millisecond, so a speed times the tick length gives metres.
 * Tuning values are static and outlast a vehicle, so tests set those they rely on first. Paths,
 * pieces and leaders are handed over by pointer, and several tests take them back before their
 * locals end.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kVehicleAcrossX = 0x01000002;

void ExpectNearVehicle(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

class VehicleTest : public VehicleFixture
{
protected:
    // A vehicle of radius r standing with its front at the origin of a
    // straight path along +x.
    cJXAutoRefCount<cTestVehicle> AtPathStart(float radius)
    {
        auto vehicle = NewVehicle(radius);
        vehicle->StandOn(&mRoad, kVehicleAcrossX, &mStraight);
        vehicle->SetPathPos({0, 0, 0});
        // The path position is the vehicle's front and lies half a radius ahead of its own
        // position: with radius 4 the vehicle stands at x = -2 while its front is at 0.
        vehicle->Place({-radius / 2.0f, 0, 0});
        vehicle->Face({1, 0, 0});
        return vehicle;
    }
    // A leader of radius 2 whose back is at the point, facing +x.
    cJXAutoRefCount<cTestVehicle> LeaderWithBackAt(const cQ3DVector3& back)
    {
        auto leader = NewVehicle(2.0f);
        // The back is taken as a whole radius behind the position, so this offset of 2 must change
        // together with the radius passed above.
        leader->Place(back + cQ3DVector3{2, 0, 0});
        leader->Face({1, 0, 0});
        return leader;
    }

    const cIVQMPathInfo::Points mStraight{{0, 0, 0}, {100, 0, 0}};
};

TEST_F(VehicleTest, NewVehicleIsAVehicleDrivingAWholeKphInTheTuningRange)
{
    // Both limits must be set before a vehicle is made, because the loop reads the speed straight
    // after creation. They are inclusive: 40 and 45 are valid results.
    cVQMAutomataManager::sTuningParams.mVehicleSpeedLow = 40;
    cVQMAutomataManager::sTuningParams.mVehicleSpeedHigh = 45;
    for (int made = 0; made < 40; ++made)
    {
        auto vehicle = NewVehicle();
        // Metres per millisecond times 3600 gives km/h. The product may miss the whole number by a
        // rounding error, so it is compared with a tolerance and rounded before the range checks.
        const float kph = vehicle->GetDefaultSpeed() * 3600.0f;
        EXPECT_NEAR(kph, std::round(kph), 1e-3f);
        EXPECT_GE(std::lround(kph), 40);
        EXPECT_LE(std::lround(kph), 45);
        EXPECT_FLOAT_EQ(vehicle->GetCurrentSpeed(), vehicle->GetDefaultSpeed());
    }
    auto vehicle = NewVehicle();
    EXPECT_EQ(vehicle->GetType(), 0xC7CC75F1u);
    EXPECT_EQ(vehicle->GetHBCLSID(), 0x896E714Au);
    void* found = nullptr;
    ASSERT_TRUE(vehicle->QueryInterface(cVQMVehicle::kCLSID, &found));
    // The query must give the address of the cVQMVehicle part, since a caller casts the void
    // pointer straight back to that type. A successful query adds a reference, which the Release
    // below gives back.
    EXPECT_EQ(found, static_cast<cVQMVehicle*>(vehicle.operator->()));
    vehicle->Release();
    EXPECT_TRUE(cTestVehicle::IsUnset(vehicle->GetPathPos()));
    EXPECT_NE(std::string(vehicle->GetDebugExtraText().ToChar()).find(" model:0x"), std::string::npos);
}

TEST_F(VehicleTest, SafeDistanceIsHeldByTheStopLightAndTheLeader)
{
    struct Case
    {
        const char* what;
        bool path;
        bool stopLight;
        cQ3DVector3 pathPosition;
        bool leader;
        float expected;
    };
    const float radius = 4.0f;
    // With nothing to hold it the distance is 16, and a stop light without a path changes nothing.
    // On the 100 m path a front at 95 leaves 5 m, but the 0.5 m left at 99.5 counts as zero
    // because it is under 1 m. For the leader the result is 10 - 1 - 4 / 2 = 7.
    const Case cases[] = {
        {"nothing ahead", true, false, {0, 0, 0}, false, 16.0f},
        {"stop light without a path", false, true, {0, 0, 0}, false, 16.0f},
        {"stop light 5 m before the end", true, true, {95, 0, 0}, false, 5.0f},
        {"stop light closer than 1 m", true, true, {99.5f, 0, 0}, false, 0.0f},
        {"leader's back 10 m ahead", true, false, {0, 0, 0}, true, 10.0f - 1.0f - radius / 2.0f},
    };
    for (const Case& c : cases)
    {
        auto vehicle = AtPathStart(radius);
        if (!c.path)
            vehicle->Follow(nullptr);
        vehicle->SetPathPos(c.pathPosition);
        vehicle->SetAutomataFlag(cVQMAutomaton::kFlagStopLight, c.stopLight);
        vehicle->SetAutomataFlag(cVQMAutomaton::kFlagCollide, true);
        auto leader = LeaderWithBackAt({10, 0, 0});
        if (c.leader)
            vehicle->SetLeader(leader);
        EXPECT_NEAR(vehicle->GetSafeDistance(), c.expected, 1e-4f) << c.what;
        // Locals end in reverse order, so the leader's handle goes before the vehicle's; the link
        // is cut while both are still held.
        vehicle->SetLeader(nullptr);
    }
}

TEST_F(VehicleTest, PathTickStopsShortOfTheLeader)
{
    auto vehicle = AtPathStart(4.0f);
    vehicle->SetAutomataFlag(cVQMAutomaton::kFlagCollide, true);
    auto leader = LeaderWithBackAt({10, 0, 0});
    vehicle->SetLeader(leader);
    // One metre per millisecond would carry the front 100 m in this tick. The safe distance cuts
    // that to 7, so the front stops at 7, the body at 7 - 2 = 5, and the actual speed is 7 / 100
    // rather than the held one.
    vehicle->HoldSpeed(1.0f);
    ASSERT_TRUE(vehicle->DoPathTick(100.0f));
    ExpectNearVehicle(vehicle->GetPathPos(), {7, 0, 0});
    ExpectNearVehicle(vehicle->Position(), {5, 0, 0});
    EXPECT_NEAR(vehicle->GetActualSpeed(), 7.0f / 100.0f, 1e-5f);
    vehicle->SetLeader(nullptr);
}

TEST_F(VehicleTest, AVehicleRunIntoTheOneAheadIsRemoved)
{
    auto vehicle = AtPathStart(4.0f);
    vehicle->SetAutomataFlag(cVQMAutomaton::kFlagCollide, true);
    auto leader = NewVehicle(2.0f);
    // The positions are only 2 m apart, at x = -2 and x = 0, while the radii are 4 and 2, so the
    // two overlap. The tick then returns false as well as marking the vehicle for removal.
    leader->Place({0, 0, 0});
    leader->Face({1, 0, 0});
    vehicle->SetLeader(leader);
    EXPECT_FALSE(vehicle->DoPathTick(100.0f));
    EXPECT_TRUE(vehicle->GetMarkedForRemove());
    vehicle->SetLeader(nullptr);
}

TEST_F(VehicleTest, PathTickPutsTheFrontOnThePathAndBlendsTheHeading)
{
    const cIVQMPathInfo::Points corner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    auto vehicle = NewVehicle(4.0f);
    vehicle->StandOn(&mRoad, kVehicleAcrossX, &corner);
    // Without a path position yet, the vehicle's place starts it.
    vehicle->Place({0, 0, 0});
    // The first tick moves 0.01 * 100 = 1 m, which puts the front at 1 and the body at 1 - 2 = -1.
    vehicle->HoldSpeed(0.01f);
    ASSERT_TRUE(vehicle->DoPathTick(100.0f));
    ExpectNearVehicle(vehicle->GetPathPos(), {1, 0, 0});
    ExpectNearVehicle(vehicle->Heading(), {1, 0, 0});
    ExpectNearVehicle(vehicle->Position(), {-1, 0, 0});

    // This tick moves 10 m: 9 to the corner and 1 along the second segment, so the front is at
    // {10, 0, 1} and the index moves on to 1.
    ASSERT_TRUE(vehicle->DoPathTick(1000.0f));
    // One third of the old heading {1, 0, 0} plus two thirds of the new direction {0, 0, 1}. The
    // sum is used without being brought back to unit length, so the body sits at {10 - 2/3, 0, 1 -
    // 4/3}, about {9.333, 0, -0.333}.
    const cQ3DVector3 blended{1.0f / 3.0f, 0.0f, 2.0f / 3.0f};
    EXPECT_EQ(vehicle->PathIndex(), 1);
    ExpectNearVehicle(vehicle->GetPathPos(), {10, 0, 1});
    ExpectNearVehicle(vehicle->GetPrevOrient(), blended);
    ExpectNearVehicle(vehicle->Position(), cQ3DVector3{10, 0, 1} - blended * 2.0f);
    EXPECT_FALSE(vehicle->CheckAutomataFlag(cVQMAutomaton::kFlagStopped));
}

TEST_F(VehicleTest, PathEndMarksTheDestinationReached)
{
    const cIVQMPathInfo::Points shortPath{{0, 0, 0}, {1, 0, 0}};
    auto vehicle = NewVehicle(4.0f);
    vehicle->StandOn(&mRoad, kVehicleAcrossX, &shortPath);
    // The tick could cover 0.05 * 100 = 5 m of a path that is 1 m long. Reaching the end is not a
    // failure: the tick still returns true, and the flag carries the news.
    vehicle->HoldSpeed(0.05f);
    EXPECT_TRUE(vehicle->DoPathTick(100.0f));
    EXPECT_TRUE(vehicle->CheckAutomataFlag(cVQMAutomaton::kFlagReachedDestination));
}

// The vehicle speed factor is 0.7 by default; the list of speed factors by
// network type is empty unless a case gives one.
TEST_F(VehicleTest, SpeedModifierScalesByNetworkAndCurve)
{
    struct Case
    {
        const char* what;
        uint32 networkFlag;
        uint8 entry;
        uint8 exit;
        size_t points;
        std::vector<float> speedFactors;
        float expected;
    };
    // Equal entry and exit edges make a U-turn, 0.7 * 0.6 = 0.42. Four points slow the vehicle
    // from edge 0 to 3 but not from 0 to 1. The flag's bit number picks the speed factor: bit 0
    // takes the first, and bit 3 finds none in a list of one and stays at 1. Bit 12 takes the
    // third, 0.25, with no U-turn factor on top although its edges are equal.
    const Case cases[] = {
        {"straight two-point path", 0x1, 0, 2, 2, {}, 1.0f},
        {"U-turn", 0x1, 1, 1, 2, {}, 0.7f * 0.6f},
        {"bend of four points", 0x1, 0, 3, 4, {}, 0.7f},
        {"turn to the next edge", 0x1, 0, 1, 4, {}, 1.0f},
        {"road factor", 0x1, 0, 2, 2, {0.5f}, 0.5f},
        {"street without an entry", 1u << 3, 0, 2, 2, {0.5f}, 1.0f},
        {"ground highway takes the highway factor", 1u << 12, 1, 1, 4, {0.9f, 0.8f, 0.25f}, 0.25f},
    };
    for (const Case& c : cases)
    {
        cVQMAutomataManager::sTuningParams.mSpeedFactors = c.speedFactors;
        cTrafficTestPiece piece(c.networkFlag);
        cIVQMPathInfo::Points points;
        for (size_t index = 0; index < c.points; ++index)
            points.push_back({float(index), 0, 0});
        auto vehicle = NewVehicle();
        vehicle->Face({1, 0, 0});
        vehicle->StandOn(&piece, VQMPathKey::Make(0, 1, 0, c.entry, c.exit), &points);
        EXPECT_NEAR(vehicle->GetSpeedModifier(), c.expected, 1e-5f) << c.what;
        // The vehicle was given the addresses of this pass's piece and points, so it lets go of
        // them before they end.
        vehicle->StandOn(nullptr, 0, nullptr);
    }
}

TEST_F(VehicleTest, SpeedModifierSlowsUphillOnly)
{
    // Sine and cosine of the same angle give a unit heading that climbs at 0.2 radians.
    const float climb = std::sin(0.2f);
    const float flat = std::cos(0.2f);
    struct Case
    {
        const char* what;
        float headingY;
        float slopeAngle;
        bool specialRoute;
        float expected;
    };
    // The loss is the climb's share of the slope angle times 0.3: 0.2 / 0.7853982 * 0.3 is about
    // 0.076, which leaves 0.924. A slope angle of zero cannot be divided by, so it must mean no
    // slowing.
    const Case cases[] = {
        {"uphill", climb, 0.7853982f, false, 1.0f - 0.2f * 0.3f / 0.7853982f},
        {"downhill", -climb, 0.7853982f, false, 1.0f},
        {"uphill on a special route", climb, 0.7853982f, true, 1.0f},
        {"uphill with no slope angle", climb, 0.0f, false, 1.0f},
    };
    for (const Case& c : cases)
    {
        cVQMAutomataManager::sTuningParams.mfSlopeAngle = c.slopeAngle;
        // The path itself is level, so the climb can come only from the vehicle's heading.
        const cIVQMPathInfo::Points points{{0, 0, 0}, {1, 0, 0}};
        auto vehicle = NewVehicle();
        vehicle->Face({flat, c.headingY, 0});
        vehicle->SetAutomataFlag(cVQMAutomaton::kFlagSpecialRoute, c.specialRoute);
        vehicle->StandOn(&mRoad, kVehicleAcrossX, &points);
        EXPECT_NEAR(vehicle->GetSpeedModifier(), c.expected, 1e-5f) << c.what;
        vehicle->StandOn(nullptr, 0, nullptr);
    }
}

TEST_F(VehicleTest, TunnelsFadeTheVehicleOutAndBackIn)
{
    cTrafficTestPiece tunnel(cVQMTrafficAutomaton::kTunnelNetworkFlag);
    tunnel.mpPiecePaths = mPaths.operator->();
    Lay(*mPaths, kVehicleAcrossX, {{0, 0, 40}, {16, 0, 40}});
    auto vehicle = NewVehicle(4.0f);
    // Setting the first path puts the front on its first point and the body 2 m behind, facing
    // along the segment. The later calls use the same key, so only the piece's network tells the
    // tunnel from the road.
    vehicle->SetPath(&mRoad, kVehicleAcrossX, nullptr, false);
    ExpectNearVehicle(vehicle->GetPathPos(), {0, 0, 40});
    ExpectNearVehicle(vehicle->Position(), {-2, 0, 40});
    ExpectNearVehicle(vehicle->Heading(), {1, 0, 0});

    vehicle->SetPath(&tunnel, kVehicleAcrossX, nullptr, true);
    EXPECT_FLOAT_EQ(vehicle->Opacity().target, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->Opacity().duration, 0.8f);
    vehicle->SetPath(&mRoad, kVehicleAcrossX, nullptr, true);
    EXPECT_FLOAT_EQ(vehicle->Opacity().target, 1.0f);
    // Fading back in takes 0.1 against 0.8 for fading out, so the two durations are checked apart.
    EXPECT_FLOAT_EQ(vehicle->Opacity().duration, 0.1f);
    vehicle->SetPath(nullptr, 0, nullptr, true);
}

TEST_F(VehicleTest, TheTunnelSoundPlaysOnlyForTheDrivenVehicle)
{
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    ASSERT_TRUE(framework.Start(audio));
    cTrafficTestPiece tunnel(cVQMTrafficAutomaton::kTunnelNetworkFlag);
    tunnel.mpPiecePaths = mPaths.operator->();
    Lay(*mPaths, kVehicleAcrossX, {{0, 0, 40}, {16, 0, 40}});
    for (const bool driven : {false, true})
    {
        audio->mCalls.clear();
        auto vehicle = NewVehicle(4.0f);
        vehicle->SetPath(&mRoad, kVehicleAcrossX, nullptr, false);
        // The state is pushed after the first road path and before the tunnel, so the vehicle is
        // already driven when it enters. Without the state the same route must record no call at
        // all.
        if (driven)
        {
            ASSERT_TRUE(vehicle->PushState(cVQMTrafficAutomaton::kStatePlayerDrive, nullptr, 0.0f, false, 0,
                                           0, nullptr));
        }
        vehicle->SetPath(&tunnel, kVehicleAcrossX, nullptr, true);
        vehicle->SetPath(&mRoad, kVehicleAcrossX, nullptr, true);
        const std::vector<std::string> expected =
            driven ? std::vector<std::string>{"start 14", "end 14"} : std::vector<std::string>{};
        EXPECT_EQ(audio->mCalls, expected) << driven;
        vehicle->SetPath(nullptr, 0, nullptr, true);
        vehicle->ClearStateStack();
    }
}

TEST_F(VehicleTest, ATripStartsAsFarAlongAsThePathParameterAllows)
{
    Lay(*mPaths, kVehicleAcrossX, {{0, 0, 40}, {10, 0, 40}, {10, 0, 50}});
    struct Case
    {
        const char* what;
        float parameter;
        cQ3DVector3 front;
    };
    // The path is 20 m long with a corner at 10 m. A parameter of 40 is cut to the free distance
    // of 16: 10 m to the corner and 6 m beyond it, which gives z = 46.
    const Case cases[] = {
        {"no parameter: on the first point", 0.0f, {0, 0, 40}},
        {"3 m along the first segment", 3.0f, {3, 0, 40}},
        {"held to the safe distance", 40.0f, {10, 0, 46}},
    };
    for (const Case& c : cases)
    {
        auto vehicle = NewVehicle(4.0f);
        vehicle->Place({0, 0, 40});
        // The parameter has to be set before the trip starts, since StartTrip places the front
        // from it.
        vehicle->SetPathParameter(c.parameter);
        ASSERT_TRUE(vehicle->StartTrip(&mRoad, kVehicleAcrossX, false)) << c.what;
        ExpectNearVehicle(vehicle->GetPathPos(), c.front);
        vehicle->SetPath(nullptr, 0, nullptr, true);
    }
}
