/*
 * Builds single underground pieces through the fixture and checks how they are drawn and where the
 * subway's paths run. Pipes are tested for their water state, which decides their tint and when
 * they are redrawn. For subways, asking for the path info also settles a bottom quad, whose height
 * depends on the kind of piece, and altitudes and paths are then taken from that quad. The
 * recording doubles for rendering, drawing and resources hold the evidence the checks read.
 */
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/PathSetFromText.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/tests/Underground/UndergroundPieceFixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace
{
using Pipe = cJXAutoRefCount<cVQMPipeOccupant>;
using Subway = cJXAutoRefCount<cVQMSubwayOccupant>;

// Both lengths are measured down from the body's origin at 57: an ordinary tube has its bottom at
// 57 - 2.971 = 54.029, a zipper piece at 57 - 3.555 = 53.445.
constexpr float kSubwayTubeHeight = 2.971f;
constexpr float kZipperBottomDepth = 3.555f;

class PipesAndSubways : public UndergroundPieceFixture
{
};
} // namespace

TEST_F(PipesAndSubways, OnlyAChangeOfWaterRedrawsAPipe)
{
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    EXPECT_FALSE(pipe->IsWatered());
    pipe->SetWateredState(false);
    EXPECT_TRUE(mRender.mChanges.empty());
    pipe->SetWateredState(true);
    DrawInPass(*pipe, 1);
    // Repeating the state after the pipe has been drawn must not ask for another redraw, so the
    // count stays at 1 until the water is taken away.
    pipe->SetWateredState(true);
    EXPECT_EQ(mRender.mChanges.size(), 1u);
    pipe->SetWateredState(false);
    EXPECT_EQ(mRender.mChanges.size(), 2u);
}

TEST_F(PipesAndSubways, ADryPipeIsTintedRedAndAWateredOneIsNot)
{
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    Subway subway = Make<cVQMSubwayOccupant>(3, 3, kStraight, 0, 0);
    DrawInPass(*pipe, 1);
    pipe->SetWateredState(true);
    DrawInPass(*pipe, 1);
    DrawInPass(*subway, 1);
    // Shades are recorded in drawing order: the dry pipe, the same pipe with water, then the
    // subway, which keeps plain white.
    ASSERT_EQ(mDraw.mShades.size(), 3u);
    const cQ3DVector3 expected[3] = {{0.8f, 0.23f, 0.23f}, {1, 1, 1}, {1, 1, 1}};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ(mDraw.mShades[size_t(k)].x, expected[k].x);
        EXPECT_FLOAT_EQ(mDraw.mShades[size_t(k)].y, expected[k].y);
        EXPECT_FLOAT_EQ(mDraw.mShades[size_t(k)].z, expected[k].z);
    }
}

TEST_F(PipesAndSubways, EachKindHasItsTypeModelOffsetAndTemplates)
{
    Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 0, 0);
    Subway subway = Make<cVQMSubwayOccupant>(3, 3, kStraight, 0, 0);
    EXPECT_EQ(pipe->GetNetworkType(), cIVQMNetworkManager::kPipe);
    EXPECT_EQ(subway->GetNetworkType(), cIVQMNetworkManager::kSubway);
    EXPECT_EQ(pipe->GetModelInstanceOffset(), 0x06000000u);
    EXPECT_EQ(subway->GetModelInstanceOffset(), 0x07000000u);
    const auto& pipes = cVQMPipeOccupant::GeometryInfo();
    const auto& subways = cVQMSubwayOccupant::GeometryInfo();
    EXPECT_EQ(pipes.straightZipperTopVerts, nullptr);
    // The pointer has to be asserted before the elements below are read, because it is null for a
    // kind without zipper templates, as it is for pipes.
    ASSERT_NE(subways.straightZipperTopVerts, nullptr);
    EXPECT_FLOAT_EQ(subways.straightZipperTopVerts[5].z, 4);
    EXPECT_FLOAT_EQ(subways.straightZipperBottomVerts[4].y, -kZipperBottomDepth);
    EXPECT_FLOAT_EQ(subways.straightCapEndVerts[1].y, -4.528f);
    EXPECT_FLOAT_EQ(pipes.diagonalPieceVerts[12].z, 2.374f);
    EXPECT_FLOAT_EQ(subways.diagonalCapEndVerts[3].x, -2.251f);
    EXPECT_EQ(pipes.textures[cVQMUndergroundOccupant::kTexDiagonal + 1], 0x0A3813E1u);
    EXPECT_EQ(subways.textures[cVQMUndergroundOccupant::kTexZipperEndBottom], 0x6A1B0358u);
}

TEST_F(PipesAndSubways, AnOrdinarySubwayMirrorsItsTubeBelowGroundForItsPaths)
{
    Subway subway = Make<cVQMSubwayOccupant>(2, 3, kStraight, 0, 0);
    // No path template is registered in this test, hence the null result. The bottom quad is
    // available all the same.
    EXPECT_EQ(subway->GetPathInfo(), nullptr);
    const auto& bottom = subway->GetBottomQuad();
    // The body sits at 57; its top edge stands the tube's height above that.
    for (const auto& corner : bottom)
        EXPECT_NEAR(corner.y, 57 - kSubwayTubeHeight, 1e-4f);
    EXPECT_FLOAT_EQ(subway->GetAltitude(bottom[0].x, bottom[0].z), bottom[0].y - 0.5f);
    // The middle of cell (2, 3) is (2 * 16 + 8, 3 * 16 + 8) = (40, 56). Altitude lies 0.5 below
    // the quad, so 54.029 becomes 53.529.
    EXPECT_NEAR(subway->GetAltitude(40, 56), 57 - kSubwayTubeHeight - 0.5f, 1e-4f);
}

