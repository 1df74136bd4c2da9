/*
 * Checks the vertices that single pipe and subway pieces build for themselves: body, walls, trench
 * floor and the ground triangles they hide. Each test places pieces with Make, giving cell, piece
 * number, rotation with flip bit, edge types and, where they matter, corner and terrain heights,
 * then calls one build method and compares the result with values worked out by hand. Pieces look
 * at their neighbours while building, so neighbours have to stand before the build call. Tests
 * that use the same cells again first shut the earlier pieces down and clear the shared lists.
 */
#include "VQMNetworks/tests/Underground/UndergroundPieceFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Pipe = cJXAutoRefCount<cVQMPipeOccupant>;
using Subway = cJXAutoRefCount<cVQMSubwayOccupant>;
using cUnderground = cVQMUndergroundOccupant;

constexpr uint32 kUndergroundDiagonal = cUnderground::kPieceDiagonalA;
constexpr uint32 kUndergroundDoubleDiagonal = cUnderground::kPieceDoubleDiagonal;
// The flip shares a byte with the rotation: the top bit mirrors the piece and the low bits hold
// the quarter turns, so kUndergroundFlip | 1 is a mirrored piece of rotation 1.
constexpr uint8 kUndergroundFlip = 0x80;
// Offsets of one template vertex from the cell centre and the body's base; the body tests follow
// this vertex through turning, mirroring and lifting.
constexpr float kUndergroundPipeShoulderX = 0.697f, kUndergroundPipeHeight = 1.133f;

class UndergroundGeometry : public UndergroundPieceFixture
{
protected:
    void ExpectPosition(const sVF_V3F_C4UB_T2F& vertex, float x, float y, float z)
    {
        // The tolerance allows for rounding in the turned and scaled coordinates.
        EXPECT_NEAR(vertex.x, x, 1e-4f);
        EXPECT_NEAR(vertex.y, y, 1e-4f);
        EXPECT_NEAR(vertex.z, z, 1e-4f);
    }

    // Zipper types of subway (or pipe) straights in cells x = 1 to count of
    // row 3, all turned alike.
    template <class tPiece> std::vector<int> ZipperRow(int count, uint8 rotation)
    {
        // The whole row is placed before the first build, because a piece's zipper type depends on
        // how far the row goes on to either side. Entry k of the result belongs to cell x = k + 1.
        std::vector<cJXAutoRefCount<tPiece>> row;
        for (int x = 1; x <= count; ++x)
            row.push_back(Make<tPiece>(x, 3, kStraight, rotation, kAlongX));
        std::vector<int> types;
        for (auto& piece : row)
        {
            piece->CreateGeometry(false);
            types.push_back(piece->GetBuiltZipperType());
        }
        return types;
    }
};
} // namespace

TEST_F(UndergroundGeometry, ModelHeightIsADepthUnderTheTerrainOrAHeightOverTheCorners)
{
    Pipe deep = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0, {90, 92, 94, 96}, {100, 101, 102, 103});
    // The lowest terrain corner counts: 100 - 3 = 97.
    EXPECT_FLOAT_EQ(deep->GetModelHeight(), 97);

    // The tuning is static and applies to pieces already made as well, so the height of the first
    // piece is read before this call. From here on heights are counted 10 m up from the corners,
    // and the terrain no longer matters.
    cUnderground::SetTuningParams(3.0f, false, 10.0f);
    Pipe raised = Make<cVQMPipeOccupant>(3, 3, kStraight, 0, 0, {90, 92, 94, 96}, {100, 101, 102, 103});
    // Corners 90 and 96 average 93, as do 92 and 94, and 93 + 10 = 103.
    EXPECT_FLOAT_EQ(raised->GetModelHeight(), 103);
    // A diagonal of rotation 0 takes corners (3, 1) and 2: min((96 + 92) / 2, 94) + 10.
    Pipe diagonal =
        Make<cVQMPipeOccupant>(4, 3, kUndergroundDiagonal, 0, 0, {90, 92, 94, 96}, {100, 101, 102, 103});
    EXPECT_FLOAT_EQ(diagonal->GetModelHeight(), 104);
    // Pieces without a template stand on corner 0.
    Pipe other = Make<cVQMPipeOccupant>(5, 3, 0x1100, 0, 0, {90, 92, 94, 96}, {100, 101, 102, 103});
    // Corner 0 is at 90, so 90 + 10 = 100.
    EXPECT_FLOAT_EQ(other->GetModelHeight(), 100);
}

