/*
 * Tests a vehicle that tows trailers: making them one by one at a spawn point, hanging them on a
 * road path, moving them off the road, and saving the rig. cTestRig exposes the fields the towing
 * code reads, and cTrailerMakingManager supplies plain test vehicles and notes the groups
 * requested. The movement tests place rig and trailers by hand, run one tick and compare positions
 * along the x axis. The record tests write a rig, alter single words or bytes, and check that a
 * bad record is refused without touching the reader.
 */
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMTrailerVehicle.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Makes test vehicles for trailers and notes the groups asked for.
class cTrailerMakingManager : public cTestTrafficAutomataManager
{
public:
    // Position, key and the other arguments are ignored, so a new trailer has no place until a
    // test sets one. The radius of 3 decides how far it must move before the next can appear.
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3&, uint32, const cHBPersistResourceKey&,
                                    cIHBMessageTarget2*, uint8, const cQ3DVector3*) override
    {
        mGroups.push_back(group);
        mMade.emplace_back(new cTestVehicle);
        mMade.back()->SetRadius(3.0f);
        return mMade.back();
    }

    std::vector<uint32> mGroups;
    // Holds a reference to each vehicle made, so the pointers handed out stay good for the whole
    // test.
    std::vector<cJXAutoRefCount<cTestVehicle>> mMade;
};

class cTestRig : public cVQMTrailerVehicle
{
public:
    explicit cTestRig(cVQMTrafficAutomataManager* manager) : cVQMTrailerVehicle(manager, {}), mpMaker(manager)
    {
    }
    // Returns the manager given by the test, so that requests for trailers reach the recording
    // one.
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override { return mpMaker; }
    void Place(const cQ3DVector3& point, const cQ3DVector3& heading)
    {
        mPosition = point;
        mOrientation = heading;
    }
    void SetRadius(float radius) { mfRadius = radius; }
    void SetSpawnPoint(const cQ3DVector3& point) { mSpawnPoint = point; }
    // The points are kept by pointer and not copied, so the caller must keep them alive while the
    // rig follows them. Index 0 puts the rig on the first segment.
    void Follow(cIVQMNetworkOccupant* piece, const Points* points, const cQ3DVector3& pathPosition)
    {
        mpNetworkOccupant = piece;
        mpPathPoints = points;
        mPathPosIndex = 0;
        mPathPosition = pathPosition;
    }
    // Adds the trailer directly, without the check for a clear spawn point and without setting a
    // leader.
    void Tow(cVQMVehicle* trailer) { mTrailers.emplace_back(trailer); }
    // The player at the wheel with the throttle as given.
    void DriveWithThrottle(float throttle)
    {
        // The type has to be set by hand, since the state is pushed onto the stack without going
        // through PushState. The sign of the throttle tells reversing from driving forward.
        auto* drive = new tAutomataStatePlayerDrive;
        drive->type = kStatePlayerDrive;
        drive->throttle = throttle;
        mStateStack.push_back(drive);
    }
    void ReleaseTrailers() { mTrailers.clear(); }

protected:
    ~cTestRig() override = default;
    cVQMTrafficAutomataManager* mpMaker;
};

constexpr float kRoad = cTrafficTestMap::kRoadHeight;
constexpr uint32 kFirstTrailerGroup = 0x1401;
constexpr uint32 kSecondTrailerGroup = 0x1402;
// Path type 1 from edge 0 to edge 2.
constexpr uint32 kRigAcrossX = 0x01000002;
} // namespace

class TrailerVehicleTest : public VehicleFixture
{
protected:
    void TearDown() override
    {
        // The rig lets go of its trailers before it is released itself.
        if (mRig)
            mRig->ReleaseTrailers();
        mRig = nullptr;
        VehicleFixture::TearDown();
    }
    cTestRig& NewRig()
    {
        mRig = new cTestRig(&mMaker);
        mRig->SetRadius(4.0f);
        // With a radius of 4 and a heading of +x, the rig's hitch lies at x = 60 - 4 = 56, the
        // figure the movement tests build on.
        mRig->Place({60.0f, kRoad, 20.0f}, {1.0f, 0.0f, 0.0f});
        return *mRig;
    }
    cJXAutoRefCount<cTestVehicle> NewTrailer(const cQ3DVector3& at, const cQ3DVector3& heading)
    {
        cJXAutoRefCount<cTestVehicle> trailer = NewVehicle(3.0f);
        trailer->Place(at);
        trailer->Face(heading);
        // Uses mRig, so NewRig must have been called first.
        mRig->Tow(trailer.operator->());
        return trailer;
    }

