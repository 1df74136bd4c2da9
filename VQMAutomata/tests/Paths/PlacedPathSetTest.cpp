/*
 * Checks how a set of network paths changes when it is placed on a piece of the map, and how a set
 * is edited in place. Most tests lay paths and stop points under keys of type, lane, entry edge
 * and exit edge, set a turn, flip or ground on a fake piece, and look the result up by the key it
 * should have moved to. Edges 0, 1, 2 and 3 lie at low x, low z, high x and high z, and 255 stands
 * for no edge.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"

#include <cmath>

namespace
{
using namespace VQMPathKey;

constexpr uint32 kRoadTypes = 1u << 0;
constexpr uint32 kOneWayRoadTypes = 1u << 10;
// Bit n stands for edge n.
constexpr uint32 kEdges0And2 = 0b0101;

// The occupant of a placed piece: its cells, and a position at their centre.
class cPlacedCells : public cUncounted<cFakeOccupant>
{
public:
    // A cell is 16 units wide, and the rectangle names the same cell as its first and last. Cell
    // (4, 2) spans x 64 to 80 and z 32 to 48, so its centre is (72, 40).
    explicit cPlacedCells(int x, int z) : mCells{x, z, x, z}
    {
        mMin[0] = float(x) * 16;
        mMin[2] = float(z) * 16;
        mMax[0] = mMin[0] + 16;
        mMax[2] = mMin[2] + 16;
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }

    VQMRect<int> mCells;
};

class cPlacedPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    explicit cPlacedPiece(int x = 0, int z = 0) : mCells(x, z)
    {
        // The pointer leads into this same object, so a piece has to stay where it was built while
        // it is in use.
        mpPieceOccupant = &mCells;
        mPieceCellX = uint32(x);
        mPieceCellZ = uint32(z);
    }

    cPlacedCells mCells;
};

class PlacedPathSets : public PathSetFixture
{
protected:
    PlacedPathSets()
    {
        // With the flag set, the heights laid in the template survive placing. The hump test
        // clears it to take them from the ground.
        mTemplate->SetUseElevationFlag(true);
        mPiece.mpPieceOccupant = nullptr;
    }

    Paths Place(cPlacedPiece& piece, bool leftHand = false)
    {
        return Adopt(mTemplate->CreateTransformedCopy(&piece, leftHand));
    }

    Paths mTemplate = NewSet();
    // Without an occupant: placed at the origin.
    cPlacedPiece mPiece;
};

// A failed ASSERT leaves only this helper, so the calling test goes on. The null and size checks
// come first because the loop dereferences and indexes the points.
void ExpectPoints(const cIVQMPathInfo::Points* points, const cIVQMPathInfo::Points& expected)
{
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_NEAR((*points)[k].x, expected[k].x, 1e-5) << k;
        EXPECT_NEAR((*points)[k].y, expected[k].y, 1e-5) << k;
        EXPECT_NEAR((*points)[k].z, expected[k].z, 1e-5) << k;
    }
}
} // namespace

TEST_F(PlacedPathSets, TurnedPiecesTurnEdgesAndPoints)
{
    Lay(*mTemplate, PathKey(3, 0, 0, 2), {{-8, 1, 0}, {8, 1, 0}});
    // One turn takes (x, z) to (-z, x) and adds 1 to each edge, modulo 4: (-8, 0) becomes (0, -8),
    // and edges 0 and 2 become 1 and 3.
    mPiece.mPieceRotation = 1;
    Paths placed = Place(mPiece);
    ExpectPoints(placed->GetPath(PathKey(3, 0, 1, 3), nullptr), {{0, 1, -8}, {0, 1, 8}});
    EXPECT_TRUE(placed->UseElevation());
    EXPECT_EQ(placed->GetPathLength(PathKey(3, 0, 1, 3)), 16.0f);

    cPlacedPiece elsewhere(4, 2);
    // Three turns take (x, z) to (z, -x), so the start (-8, 0) becomes (0, 8) and, from the centre
    // (72, 40), lands on (72, 48). Edge 2 becomes 5 modulo 4, which is 1.
    elsewhere.mPieceRotation = 3;
    placed = Place(elsewhere);
    ExpectPoints(placed->GetPath(PathKey(3, 0, 3, 1), nullptr), {{72, 1, 48}, {72, 1, 32}});
    EXPECT_EQ(mTemplate->GetPathMap().size(), 1u);
    EXPECT_TRUE(mTemplate->GetPath(PathKey(3, 0, 0, 2), nullptr)) << "the template stays as it was";
}

TEST_F(PlacedPathSets, FlippedPiecesRunTheMirrorBackwardsOnTheMirroredLane)
{
    Lay(*mTemplate, PathKey(3, 0, 0, 2), {{-8, 0, -2}, {0, 0, -3}, {8, 0, -2}});
    Lay(*mTemplate, PathKey(3, 2, 0, 2), {{-8, 0, 2}, {8, 0, 2}});
    mTemplate->NewStopPoint({-6, 0, -2}, StopKey(3, 0, 0, 2));
    // A flip negates x, which alone would make the path run from edge 2 to edge 0. Reversing the
    // order of its points brings it back to 0 to 2, while lanes 0 and 2 trade places.
    mPiece.mbPieceFlip = true;
    Paths placed = Place(mPiece);
    ExpectPoints(placed->GetPath(PathKey(3, 2, 0, 2), nullptr), {{-8, 0, -2}, {0, 0, -3}, {8, 0, -2}});
    ExpectPoints(placed->GetPath(PathKey(3, 0, 0, 2), nullptr), {{-8, 0, 2}, {8, 0, 2}});
    cQ3DVector3 stop;
    ASSERT_TRUE(placed->GetStopPoint(stop, StopKey(3, 2, 0, 2))) << "stops keep their edges, not their lane";
    EXPECT_EQ(stop, (cQ3DVector3{6, 0, -2}));
}

TEST_F(PlacedPathSets, LeftHandTrafficRunsCarPathsBackwards)
{
    Lay(*mTemplate, PathKey(1, 0, 0, 2), {{-8, 0, 2}, {8, 0, 2}});
    Lay(*mTemplate, PathKey(5, 0, 0, 2), {{-8, 0, 3}, {8, 0, 3}});
    Lay(*mTemplate, PathKey(2, 0, 0, 2), {{-8, 0, 6}, {8, 0, 6}});
    // Types 1 and 5 swap their edges and reverse their points, while type 2 keeps its direction.
    Paths placed = Place(mPiece, true);
    ExpectPoints(placed->GetPath(PathKey(1, 0, 2, 0), nullptr), {{8, 0, 2}, {-8, 0, 2}});
    ExpectPoints(placed->GetPath(PathKey(5, 0, 2, 0), nullptr), {{8, 0, 3}, {-8, 0, 3}});
    ExpectPoints(placed->GetPath(PathKey(2, 0, 0, 2), nullptr), {{-8, 0, 6}, {8, 0, 6}});

    // Flipped as well: forwards between the mirrored edges.
    mPiece.mbPieceFlip = true;
    // The reversal of the flip and that of left-hand traffic cancel out, leaving only the mirror:
    // (-8, 2) becomes (8, 2), so the path now starts on edge 2.
    placed = Place(mPiece, true);
    ExpectPoints(placed->GetPath(PathKey(1, 0, 2, 0), nullptr), {{8, 0, 2}, {-8, 0, 2}});
}

TEST_F(PlacedPathSets, OnlyStopPointsOfTheDrivingSideArePlaced)
{
    mTemplate->NewStopPoint({-6, 0, -2}, StopKey(1, 0, 0, 2));
    mTemplate->NewStopPoint({-6, 0, 2}, Make(kKindOtherSideStopPoint, 1, 0, 0, 2));
    // Either side yields one stop under the ordinary stop key, so readers of a placed set need not
    // know which side it was made for.
    for (const bool leftHand : {false, true})
    {
        Paths placed = Place(mPiece, leftHand);
        ASSERT_EQ(placed->GetPathMap().size(), 1u);
        EXPECT_EQ(placed->GetPathMap().begin()->first, StopKey(1, 0, 0, 2));
        EXPECT_TRUE(placed->IsIntersection(1));
    }
}

TEST_F(PlacedPathSets, TwoPointPathsOverAHumpGainAMiddlePoint)
{
    mTemplate->SetUseElevationFlag(false);
    Lay(*mTemplate, PathKey(1, 0, 0, 2), {{-8, 5, 0}, {8, 5, 0}});
    // The limit is exclusive: 0.2 adds no point and 0.21 does. A dip counts like a rise.
    for (const auto& [hump, points] : {std::pair{0.21f, 3u}, {0.2f, 2u}, {-0.3f, 3u}})
    {
        // The ground differs only within 1 unit of x 0, so both path ends stay at height 0 and
        // just the midpoint meets the hump.
        mPiece.mPieceGround = [hump](float x, float) { return std::fabs(x) < 1 ? hump : 0.0f; };
        Paths placed = Place(mPiece);
        float length = 0;
        const cIVQMPathInfo::Points* path = placed->GetPath(PathKey(1, 0, 0, 2), &length);
        ASSERT_NE(path, nullptr);
        ASSERT_EQ(path->size(), points) << hump;
        EXPECT_EQ(path->front().y, 0.0f) << "heights come from the piece";
        if (points == 3)
        {
            EXPECT_EQ((*path)[1], (cQ3DVector3{0, hump, 0}));
            EXPECT_FLOAT_EQ(length, 2 * std::hypot(8.0f, hump));
        }
    }
}

TEST_F(PlacedPathSets, FlippingMovesJunctionFlagsToTheReversePaths)
{
    Lay(*mTemplate, PathKey(3, 0, 0, 2), {{-8, 0, 0}, {8, 0, 0}}, cIVQMPathInfo::kPathFlagJunction);
    Lay(*mTemplate, PathKey(3, 0, 2, 0), {{8, 0, 2}, {-8, 0, 2}});
    mPiece.mbPieceFlip = true;
    Paths placed = Place(mPiece);
    EXPECT_EQ(placed->GetPathMap().at(PathKey(3, 0, 0, 2)).mFlags, 0);
    EXPECT_EQ(placed->GetPathMap().at(PathKey(3, 0, 2, 0)).mFlags, cIVQMPathInfo::kPathFlagJunction);
    mPiece.mbPieceFlip = false;
    EXPECT_EQ(Place(mPiece)->GetPathMap().at(PathKey(3, 0, 0, 2)).mFlags, cIVQMPathInfo::kPathFlagJunction);
}

TEST_F(PlacedPathSets, OneWayPiecesTurnOrDropWrongWayCarPaths)
{
    Paths paths = NewSet();
    const auto layBoth = [&paths]
    {
        // RemoveWrongWayPaths edits the set itself, so each case needs the three paths laid
        // afresh.
        paths->GetPathMap().clear();
        Lay(*paths, PathKey(1, 0, 0, 2), {{-8, 0, 2}, {8, 0, 2}});
        Lay(*paths, PathKey(1, 0, 2, 0), {{8, 0, -2}, {-8, 0, -2}});
        Lay(*paths, PathKey(2, 0, 2, 0), {{8, 0, -6}, {-8, 0, -6}});
    };
    mPiece.mActiveEdges = kEdges0And2;
    mPiece.mPieceOneWayDirections = 0x11;

    layBoth();
    mPiece.mTypesWithActiveEdges = kOneWayRoadTypes;
    // The car path from 2 to 0 is reversed to run from 0 to 2. Lane 0 is already taken there, so
    // it becomes lane 1.
    paths->RemoveWrongWayPaths(&mPiece);
    EXPECT_EQ(paths->GetPathMap().size(), 3u);
    EXPECT_EQ(paths->GetPath(PathKey(1, 0, 2, 0), nullptr), nullptr);
    ExpectPoints(paths->GetPath(PathKey(1, 1, 0, 2), nullptr), {{-8, 0, -2}, {8, 0, -2}});
    EXPECT_EQ(paths->GetPathLength(PathKey(1, 1, 0, 2)), 16.0f);

    layBoth();
    mPiece.mTypesWithActiveEdges = kRoadTypes;
    // With this type mask the wrong-way car path is dropped instead of turned.
    paths->RemoveWrongWayPaths(&mPiece);
    EXPECT_EQ(paths->GetPathMap().size(), 2u);
    EXPECT_EQ(paths->GetLaneCount(1, 2, 0), 0u);
    EXPECT_EQ(paths->GetLaneCount(2, 2, 0), 1u) << "pedestrians walk either way";

    layBoth();
    // Edge 2 is no longer active, so the path entering there is left alone.
    mPiece.mActiveEdges = 0b0001;
    paths->RemoveWrongWayPaths(&mPiece);
    EXPECT_EQ(paths->GetPathMap().size(), 3u) << "an edge off the road keeps its paths";
}

TEST_F(PlacedPathSets, ScissoringCutsPathsAtTheRectangle)
{
    Lay(*mTemplate, PathKey(1, 0, 255, 255), {{-8, 0, 8}, {24, 0, 8}});
    Lay(*mTemplate, PathKey(2, 0, 0, 2), {{4, 0, 4}, {12, 0, 12}});
    Lay(*mTemplate, PathKey(3, 0, 0, 1), {{-4, 0, 4}, {8, 0, 4}, {8, 0, -4}});
    mTemplate->NewStopPoint({20, 0, 20}, StopKey(1, 0, 0, 2));
    // The offset comes before the cut: x -8 to 24 becomes 8 to 40, then is trimmed to 16 to 32.
    // Edges are worked out again from the new ends, so 255 can become a real edge and the reverse.
    Paths cut = Adopt(mTemplate->OffsetAndScissor(16, 1, 0, {16, 0, 32, 16}));
    EXPECT_TRUE(cut->UseElevation());
    EXPECT_EQ(cut->GetPathMap().size(), 3u) << "the stop point lies outside";
    ExpectPoints(cut->GetPath(PathKey(1, 0, 0, 2), nullptr), {{16, 1, 8}, {32, 1, 8}});
    ExpectPoints(cut->GetPath(PathKey(2, 0, 255, 255), nullptr), {{20, 1, 4}, {28, 1, 12}});
    ExpectPoints(cut->GetPath(PathKey(3, 0, 0, 1), nullptr), {{16, 1, 4}, {24, 1, 4}, {24, 1, 0}});
    EXPECT_EQ(cut->GetPathLength(PathKey(3, 0, 0, 1)), 12.0f);

    // The corner point is near both edge 0 and edge 1, and edge 0 wins. The next two show the
    // tolerance: 0.05 from the side still counts, 0.2 does not.
    EXPECT_EQ(cVQMPathInfo::GetEdgeFromPoint({0, 0, 16, 16}, {0.1f, 0, 0.1f}), 0);
    EXPECT_EQ(cVQMPathInfo::GetEdgeFromPoint({0, 0, 16, 16}, {8, 0, 15.95f}), 3);
    EXPECT_EQ(cVQMPathInfo::GetEdgeFromPoint({0, 0, 16, 16}, {8, 0, 15.8f}), 255);
}

TEST_F(PlacedPathSets, PathEndsAreCheckedAgainstTheirEdges)
{
    Paths paths = NewSet();
    Lay(*paths, PathKey(1, 0, 0, 2), {{1, 0, 8}, {16, 0, 8}});
    Lay(*paths, PathKey(1, 1, 0, 2), {{0.9f, 0, 9}, {15.5f, 0, 9}});
    Lay(*paths, PathKey(2, 0, 1, 255), {{8, 0, 0}, {8, 0, 8}});
    mPiece.mPieceCellX = mPiece.mPieceCellZ = 0;
    // The cell spans 0 to 16. Starting 1 unit from edge 0 is a mismatch, while 0.9 passes, and an
    // end with edge 255 is not checked.
    EXPECT_FALSE(paths->VerifyPathEdges(&mPiece));
    EXPECT_EQ(paths->GetPathMap().at(PathKey(1, 0, 0, 2)).mFlags, cIVQMPathInfo::kPathFlagEdgeMismatch);
    EXPECT_EQ(paths->GetPathMap().at(PathKey(1, 1, 0, 2)).mFlags, 0);
    EXPECT_EQ(paths->GetPathMap().at(PathKey(2, 0, 1, 255)).mFlags, 0);
    paths->GetPathMap().erase(PathKey(1, 0, 0, 2));
    EXPECT_TRUE(paths->VerifyPathEdges(&mPiece));

    // The stop point shares type and edges with a path, yet adds no connection of its own.
    paths->NewStopPoint({3, 3, 3}, StopKey(1, 0, 0, 2));
    paths->InitializeNetworkConnectionBitmap(&mPiece);
    using Connection = std::tuple<int, uint8, uint8>;
    std::vector<Connection> reported = mPiece.mPieceConnections;
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<Connection>{{1, 0, 2}, {2, 1, 255}}));
}

TEST_F(PlacedPathSets, TunnelPathsRunOnToTheOtherPortalOnce)
{
    cPlacedPiece here(2, 2), there(5, 2);
    Paths herePaths = NewSet(), therePaths = NewSet();
    Lay(*herePaths, PathKey(1, 0, 0, 2), {{32, 0, 40}, {48, 0, 40}});
    Lay(*herePaths, PathKey(1, 0, 2, 0), {{48, 0, 36}, {32, 0, 36}});
    Lay(*therePaths, PathKey(1, 0, 0, 2), {{80, 0, 40}, {96, 0, 40}});
    there.mpPiecePaths = therePaths;
    for (int applied = 0; applied < 2; ++applied)
    {
        // The path out through edge 2 gains the first point of the other portal's path with the
        // same key. A second call must not add it again, and the path from 2 to 0 has no
        // counterpart there, so it keeps its two points.
        herePaths->MakeTunnelPaths(&here, &there);
        ExpectPoints(herePaths->GetPath(PathKey(1, 0, 0, 2), nullptr),
                     {{32, 0, 40}, {48, 0, 40}, {80, 0, 40}});
        EXPECT_EQ(herePaths->GetPath(PathKey(1, 0, 2, 0), nullptr)->size(), 2u);
    }
}
