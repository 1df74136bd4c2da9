/*
 * Checks the triangles the road tool adds under and beside a raised piece: lips along its sides,
 * walls down to the ground and a column in the middle. A test fills in the description's side
 * segments, which are pairs of corner numbers, and its outline, which holds the column's offsets
 * for each rotation, then sets edges and heights on the cell's record. The tool hands its
 * triangles to the piece, which keeps them for the test to pick out by texture. They pile up
 * there, so each loop clears them before the next case.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMNetworks/tests/Pieces/TerrainToolFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace
{
constexpr uint32 kLip = 0x00BB0200;
constexpr uint32 kWall = 0x00BB0000;
constexpr uint32 kColumnSide = 0x08080000;
constexpr uint32 kColumnCap = 0x0912220E;
// The kind handed to AddSupportStructures. In these tests a short piece gets lips and walls from
// its segments and no column, while a tall one gets lips and a column but no walls.
constexpr int kShort = 1;
constexpr int kTall = 2;

using tPoint = std::array<float, 3>;

// A raised piece that keeps every triangle added to it, its points taken
// through the indices.
class cSupportedPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    // Points and texture coordinates are copied out through the indices, and the indices are kept
    // as well, so a test can check the winding apart from the positions.
    struct tTriangle
    {
        std::array<tPoint, 3> mPoints;
        std::array<std::array<float, 2>, 3> mUvs;
        std::array<uint32, 3> mIndices;
        uint32 mTexture;
    };

    uint8 GetRotation() override { return mRotation; }
    bool GetFlip() override { return mbFlip; }
    float GetAltitude(float, float) override { return mDeck; }
    // Takes one triangle per call and reads exactly three indices. Everything is copied, so the
    // caller's arrays need not outlive the call.
    void AddPart(const float (*positions)[3], const float (*uvs)[2], const uint32* indices,
                 uint32 textureId) override
    {
        tTriangle& triangle = mTriangles.emplace_back();
        for (int k = 0; k < 3; ++k)
        {
            const uint32 index = indices[k];
            triangle.mPoints[k] = {positions[index][0], positions[index][1], positions[index][2]};
            triangle.mUvs[k] = {uvs[index][0], uvs[index][1]};
            triangle.mIndices[k] = index;
        }
        triangle.mTexture = textureId;
    }

    std::map<uint32, int> CountByTexture() const
    {
        std::map<uint32, int> counts;
        for (const tTriangle& triangle : mTriangles)
            ++counts[triangle.mTexture];
        return counts;
    }
    std::vector<tTriangle> WithTexture(uint32 texture) const
    {
        std::vector<tTriangle> found;
        for (const tTriangle& triangle : mTriangles)
            if (triangle.mTexture == texture)
                found.push_back(triangle);
        return found;
    }

    uint8 mRotation = 0;
    bool mbFlip = false;
    float mDeck = 0;
    std::vector<tTriangle> mTriangles;
};

// Cell (2, 3): corners 0 to 3 at (32, 48), (32, 64), (48, 64), (48, 48).
class NetworkSupportStructuresTest : public TerrainToolFixture
{
protected:
    void SetUp() override
    {
        TerrainToolFixture::SetUp();
        mRecord = &mRoad->AddCell(2, 3, kRoadFlag);
        // The corners lie at 5 m over ground at 0 m, so there is a gap to fill unless a test
        // raises the ground.
        SetCornerHeights({5, 5, 5, 5});
        // Four (x, z) offsets from the cell's centre for rotation 0: a column 2 wide in x and 4
        // long in z.
        mDescription.mOutline = {-1, -2, 1, -2, 1, 2, -1, 2};
        // Rotations 1 to 3 follow with eight floats each. The factor rotation + 2 gives each
        // rotation its own numbers, so reading the wrong block shows up: rotation 1 starts at (-2
        // * 3, -1 * 3) = (-6, -3).
        for (int rotation = 1; rotation < 4; ++rotation)
            for (float offset : {-2.0f, -1.0f, 2.0f, 1.0f, 2.0f, 1.0f, -2.0f, -1.0f})
                mDescription.mOutline.push_back(offset * float(rotation + 2));
    }

    void SetCornerHeights(const std::array<float, 4>& heights)
    {
        std::copy(heights.begin(), heights.end(), mRecord->mHeights);
    }
    // Edge bytes of the road in the cell, edge e in byte e.
    void ConnectEdges(uint32 word) { mRecord->mEdges[cIVQMNetworkManager::kRoad].SetWord(word); }
    void Add(int kind) { mRoad->AddSupportStructures(&mPiece, *mRecord, &mDescription, kind); }

    cVQMNetworkCellInfo* mRecord = nullptr;
    cVQMNetworkSupportStructInfo mDescription;
    cSupportedPiece mPiece;
};

TEST_F(NetworkSupportStructuresTest, TallPieceGetsLipsOnOpenSidesAndOneColumn)
{
    // A road along z connects edges 1 and 3; sides 0-1 and 2-3 are open.
    ConnectEdges(0x01000100);
    // Four pairs of corners that go once round the cell: 0-1, 1-2, 2-3 and 3-0.
    mDescription.mSideSegments = {0, 1, 1, 2, 2, 3, 3, 0};
    Add(kTall);
    // Two open sides at four lip triangles each make 8. The column has four faces of two
    // triangles, also 8, and a cap of two.
    EXPECT_EQ(mPiece.CountByTexture(), (std::map<uint32, int>{{kLip, 8}, {kColumnSide, 8}, {kColumnCap, 2}}));
}

TEST_F(NetworkSupportStructuresTest, ShortPieceGetsWallsAndLipsExceptOnConnectedEdges)
{
    struct tCase
    {
        // Corner numbers of the segment's two ends; 4 stands for the centre of the cell.
        uint32 mFrom, mTo;
        uint32 mEdges;
        int mLips;
        // Height of the wall's top at the first end. Under a lip the wall starts 3 m below the
        // corner's 5 m, at 2 m; on a connected edge, which has no lip, it starts just 0.01 m
        // below, at 4.99 m.
        float mWallTop;
    };
    // Corners 0-1 share edge 0; a diagonal or the centre never lies on one.
    for (const tCase& c : {tCase{0, 1, 0x00000000, 4, 2.0f}, tCase{0, 1, 0x00000001, 0, 4.99f},
                           tCase{1, 0, 0x00000001, 0, 4.99f}, tCase{1, 3, 0x01010101, 4, 2.0f},
                           tCase{4, 2, 0x01010101, 4, 2.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.mFrom << "-" << c.mTo << " edges " << c.mEdges);
        mPiece.mTriangles.clear();
        // The word 0x00000001 connects edge 0 only, and the tool must find it for 1-0 as well as
        // 0-1. The word 0x01010101 connects all four edges, so a lip that still appears shows the
        // segment was not taken for an edge.
        ConnectEdges(c.mEdges);
        mDescription.mSideSegments = {c.mFrom, c.mTo};
        Add(kShort);
        EXPECT_EQ(mPiece.WithTexture(kLip).size(), size_t(c.mLips));
        const auto walls = mPiece.WithTexture(kWall);
        // Must stop the test on a wrong count, since the lines below index into the list.
        ASSERT_EQ(walls.size(), 4u);
        // The first wall triangle runs from the top of its first end down to
        // the ground there.
        EXPECT_FLOAT_EQ(walls[0].mPoints[0][1], c.mWallTop);
        EXPECT_FLOAT_EQ(walls[0].mPoints[1][1], 0.0f);
    }
}

TEST_F(NetworkSupportStructuresTest, DescriptionCornersFollowTheRotationAndTheFlip)
{
    struct tCase
    {
        uint8 mRotation;
        bool mbFlip;
        uint32 mFrom, mTo;
        // The corners of the cell where the lip is expected to start and end, once the
        // description's corners have been turned and mirrored.
        int mCellFrom, mCellTo;
    };
    // The tops of the lips at the corners, 1.5 m over the deck.
    const tPoint corners[4] = {{32, 11.5f, 48}, {32, 12.5f, 64}, {48, 13.5f, 64}, {48, 14.5f, 48}};
    // Each corner gets a height of its own, so a mixed-up corner shows in the height as well as in
    // the position.
    SetCornerHeights({10, 11, 12, 13});
    // Rotation 1 moves each corner back by one, so 0-1 becomes 3-0. A flip mirrors the turned
    // corners in x, which swaps 0 with 3 and 1 with 2, and also swaps the ends. Rotation 3 flipped
    // thus takes 0-1 to 1-2, mirrors it to 2-1 and swaps it to 1-2.
    for (const tCase& c :
         {tCase{0, false, 0, 1, 0, 1}, tCase{1, false, 0, 1, 3, 0}, tCase{1, false, 2, 3, 1, 2},
          tCase{0, true, 0, 1, 2, 3}, tCase{0, true, 2, 3, 0, 1}, tCase{3, true, 0, 1, 1, 2}})
    {
        SCOPED_TRACE(testing::Message()
                     << int(c.mRotation) << (c.mbFlip ? " flipped " : " ") << c.mFrom << "-" << c.mTo);
        mPiece.mTriangles.clear();
        mPiece.mRotation = c.mRotation;
        mPiece.mbFlip = c.mbFlip;
        mDescription.mSideSegments = {c.mFrom, c.mTo};
        Add(kShort);
        // The lip's first triangle joins the top of its first end, the
        // bottom of that end and the top of its second end.
        const auto lips = mPiece.WithTexture(kLip);
        ASSERT_EQ(lips.size(), 4u);
        EXPECT_EQ(lips[0].mPoints[0], corners[c.mCellFrom]);
        EXPECT_EQ(lips[0].mPoints[2], corners[c.mCellTo]);
    }
}

TEST_F(NetworkSupportStructuresTest, LipTextureRunsAlongTheSide)
{
    mDescription.mSideSegments = {0, 1, 1, 2};
    Add(kShort);
    const auto lips = mPiece.WithTexture(kLip);
    ASSERT_EQ(lips.size(), 8u);
    // Side 0-1 runs along z from 48 to 64, side 1-2 along x from 32 to 48.
    EXPECT_EQ(lips[0].mUvs, (std::array<std::array<float, 2>, 3>{{{3, 0}, {3, 1}, {4, 0}}}));
    // The first coordinate is the world position divided by 16: x from 32 to 48 gives 2 to 3, and
    // z from 48 to 64 gives 3 to 4 for the first side. The second is 0 at the top and 1 at the
    // bottom. Each side has four triangles, so index 4 opens the second side.
    EXPECT_EQ(lips[4].mUvs, (std::array<std::array<float, 2>, 3>{{{2, 0}, {2, 1}, {3, 0}}}));
}

TEST_F(NetworkSupportStructuresTest, PylonStandsOnTheLowestCornerAndMirrorsOnlyItsX)
{
    struct tCase
    {
        uint8 mRotation;
        bool mbFlip;
        tPoint mFirstTop;
        std::array<uint32, 3> mWinding;
    };
    // Centre (40, 56); rotation 0 offset 0 is (-1, -2), rotation 1 (-6, -3).
    mPiece.mDeck = 9.0f;
    // The third corner is the lowest at 0.5 m, and the column must go down to it so that no side
    // hangs in the air.
    mGround.mHeights = {
        {Vertex(2, 3), 1.0f}, {Vertex(2, 4), 2.0f}, {Vertex(3, 4), 0.5f}, {Vertex(3, 3), 3.0f}};
    // The top lies 1.3 m under the deck: 9 - 1.3 = 7.7. Offset (-1, -2) from the centre gives (39,
    // 54), and flipped (41, 54); rotation 1 flipped gives (40 + 6, 56 - 3) = (46, 53). Mirroring
    // turns a triangle's facing round, so the flipped cases swap the last two indices.
    for (const tCase& c :
         {tCase{0, false, {39, 7.7f, 54}, {0, 1, 2}}, tCase{0, true, {41, 7.7f, 54}, {0, 2, 1}},
          tCase{1, true, {46, 7.7f, 53}, {0, 2, 1}}})
    {
        SCOPED_TRACE(testing::Message() << int(c.mRotation) << (c.mbFlip ? " flipped" : ""));
        mPiece.mTriangles.clear();
        mPiece.mRotation = c.mRotation;
        mPiece.mbFlip = c.mbFlip;
        cVQMNetworkTool::tSupportInstance instance{&mDescription, {}, {}};
        // Called directly rather than through Add, so the column's 8 side and 2 cap triangles are
        // all the piece receives.
        mRoad->AddSupportPylon(&mPiece, instance, *mRecord);
        ASSERT_EQ(mPiece.mTriangles.size(), 10u);
        const auto sides = mPiece.WithTexture(kColumnSide);
        ASSERT_EQ(sides.size(), 8u);
        EXPECT_EQ(sides[0].mIndices, c.mWinding);
        EXPECT_FLOAT_EQ(sides[0].mPoints[0][0], c.mFirstTop[0]);
        EXPECT_FLOAT_EQ(sides[0].mPoints[0][1], c.mFirstTop[1]);
        EXPECT_FLOAT_EQ(sides[0].mPoints[0][2], c.mFirstTop[2]);
        EXPECT_FLOAT_EQ(sides[0].mPoints[1][1], 0.5f) << "the column reaches the lowest corner's ground";
    }
}

TEST_F(NetworkSupportStructuresTest, SegmentsOnTheGroundGetNothing)
{
    // The segment's ends lie 0 m and 0.005 m above the ground. So small a gap counts as resting on
    // it, and neither lip nor wall is added.
    mGround.mHeights = {{Vertex(2, 3), 5.0f}, {Vertex(2, 4), 4.995f}};
    mDescription.mSideSegments = {0, 1};
    Add(kShort);
    EXPECT_TRUE(mPiece.mTriangles.empty());
}

TEST_F(NetworkSupportStructuresTest, IncompleteDescriptionsAddOnlyWhatTheyDescribe)
{
    struct tCase
    {
        bool mbSegments;
        bool mbOutline;
        int mKind;
        size_t mTriangles;
    };
    // Both lists are kept outside the description, because the loop overwrites its members with
    // full or empty ones.
    const std::vector<uint32> segments = {0, 1};
    const std::vector<float> outline = mDescription.mOutline;
    // An outline alone gives a tall piece its 10 column triangles and a short piece nothing. A
    // segment alone gives a tall piece its 4 lip triangles, and with neither list nothing is
    // added.
    for (const tCase& c : {tCase{false, true, kTall, 10}, tCase{false, true, kShort, 0},
                           tCase{true, false, kTall, 4}, tCase{false, false, kTall, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.mbSegments << c.mbOutline << c.mKind);
        mPiece.mTriangles.clear();
        mDescription.mSideSegments = c.mbSegments ? segments : std::vector<uint32>{};
        mDescription.mOutline = c.mbOutline ? outline : std::vector<float>{};
        Add(c.mKind);
        EXPECT_EQ(mPiece.mTriangles.size(), c.mTriangles);
    }
}
} // namespace