    cTrailerMakingManager mMaker;
    cJXAutoRefCount<cTestRig> mRig;
};

TEST_F(TrailerVehicleTest, PointBesideTheHitchSitsOnTheSegmentAtItsHeight)
{
    cTestRig& rig = NewRig();
    struct tCase
    {
        const char* what;
        cQ3DVector3 point, a, b;
        bool found;
        cQ3DVector3 out;
    };
    // The point is matched in x and z and its own height is ignored. In the first case 5 of 20 m
    // along a rise of 10 gives a height of 2.5, not 7. A point beyond the end is not pulled back
    // to it, and a segment of 0.00005 m gives no direction to measure along.
    const tCase cases[] = {
        {"rising 0 to 10 over 20 m, 5 m along", {5, 7, 3}, {0, 0, 0}, {20, 10, 0}, true, {5, 2.5f, 0}},
        {"level at 4 m", {12, 0, -6}, {0, 4, 0}, {20, 4, 0}, true, {12, 4, 0}},
        {"along z", {1, 0, 8}, {0, 0, 0}, {0, 0, 10}, true, {0, 0, 8}},
        {"past the segment's end", {25, 0, 1}, {0, 0, 0}, {20, 0, 0}, false, {}},
        {"segment too short", {0, 0, 0}, {1, 1, 1}, {1.00005f, 1, 1}, false, {}},
    };
    for (const tCase& test : cases)
    {
        cQ3DVector3 out;
        ASSERT_EQ(rig.FindPointOnPathSegment(test.point, test.a, test.b, out), test.found) << test.what;
        if (test.found)
            ExpectNearPoint(out, test.out, test.what);
    }
}

// Each trailer group gets one trailer, in order, each once its leader is
// two of its radii clear of where trailers appear.
TEST_F(TrailerVehicleTest, TowsOneTrailerOfEachGroupInOrder)
{
    cTestRig& rig = NewRig();
    rig.AddTrailer(kFirstTrailerGroup);
    rig.AddTrailer(kSecondTrailerGroup);
    rig.SetSpawnPoint({10.0f, kRoad, 20.0f});

    // The rig's radius of 4 asks for 8 m of clearance from x = 10. At 17.9 it is 7.9 m away and
    // too close; exactly 8 m is enough.
    rig.SetPathPos({17.9f, kRoad, 20.0f});
    EXPECT_FALSE(rig.AddCarAtEnd());
    rig.SetPathPos({18.0f, kRoad, 20.0f});
    EXPECT_TRUE(rig.AddCarAtEnd());
    ASSERT_EQ(rig.GetNumCars(), 1u);
    EXPECT_EQ(rig.GetTrailers()[0]->GetLeader(), static_cast<cIVQMAutomaton*>(&rig));
    // The rig moves its trailers itself, so they must not steer on their own.
    EXPECT_FALSE(rig.GetTrailers()[0]->GetSelfControlling());

    // The new trailer stands on the spawn point itself.
    rig.GetTrailers()[0]->SetPathPos({10.0f, kRoad, 20.0f});
    EXPECT_FALSE(rig.AddCarAtEnd());
    // Now the leader is the first trailer with its radius of 3, so 6 m are enough and x = 16 just
    // meets them.
    rig.GetTrailers()[0]->SetPathPos({16.0f, kRoad, 20.0f});
    EXPECT_TRUE(rig.AddCarAtEnd());
    // There is ample room here, but both groups have been used, so no third trailer is made.
    rig.GetTrailers()[1]->SetPathPos({30.0f, kRoad, 20.0f});
    EXPECT_FALSE(rig.AddCarAtEnd());

    EXPECT_EQ(mMaker.mGroups, (std::vector<uint32>{kFirstTrailerGroup, kSecondTrailerGroup}));
    EXPECT_EQ(rig.GetNumCars(), 2u);
    // The leaders form a chain: the second trailer follows the first and not the rig.
    EXPECT_EQ(rig.GetTrailers()[1]->GetLeader(),
              static_cast<cIVQMAutomaton*>(rig.GetTrailers()[0].operator->()));
}