TEST_F(UndergroundGeometry, TheBodyIsTheTemplateTurnedAndLiftedToTheModelHeight)
{
    Pipe along = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    along->CreateGeometry(false);
    const auto& body = along->GetBodyList(0);
    ASSERT_EQ(body.size(), 12u);
    // Shoulder P2 at the near end: the cell centre is (40, 56), the body at 57.
    ExpectPosition(body[4], 40 - kUndergroundPipeShoulderX, 57 + kUndergroundPipeHeight, 48);
    // Texture coordinates are the position within the 16 m cell: the vertex lies 8 - 0.697 = 7.303
    // m from the cell's low x side, so u is about 0.456, and v is 0 on the near edge.
    EXPECT_FLOAT_EQ(body[4].u, (8 - kUndergroundPipeShoulderX) / 16);
    EXPECT_FLOAT_EQ(body[4].v, 0);
    EXPECT_EQ(body[4].color[3], 0xFF);

    Pipe across = Make<cVQMPipeOccupant>(4, 3, kStraight, 1, 0);
    across->CreateGeometry(false);
    // A quarter turn takes an offset (x, z) to (-z, x). With the centre at (72, 56), the offset
    // (-0.697, -8) becomes (8, -0.697), which puts the vertex on the +x edge at x = 80.
    ExpectPosition(across->GetBodyList(0)[4], 80, 57 + kUndergroundPipeHeight,
                   56 - kUndergroundPipeShoulderX);

    Pipe mirrored = Make<cVQMPipeOccupant>(6, 3, kStraight, kUndergroundFlip, 0);
    mirrored->CreateGeometry(false);
    // The flip negates the x offset alone: the centre is at x = 104 and the vertex moves from its
    // -x to its +x side, while z stays at 48.
    ExpectPosition(mirrored->GetBodyList(0)[4], 104 + kUndergroundPipeShoulderX, 57 + kUndergroundPipeHeight,
                   48);
}

TEST_F(UndergroundGeometry, EdgesBendToMeetAStraightNeighbourByTheWholeDifference)
{
    Pipe first = Make<cVQMPipeOccupant>(2, 3, kStraight, 1, kAlongX);
    Pipe second = Make<cVQMPipeOccupant>(3, 3, kStraight, 1, kAlongX, {44, 44, 44, 44});
    // Only the first piece is built. It reads the corners of its neighbour, so the neighbour needs
    // no geometry of its own.
    first->CreateGeometry(false);
    const auto& body = first->GetBodyList(0);
    // The neighbour meets at its edge corners plus 10 (54); the body sits at
    // 57, so the vertices on the +x edge come down by 3.
    for (size_t i = 0; i < body.size(); ++i)
    {
        // Turning leaves y alone, so template heights can be compared by index. Even vertices lie
        // on the template's near end, which rotation 1 moves to the +x edge; the odd ones have no
        // neighbour and keep their height.
        const float templateY = cVQMPipeOccupant::GeometryInfo().straightPieceVerts[i].y;
        EXPECT_NEAR(body[i].y, 57 + templateY - (i % 2 == 0 ? 3.0f : 0.0f), 1e-4f) << i;
    }
}