TEST_F(PipesAndSubways, AStraightSubwayLaysItsTemplateOnItsBottomQuad)
{
    cRecordingResourceManager resources;
    cJXAutoRefCount<cVQMPathInfo> tube =
        PathSetFromText("VQMPATHS\n1.2\n1\n0\n1\n4\n0\n0\n2\n0\n3\n-8,0,9\n0,0,9\n8,0,9\n");
    ASSERT_TRUE(tube);
    // Registers the template under the key the subway looks up for a straight piece. Without this
    // entry GetPathInfo returns null.
    resources.mObjects[{cIVQMPathInfo::kResourceType, 0xA966883F, 0x06000000 | kStraight}] =
        static_cast<cIVQMPathInfo*>(tube);
    WL::spRM = &resources;
    const float floor = 57 - kSubwayTubeHeight - 0.5f;
    // The template runs from -8 to 8 around the cell's middle, which puts it at x 32 to 48 with z
    // 56. One quarter turn makes it run along z from 48 to 64 at x 40 and moves its sides from 0
    // and 2 to 1 and 3. The template's own height of 9 is replaced by the floor.
    for (const auto& [rotation, key, first, last] :
         {std::tuple{uint8(0), VQMPathKey::Make(0, 4, 0, 0, 2), cQ3DVector3{32, floor, 56},
                     cQ3DVector3{48, floor, 56}},
          std::tuple{uint8(1), VQMPathKey::Make(0, 4, 0, 1, 3), cQ3DVector3{40, floor, 48},
                     cQ3DVector3{40, floor, 64}}})
    {
        Subway subway = Make<cVQMSubwayOccupant>(2, 3, kStraight, rotation, 0);
        cIVQMPathInfo* paths = subway->GetPathInfo();
        ASSERT_NE(paths, nullptr);
        float length = 0;
        const cIVQMPathInfo::Points* points = paths->GetPath(key, &length);
        ASSERT_NE(points, nullptr) << int(rotation);
        ASSERT_EQ(points->size(), 3u);
        for (const auto& [point, expected] : {std::pair{points->front(), first}, {points->back(), last}})
        {
            EXPECT_NEAR(point.x, expected.x, 1e-4f) << int(rotation);
            EXPECT_NEAR(point.y, expected.y, 1e-4f) << int(rotation);
            EXPECT_NEAR(point.z, expected.z, 1e-4f) << int(rotation);
        }
        EXPECT_NEAR(length, 16, 1e-3f);
        EXPECT_FALSE(paths->UseElevation());
        // The shift binds tighter than the mask, so this passes the second-lowest byte of the key
        // and then the lowest one as the two sides.
        EXPECT_EQ(subway->PathConnectionExists(4, key >> 8 & 0xFF, key & 0xFF), 1);
        // Asking again must return the same object, so the paths are built once per piece.
        EXPECT_EQ(subway->GetPathInfo(), paths);
    }
    EXPECT_EQ(Make<cVQMSubwayOccupant>(4, 3, cVQMUndergroundOccupant::kPieceDiagonalA, 0, 0)->GetPathInfo(),
              nullptr)
        << "no template for a diagonal";
    // The resource manager is a local object, so the global pointer has to be cleared before it
    // goes out of scope.
    WL::spRM = nullptr;
}

TEST_F(PipesAndSubways, AZipperMiddleKeepsItsPathsAtTheBottomOfTheTube)
{
    // Corners 10 m under the body's origin, where straight neighbours meet it.
    std::vector<Subway> row;
    for (int x = 1; x <= 5; ++x)
        row.push_back(Make<cVQMSubwayOccupant>(x, 3, kStraight, 1, kAlongX, {47, 47, 47, 47}));
    // The result is dropped; the call is made for the zipper type and bottom quad it leaves
    // behind. Index 2 is the piece at x = 3, with two neighbours on either side, which makes it a
    // middle piece.
    row[2]->GetPathInfo();
    ASSERT_EQ(row[2]->GetBuiltZipperType(), cVQMUndergroundOccupant::kZipperMiddle);
    for (const auto& corner : row[2]->GetBottomQuad())
        EXPECT_NEAR(corner.y, 57 - kZipperBottomDepth, 1e-4f);
}

TEST_F(PipesAndSubways, AltitudeFollowsTheTwoTrianglesOfTheBottomQuad)
{
    // A diagonal has no tube body to lay paths on: its trench carries them.
    Subway subway =
        Make<cVQMSubwayOccupant>(2, 3, cVQMUndergroundOccupant::kPieceDiagonalA, 0, 0, {40, 44, 48, 52});
    subway->CreateGeometry(false);
    subway->InitPathBottomQuad();
    // The four heights belong to the cell's corners in the order (32, 48), (32, 64), (48, 64),
    // (48, 48). Since 40, 44, 48 and 52 all differ, a swapped corner would show up at once.
    EXPECT_FLOAT_EQ(subway->GetAltitude(32, 48), 40 - 0.5f);
    EXPECT_FLOAT_EQ(subway->GetAltitude(32, 64), 44 - 0.5f);
    EXPECT_FLOAT_EQ(subway->GetAltitude(48, 64), 48 - 0.5f);
    EXPECT_FLOAT_EQ(subway->GetAltitude(48, 48), 52 - 0.5f);
}
