/*
 * Checks how a vehicle finds the point where its back trails behind its front. The static
 * intersection helpers are tried on bare segments first. A vehicle is then walked from one piece
 * to the next and saves its history on both, so that FindBackPosition can be asked for a point on
 * the earlier path. The last test works on the history itself: replacing an entry, trimming to a
 * limit, and the cases that save nothing. A test that stands a vehicle on a piece takes it off
 * again with null arguments before it ends.
 */
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kTrailingFirstKey = 0x01000002;
constexpr uint32 kTrailingSecondKey = 0x01010002;
} // namespace

// Two pieces in a row along +x: the one driven over first, then the one
// the vehicle is on now.
class VehicleTrailingTest : public VehicleFixture
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        mBehindPaths = NewSet();
        mBehind.mpPiecePaths = mBehindPaths.operator->();
        // The two paths share the point x = 16, so a distance measured back along the road runs on
        // into this path without a gap.
        Lay(*mBehindPaths, kTrailingFirstKey, {{0, 0, 8}, {16, 0, 8}});
        Lay(*mPaths, kTrailingFirstKey, {{16, 0, 8}, {32, 0, 8}});
    }

    // A vehicle that saved the piece behind, then the road, into the history.
    cJXAutoRefCount<cTestVehicle> DrivenOntoTheRoad(cVQMVehicle::PathHistory& history)
    {
        auto vehicle = NewVehicle();
        vehicle->StandOn(&mBehind, kTrailingFirstKey, mBehindPaths->GetPath(kTrailingFirstKey, nullptr));
        vehicle->SavePathHistory(history, 4);
        vehicle->StandOn(&mRoad, kTrailingFirstKey, mPaths->GetPath(kTrailingFirstKey, nullptr));
        vehicle->SavePathHistory(history, 4);
        return vehicle;
    }

    // Declared before mBehind, so the set is destroyed after the piece that points at it.
    Paths mBehindPaths;
    cTrafficTestPiece mBehind;
};

TEST_F(VehicleTrailingTest, LineMeetsSphereAtTheRootsInsideTheSegment)
{
    struct Case
    {
        // Only as many of first and second are compared as the expected count allows; the rest
        // stay empty in the table.
        const char* what;
        cQ3DVector3 centre;
        int expected;
        cQ3DVector3 first;
        cQ3DVector3 second;
    };
    // On this line the roots lie at the centre's x plus and minus 2. Centre 0 gives 2 and -2, and
    // -2 falls before the start; centre 10 gives 8 and 12, and 12 falls past the end. The centre
    // at y = 5 is farther from the line than the radius.
    const Case cases[] = {
        {"both roots inside: farther first", {5, 0, 0}, 2, {7, 0, 0}, {3, 0, 0}},
        {"one root inside", {0, 0, 0}, 1, {2, 0, 0}, {}},
        {"the other root inside", {10, 0, 0}, 1, {8, 0, 0}, {}},
        {"roots beyond the end", {20, 0, 0}, 0, {}, {}},
        {"no real root", {5, 5, 0}, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        cQ3DVector3 first;
        cQ3DVector3 second;
        EXPECT_EQ(cVQMVehicle::LineIntersectsSphere({0, 0, 0}, {10, 0, 0}, c.centre, 2.0f, first, second),
                  c.expected)
            << c.what;
        if (c.expected > 0)
            ExpectNearPoint(first, c.first, c.what);
        if (c.expected > 1)
            ExpectNearPoint(second, c.second, c.what);
    }
}

TEST_F(VehicleTrailingTest, PathIntersectionTakesOnlyAPointBehindTheCentre)
{
    cQ3DVector3 point;
    // The sphere cuts the segment at 7 and 3; 3 lies nearer the start and so behind the centre at
    // 5.
    ASSERT_TRUE(cVQMVehicle::FindPathIntersection({0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 2.0f, point, 0.1f));
    ExpectNearPoint(point, {3, 0, 0});
    EXPECT_FALSE(cVQMVehicle::FindPathIntersection({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 2.0f, point, 0.1f))
        << "the only point lies ahead of the centre";
    EXPECT_FALSE(cVQMVehicle::FindPathIntersection({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0.0f, point, -1.0f))
        << "a segment of no length";
}

TEST_F(VehicleTrailingTest, BackPointOfACarJustOntoANewPieceLiesOnThePreviousPath)
{
    cVQMVehicle::PathHistory history;
    auto vehicle = DrivenOntoTheRoad(history);
    ASSERT_EQ(history.size(), 2u);
    cQ3DVector3 back;
    // The front is 3 m past the join at 16, so 5 of the 8 m are left for the previous path: 16 - 5
    // = 11.
    vehicle->FindBackPosition({19, 0, 8}, back, 8.0f, history);
    ExpectNearPoint(back, {11, 0, 8});
    vehicle->StandOn(nullptr, 0, nullptr);
}

TEST_F(VehicleTrailingTest, WithoutHistoryTheBackLiesStraightBehindAlongTheSegment)
{
    // The front at z = 11 has only 3 m of path behind it, so the other 5 m must come from
    // extending the segment backwards, down to z = 3.
    const cIVQMPathInfo::Points shortPath{{16, 0, 8}, {16, 0, 12}};
    auto vehicle = NewVehicle();
    vehicle->StandOn(&mRoad, kTrailingFirstKey, &shortPath);
    cQ3DVector3 back;
    vehicle->FindBackPosition({16, 0, 11}, back, 8.0f, {});
    ExpectNearPoint(back, {16, 0, 3});
    vehicle->StandOn(nullptr, 0, nullptr);
}

TEST_F(VehicleTrailingTest, HistoryKeepsOneEntryPerPieceAndAtMostTheLimit)
{
    cVQMVehicle::PathHistory history;
    auto vehicle = DrivenOntoTheRoad(history);
    // The piece stays the same and only the key changes, so the last entry is rewritten and not
    // added to.
    vehicle->SetPathKey(kTrailingSecondKey);
    vehicle->SavePathHistory(history, 4);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history.back().piece.operator->(), &mRoad);
    EXPECT_EQ(history.back().pathKey, kTrailingSecondKey);

    // Going back to the first piece makes a new entry after the road's. That would be the third,
    // so the limit of 2 drops the oldest from the front.
    vehicle->StandOn(&mBehind, kTrailingFirstKey, nullptr);
    vehicle->SavePathHistory(history, 2);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history.front().piece.operator->(), &mRoad);

    vehicle->SavePathHistory(history, 0);
    vehicle->SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, true);
    // The road differs from the last piece saved and the limit is 4, so a third entry would appear
    // here if the flag did not prevent it.
    vehicle->StandOn(&mRoad, kTrailingFirstKey, nullptr);
    vehicle->SavePathHistory(history, 4);
    EXPECT_EQ(history.size(), 2u) << "no limit, or paths ignored: nothing saved";
    vehicle->StandOn(nullptr, 0, nullptr);
}