TEST_F(TrailerVehicleTest, ARigOfTwoHundredAndFiftyFiveTrailersStillKeepsItsPathHistory)
{
    cTestRig& rig = NewRig();
    for (int i = 0; i < 255; ++i)
        rig.AddTrailer(kFirstTrailerGroup);
    // One more than the trailers, which no longer fits in eight bits: held in a byte, 256 would
    // wrap to 0 and no history would be kept.
    EXPECT_EQ(rig.PathHistoryLimit(), 256);
    Lay(*mPaths, kRigAcrossX, {{0, kRoad, 20}, {100, kRoad, 20}});
    rig.SetPath(&mRoad, kRigAcrossX, nullptr, false);
    rig.SetPath(&mRoad, kRigAcrossX, nullptr, true);
    EXPECT_EQ(rig.GetPathHistory().size(), 1u);
}

TEST_F(TrailerVehicleTest, OnTheRoadTrailersHangOnTheTractorsPath)
{
    cTestRig& rig = NewRig();
    const cVQMTrafficAutomaton::Points road = {{0.0f, kRoad, 20.0f}, {100.0f, kRoad, 20.0f}};
    rig.Follow(&mRoad, &road, {60.0f, kRoad, 20.0f});
    // Both trailers start beside the lane and facing +z, so the tick has to correct their place as
    // well as their heading.
    cJXAutoRefCount<cTestVehicle> first = NewTrailer({50.0f, kRoad, 23.0f}, {0.0f, 0.0f, 1.0f});
    cJXAutoRefCount<cTestVehicle> second = NewTrailer({40.0f, kRoad, 26.0f}, {0.0f, 0.0f, 1.0f});

    rig.TickFollowingCars(16.0f);

    // Each hangs at its hitch less half the tractor's radius.
    ExpectNearPoint(first->GetPathPos(), {56.0f, kRoad, 20.0f}, "first hitch");
    ExpectNearPoint(first->Position(), {54.0f, kRoad, 20.0f}, "first");
    ExpectNearPoint(first->Heading(), {1.0f, 0.0f, 0.0f}, "first heading");
    // From the first trailer at 54 its radius of 3 leads to the hitch at 51, and half the
    // tractor's radius, 2, leads on to 49. The first was found the same way: 60 - 4 = 56, then 54.
    ExpectNearPoint(second->GetPathPos(), {51.0f, kRoad, 20.0f}, "second hitch");
    ExpectNearPoint(second->Position(), {49.0f, kRoad, 20.0f}, "second");
    // The trailer shares the tractor's list of points by pointer; it is not an equal copy.
    EXPECT_EQ(second->PathPoints(), &road);
    EXPECT_EQ(second->GetNetworkOccupant(), &mRoad);
}