TEST_F(UndergroundGeometry, EdgesMeetADiagonalNeighbourByTheirShareOfTheDifference)
{
    Pipe straight = Make<cVQMPipeOccupant>(2, 3, kStraight, 1, kAlongX);
    // The diagonal's body sits 3 m under its lower terrain: at 47, 10 m under the straight's.
    Pipe diagonal =
        Make<cVQMPipeOccupant>(3, 3, kUndergroundDiagonal, 0, 0x00000101, {50, 50, 50, 50}, {50, 50, 50, 50});
    straight->CreateGeometry(false);
    const auto& body = straight->GetBodyList(0);
    const auto& info = cVQMPipeOccupant::GeometryInfo();
    for (size_t i = 0; i < body.size(); ++i)
    {
        // Two vertices in a row share one point of the cross-section, hence i / 2. Of the 10 m
        // difference each point takes only its own percentage, unlike beside a straight neighbour,
        // where the full difference applies.
        const float lowered = i % 2 == 0 ? 10 * info.straightEdgePercentages[i / 2] : 0;
        EXPECT_NEAR(body[i].y, 57 + info.straightPieceVerts[i].y - lowered, 1e-4f) << i;
    }
}

TEST_F(UndergroundGeometry, DiagonalPercentagesAreComputedOncePerKind)
{
    struct tExpected
    {
        const cUnderground::tCustomGeometryInfo& info;
        float percentages[5];
    };
    // The results of these two calls are not checked, since the tables are static and another test
    // may have filled them already. The call at the end is then certain to come second and has to
    // return false.
    cVQMPipeOccupant::StaticInit();
    cVQMSubwayOccupant::StaticInit();
    const tExpected kinds[] = {{cVQMPipeOccupant::GeometryInfo(), {1, 0.6484f, 0.5616f, 0.4384f, 0.3516f}},
                               {cVQMSubwayOccupant::GeometryInfo(), {1, 0.8709f, 0.6539f, 0.3461f, 0.1291f}}};
    for (const tExpected& kind : kinds)
        for (int k = 0; k < 5; ++k)
        {
            // After the leading 1, the shares pair up to a whole: for pipes 0.6484 + 0.3516 = 1
            // and 0.5616 + 0.4384 = 1. The cap table holds the same values in reverse order.
            EXPECT_NEAR(kind.info.diagonalEdgePercentages[k], kind.percentages[k], 1e-4f);
            EXPECT_NEAR(kind.info.diagonalCapEdgePercentages[4 - k], kind.percentages[k], 1e-4f);
        }
    EXPECT_FALSE(cVQMPipeOccupant::StaticInit());
}