TEST_F(TrailerVehicleTest, ReversingRigPushesItsTrailersStraightBehindTheHitch)
{
    cTestRig& rig = NewRig();
    rig.SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, true);
    // The headings are of unit length but point well away from the rig's, so straightening them is
    // plain to see.
    cJXAutoRefCount<cTestVehicle> first = NewTrailer({52.0f, kRoad, 25.0f}, {0.6f, 0.0f, -0.8f});
    cJXAutoRefCount<cTestVehicle> second = NewTrailer({45.0f, kRoad, 30.0f}, {0.8f, 0.0f, -0.6f});
    rig.DriveWithThrottle(-0.5f);

    rig.TickFollowingCarsOffRoad(16.0f);

    ExpectNearPoint(first->Heading(), {1.0f, 0.0f, 0.0f}, "first heading");
    // Here a trailer sits its full radius behind the hitch: 56 - 3 = 53. The next hitch is 53 - 3
    // = 50, which puts the second trailer at 47.
    ExpectNearPoint(first->Position(), {53.0f, kRoad, 20.0f}, "first");
    ExpectNearPoint(first->GetPathPos(), {56.0f, kRoad, 20.0f}, "first hitch");
    ExpectNearPoint(second->Heading(), {1.0f, 0.0f, 0.0f}, "second heading");
    ExpectNearPoint(second->Position(), {47.0f, kRoad, 20.0f}, "second");

    // Driving forward the trailers swing towards the hitch instead.
    rig.ClearStateStack();
    rig.DriveWithThrottle(0.5f);
    second->Place({45.0f, kRoad, 30.0f});
    second->Face({0.8f, 0.0f, -0.6f});
    rig.TickFollowingCarsOffRoad(16.0f);
    // A heading with some z left in it shows that the trailer was not snapped into line as it was
    // in reverse.
    EXPECT_GT(std::fabs(second->Heading().z), 0.01f);
}

class TrailerRecordTest : public AutomatonRecordTest
{
protected:
    std::string WrittenRig(size_t& groupCountAt)
    {
        cJXAutoRefCount<cTestRig> rig(new cTestRig(nullptr));
        rig->AddTrailer(kFirstTrailerGroup);
        // Group 0 goes into the record like the others, so that dropping it can be seen to happen
        // on reading.
        rig->AddTrailer(0);
        rig->AddTrailer(kSecondTrailerGroup);
        rig->SetSpawnPoint({5.0f, 6.0f, 7.0f});
        bool written = false;
        const std::string bytes = Write(*rig, written);
        EXPECT_TRUE(written);
        // The count of groups is found by searching for it together with the groups, since what
        // comes before it is not laid out here. Callers must check for npos before using the
        // offset.
        groupCountAt = bytes.find(Words({3, kFirstTrailerGroup, 0, kSecondTrailerGroup}));
        return bytes;
    }
};

TEST_F(TrailerRecordTest, TrailerGroupZeroIsDroppedOnLoad)
{
    size_t groupCountAt = 0;
    const std::string bytes = WrittenRig(groupCountAt);
    ASSERT_NE(groupCountAt, std::string::npos);
    // The word just before the group count is the number of trailers, here 0. The spoilt records
    // below rely on that offset of 4.
    EXPECT_EQ(bytes.substr(groupCountAt - 4, 4), Words({0}));
    cJXAutoRefCount<cTestRig> read(new cTestRig(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetTrailerGroups(), (std::vector<uint32>{kFirstTrailerGroup, kSecondTrailerGroup}));
    EXPECT_EQ(read->GetNumCars(), 0u);
}

// Each refused record leaves the rig's own fields as they were.
TEST_F(TrailerRecordTest, SpoiltRecordsAreRefused)
{
    size_t groupCountAt = 0;
    const std::string bytes = WrittenRig(groupCountAt);
    ASSERT_NE(groupCountAt, std::string::npos);
    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    std::vector<tSpoilt> cases = {
        {"version 1", bytes},
        {"version 3", bytes},
        {"trailer count beyond the bytes left", bytes},
        {"trailer-group count beyond the bytes left", bytes},
        {"cut in the tail", bytes.substr(0, bytes.size() - 1)},
    };
    cases[0].bytes[0] = 1;
    cases[1].bytes[0] = 3;
    // Four bytes of 0x7F make a count of 2139062143, positive even as a signed number and far
    // beyond what the record holds.
    std::memset(&cases[2].bytes[groupCountAt - 4], 0x7F, 4);
    std::memset(&cases[3].bytes[groupCountAt], 0x7F, 4);
    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cTestRig> read(new cTestRig(nullptr));
        // A group that is not in the record, so a read that cleared or replaced the list before
        // failing would be noticed.
        read->AddTrailer(0x99);
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        EXPECT_EQ(read->GetTrailerGroups(), std::vector<uint32>{0x99}) << spoilt.what;
    }
}