TEST_F(UndergroundGeometry, SubwayStraightRowsSwitchToZipperBodiesAndPipesNever)
{
    // The outer pieces keep the plain body 0, their inner neighbours become zipper ends, type 1,
    // and what lies between is type 2.
    EXPECT_EQ(ZipperRow<cVQMSubwayOccupant>(5, 1), (std::vector<int>{0, 1, 2, 1, 0}));
    for (auto& piece : mPieces)
        piece->Shutdown();
    // The pipes go into the same cells, so the subways have to leave both lists first.
    mPieces.clear();
    mOccupants.Clear();
    EXPECT_EQ(ZipperRow<cVQMPipeOccupant>(5, 1), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(UndergroundGeometry, AConnectionBreaksAZipperRun)
{
    PlaceConnection(cVQMSubwayOccupant::kKindIID, 1, 3);
    // The connection in cell 1 keeps that piece plain and cuts it off, so cells 2 to 7 behave like
    // a row of six: 0, 1, 2, 2, 1, 0.
    EXPECT_EQ(ZipperRow<cVQMSubwayOccupant>(7, 1), (std::vector<int>{0, 0, 1, 2, 2, 1, 0}));
}

TEST_F(UndergroundGeometry, AReversedZipperEndOfRotationThreeEndsTurnedHalfRound)
{
    std::vector<Subway> row;
    for (int x = 1; x <= 5; ++x)
        row.push_back(Make<cVQMSubwayOccupant>(x, 3, kStraight, 3, kAlongX));
    for (auto& piece : row)
        piece->CreateGeometry(false);
    EXPECT_EQ(row[1]->GetRotation(), 3);
    // Building can change the rotation of the piece itself. The far zipper end is turned by two
    // quarter turns, (3 + 2) mod 4 = 1, while the near end keeps 3.
    EXPECT_EQ(row[3]->GetRotation(), 1);
    EXPECT_EQ(row[3]->GetBuiltZipperType(), cUnderground::kZipperEnd);
    EXPECT_EQ(row[3]->GetBodyList(1).size(), 12u);
}

TEST_F(UndergroundGeometry, ADoubleDiagonalEndsWithItsRotation)
{
    Pipe piece = Make<cVQMPipeOccupant>(2, 3, kUndergroundDoubleDiagonal, kUndergroundFlip | 1, 0);
    piece->CreateGeometry(false);
    // Both halves are built from one piece, the second of them turned, so the rotation has to be
    // back at its old value afterwards, flip bit included.
    EXPECT_EQ(piece->GetRotationAndFlip(), kUndergroundFlip | 1);
    EXPECT_EQ(piece->GetBodyList(0).size(), 21u);
    EXPECT_EQ(piece->GetBodyList(1).size(), 21u);
    // The second half is the first turned half round about the centre.
    ExpectPosition(piece->GetBodyList(1)[1], 80 - piece->GetBodyList(0)[1].x, piece->GetBodyList(0)[1].y,
                   112 - piece->GetBodyList(0)[1].z);
}

TEST_F(UndergroundGeometry, HiddenTrianglesFollowThePieceAndItsTurn)
{
    struct tCase
    {
        uint32 pieceId;
        uint8 rotationFlip;
        bool quadFlipped, hideFirst, hideSecond;
    };
    const tCase cases[] = {
        {kStraight, 0, false, true, true},
        {kStraight, 3, false, true, true},
        {kUndergroundDiagonal, 0, true, false, true},
        {kUndergroundDiagonal, 1, false, true, false},
        {kUndergroundDiagonal, kUndergroundFlip | 1, true, false, true},
        {cUnderground::kPieceDiagonalCap, 2, false, false, true},
        {cUnderground::kPieceDiagonalCap, kUndergroundFlip | 3, false, true, false},
    };
    // The cases share one cell. Each piece is shut down and taken off both lists before the next
    // is made, or the next would find it standing there.
    for (const tCase& c : cases)
    {
        Pipe piece = Make<cVQMPipeOccupant>(2, 3, c.pieceId, c.rotationFlip, 0);
        piece->SetQuadFlipAndTriHide();
        bool quadFlipped = false, hideFirst = false, hideSecond = false;
        piece->GetHiddenTriangles(quadFlipped, hideFirst, hideSecond);
        EXPECT_EQ(quadFlipped, c.quadFlipped) << c.pieceId << " " << int(c.rotationFlip);
        EXPECT_EQ(hideFirst, c.hideFirst) << c.pieceId << " " << int(c.rotationFlip);
        EXPECT_EQ(hideSecond, c.hideSecond) << c.pieceId << " " << int(c.rotationFlip);
        EXPECT_EQ(piece->HasNetworkFlag(kNetworkFlagQuadFlipped), c.quadFlipped);
        // The network flags say what is drawn, the outputs above what is hidden, so the two are
        // opposites.
        EXPECT_EQ(piece->HasNetworkFlag(kNetworkFlagDrawFirstTriangle), !c.hideFirst);
        EXPECT_EQ(piece->HasNetworkFlag(kNetworkFlagDrawSecondTriangle), !c.hideSecond);
        piece->Shutdown();
        mPieces.pop_back();
        mOccupants.Clear();
    }
}

TEST_F(UndergroundGeometry, WallsStandWhereTheNetworkStops)
{
    Pipe lone = Make<cVQMPipeOccupant>(1, 1, kStraight, 0, 0, {50, 50, 50, 50}, {58, 58, 62, 62});
    lone->CreateWalls(false);
    ASSERT_EQ(lone->GetWallCount(), 4u);
    // Edge 0 runs from corner 1 to corner 0, from the terrain down to the trench.
    const auto& wall = lone->GetWallList(0);
    ASSERT_EQ(wall.size(), 4u);
    // The four vertices go down at corner 1, across to corner 0 and up again. The wall is 58 - 50
    // = 8 m high and textures repeat every 16 m, which gives v = 8 / 16 = 0.5 at the bottom; u
    // reaches 1 across the full cell.
    ExpectPosition(wall[0], 16, 58, 32);
    ExpectPosition(wall[1], 16, 50, 32);
    ExpectPosition(wall[2], 16, 50, 16);
    ExpectPosition(wall[3], 16, 58, 16);
    EXPECT_FLOAT_EQ(wall[1].v, 0.5f);
    EXPECT_FLOAT_EQ(wall[3].u, 1);

    // The first piece continues only towards +x, into the second.
    Pipe first = Make<cVQMPipeOccupant>(4, 1, kStraight, 1, 0x00010000);
    Pipe second = Make<cVQMPipeOccupant>(5, 1, kStraight, 1, 0x00000001);
    first->CreateWalls(false);
    EXPECT_EQ(first->GetWallCount(), 3u);

    // A preview keeps its wall towards a committed piece.
    first->SetNetworkFlag(kNetworkFlagPreview);
    first->CreateWalls(false);
    EXPECT_EQ(first->GetWallCount(), 4u);
    // With both pieces previews the network continues between them and the wall goes away again.
    // Each CreateWalls starts afresh, so the count follows the flags as they stand at the call.
    second->SetNetworkFlag(kNetworkFlagPreview);
    first->CreateWalls(false);
    EXPECT_EQ(first->GetWallCount(), 3u);
}

TEST_F(UndergroundGeometry, ADiagonalHasOneDiagonalWallUnlessAConnectionSharesItsCell)
{
    // Rotation 0 joins edges 2 and 3: the wall runs from corner 1 to corner 3.
    Pipe diagonal = Make<cVQMPipeOccupant>(2, 2, kUndergroundDiagonal, 0, 0x01010000);
    diagonal->CreateWalls(false);
    ASSERT_EQ(diagonal->GetWallCount(), 1u);
    ExpectPosition(diagonal->GetWallList(0)[1], 32, 50, 48);
    ExpectPosition(diagonal->GetWallList(0)[2], 48, 50, 32);

    // The connection only has to stand in the cell. The diagonal itself stays unchanged, and its
    // walls are looked at again on the next CreateWalls.
    PlaceConnection(cVQMPipeOccupant::kKindIID, 2, 2);
    diagonal->CreateWalls(false);
    EXPECT_EQ(diagonal->GetWallCount(), 2u);
}

TEST_F(UndergroundGeometry, TheFloorIsTheCornersInWhite)
{
    Pipe piece = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0, {40, 41, 42, 43});
    piece->CreateFloor(false);
    const auto& trench = piece->GetTrenchList();
    ASSERT_EQ(trench.size(), 4u);
    for (int k = 0; k < 4; ++k)
    {
        // The heights 40 to 43 all differ, so a mix-up in the corner order would show.
        ExpectPosition(trench[size_t(k)], piece->GetCorner(k).x, 40.0f + float(k), piece->GetCorner(k).z);
        EXPECT_EQ(trench[size_t(k)].color[0], 0xFF);
    }
    // u grows with x and v with z: corner 1 lies at the far z side, corner 3 at the far x side.
    EXPECT_EQ((std::vector<float>{trench[1].u, trench[1].v, trench[3].u, trench[3].v}),
              (std::vector<float>{0, 1, 1, 0}));
}
