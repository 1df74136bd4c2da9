/*
 * Checks the polygon clipper by cutting small meshes against a box and comparing the vertices,
 * indices and primitive ranges that come out. Most tests fill a ClipRun, call Run once and read
 * its output fields; the recycling and colour tests drive the clipper directly. Expected values
 * follow from simple geometry, so a cut point can be worked out by hand from the edge's end
 * points. Clippers come from a shared pool, so each one allocated is handed back with Free.
 */
#include "VQMNetworks/Tool/cVQMPolygonClipper.h"
#include "VQMNetworks/Tool/cVQMPolygonClipperCommon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
using Clipper = cVQMPolygonClipper<sVF_V3F_T2F>;
using ColourClipper = cVQMPolygonClipper<sVF_V3F_C4UB_T2F>;

// The texture coordinates repeat x and z, so they should keep matching the position after a cut.
sVF_V3F_T2F Vertex(float x, float y, float z)
{
    return {x, y, z, x, z};
}

// A unit box from (0, 0, 0) to (10, 10, 10) around a mesh without an index
// list unless one is given.
struct ClipRun
{
    std::vector<sVF_V3F_T2F> mVertices;
    std::vector<uint16> mIndices;
    // Input and output: AddPrimitives rewrites these ranges in place, so after Run they refer to
    // the output indices.
    std::vector<cQ3DPrimitiveData> mPrimitives;
    bool mbYOnly = false;
    cQ3DVector3 mMin{0, 0, 0};
    cQ3DVector3 mMax{10, 10, 10};

    std::vector<sVF_V3F_T2F> mOutVertices;
    std::vector<uint16> mOutIndices;
    uint32 mKept = 0;
    bool mbOverflowed = false;

    // Box and source are set before any primitive is added, and the results are read before the
    // clipper goes back to the pool. Meant for one call per ClipRun, since the primitives have
    // been rewritten afterwards.
    void Run()
    {
        Clipper* clipper = Clipper::Allocate();
        clipper->SetClipBox(mMin, mMax, mbYOnly);
        clipper->SetSource(reinterpret_cast<const uint8*>(mVertices.data()),
                           mVertices.size() * sizeof(sVF_V3F_T2F), sizeof(sVF_V3F_T2F));
        // Without primitives of its own, the mesh becomes one triangle list over all indices, or
        // over all vertices if there are no indices.
        if (mPrimitives.empty())
            mPrimitives.push_back(
                {kGDPrimTriangles, 0, uint32(mIndices.empty() ? mVertices.size() : mIndices.size())});
        mKept = clipper->AddPrimitives(mPrimitives.data(), mIndices.empty() ? nullptr : mIndices.data(),
                                       mIndices.size(), uint32(mPrimitives.size()));
        mbOverflowed = clipper->HasOverflowed();
        std::vector<uint8> bytes;
        const uint32 count = clipper->MoveTo(bytes, mOutIndices);
        mOutVertices.resize(count);
        // With nothing emitted, data() may be null, which memcpy does not allow even for zero
        // bytes.
        if (!bytes.empty())
            std::memcpy(mOutVertices.data(), bytes.data(), bytes.size());
        Clipper::Free(clipper);
    }
};

// All three heights are negative while x and z lie within the box, so the floor plane alone must
// reject the triangle, in both modes.
TEST(PolygonClipper, TriangleBeyondOnePlaneIsDropped)
{
    for (bool yOnly : {false, true})
    {
        ClipRun run;
        run.mbYOnly = yOnly;
        run.mVertices = {Vertex(1, -5, 1), Vertex(9, -1, 1), Vertex(5, -3, 9)};
        run.Run();
        EXPECT_EQ(run.mKept, 0u);
        EXPECT_TRUE(run.mOutIndices.empty());
        EXPECT_TRUE(run.mOutVertices.empty());
    }
}

// Two triangles form a square and share corners 0 and 2. Six indices must yield four vertices, not
// six, so an uncut source vertex is emitted once and then reused.
TEST(PolygonClipper, InsideTrianglesShareTheirSourceVertices)
{
    ClipRun run;
    run.mVertices = {Vertex(1, 1, 1), Vertex(9, 1, 1), Vertex(9, 1, 9), Vertex(1, 1, 9)};
    run.mIndices = {0, 1, 2, 0, 2, 3};
    run.Run();
    ASSERT_EQ(run.mKept, 1u);
    EXPECT_EQ(run.mOutIndices, (std::vector<uint16>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(run.mOutVertices.size(), 4u);
    EXPECT_EQ(run.mOutVertices[3].z, 9.0f);
    EXPECT_EQ(run.mPrimitives[0].mFirst, 0u);
    EXPECT_EQ(run.mPrimitives[0].mCount, 6u);
}

// Heights run from -4 to 4 along both edges at vertex 0, so each is cut at t = 0.5. Two cut points
// and two kept corners make a four-sided polygon: two triangles, six indices.
TEST(PolygonClipper, OneVertexBelowTheFloorGivesTwoFanTriangles)
{
    ClipRun run;
    run.mbYOnly = true;
    run.mVertices = {Vertex(2, -4, 2), Vertex(8, 4, 2), Vertex(5, 4, 8)};
    run.Run();
    ASSERT_EQ(run.mOutIndices.size(), 6u);
    ASSERT_EQ(run.mOutVertices.size(), 4u);
    for (const sVF_V3F_T2F& vertex : run.mOutVertices)
        EXPECT_GE(vertex.y, 0.0f);
    // Fan from the first emitted corner.
    EXPECT_EQ(run.mOutIndices[0], run.mOutIndices[3]);
    // The cut points lie on the floor, halfway along both edges.
    int onFloor = 0;
    // An exact comparison works because -4 + 0.5 * 8 is exactly 0 in floating point.
    for (const sVF_V3F_T2F& vertex : run.mOutVertices)
        onFloor += vertex.y == 0.0f;
    EXPECT_EQ(onFloor, 2);
}

// The edge climbs 30 units from -10. It meets the floor at t = 10/30, x about 3.33, and the
// ceiling at t = 20/30, x about 6.67. Emitting them in the other order would twist the polygon.
TEST(PolygonClipper, EdgeAcrossBothFloorAndCeilingCutsNearerItsStartFirst)
{
    ClipRun run;
    run.mbYOnly = true;
    // Edge 0 -> 1 runs from below the floor to above the ceiling.
    run.mVertices = {Vertex(0, -10, 0), Vertex(10, 20, 0), Vertex(5, 5, 5)};
    run.Run();
    ASSERT_GE(run.mOutVertices.size(), 2u);
    // The first two vertices emitted are the crossings of that edge.
    EXPECT_FLOAT_EQ(run.mOutVertices[0].y, 0.0f);
    EXPECT_FLOAT_EQ(run.mOutVertices[1].y, 10.0f);
    EXPECT_LT(run.mOutVertices[0].x, run.mOutVertices[1].x);
}

// Coordinates of exactly 0 or 10 count as inside, so the first triangle passes through uncut with
// its three vertices.
TEST(PolygonClipper, BoundIsInsideAndNaNClipsWithoutHarm)
{
    ClipRun onBound;
    onBound.mVertices = {Vertex(0, 0, 0), Vertex(10, 10, 0), Vertex(10, 0, 10)};
    onBound.Run();
    EXPECT_EQ(onBound.mOutVertices.size(), 3u);
    EXPECT_EQ(onBound.mOutIndices, (std::vector<uint16>{0, 1, 2}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (bool yOnly : {false, true})
    {
        ClipRun withNaN;
        withNaN.mbYOnly = yOnly;
        withNaN.mVertices = {Vertex(nan, nan, nan), Vertex(-5, 20, -5), Vertex(15, -3, 15)};
        withNaN.Run();
        // NaN fails every ordered comparison, so no positions are expected here, only that each
        // index refers to a vertex that was emitted.
        for (uint16 index : withNaN.mOutIndices)
            EXPECT_LT(index, withNaN.mOutVertices.size());
    }
}

// The middle range disappears, so the third moves up to slot 1 and its first index drops from 6 to
// 3.
TEST(PolygonClipper, EmptiedPrimitivesAreRemovedAndTheRestCloseUp)
{
    ClipRun run;
    run.mVertices = {Vertex(1, 1, 1),  Vertex(2, 1, 1),  Vertex(1, 1, 2),  // kept
                     Vertex(20, 1, 1), Vertex(21, 1, 1), Vertex(20, 1, 2), // beyond max.x
                     Vertex(3, 1, 3),  Vertex(4, 1, 3),  Vertex(3, 1, 4)}; // kept
    run.mPrimitives = {{kGDPrimTriangles, 0, 3}, {kGDPrimTriangles, 3, 3}, {kGDPrimTriangles, 6, 3}};
    run.Run();
    ASSERT_EQ(run.mKept, 2u);
    EXPECT_EQ(run.mPrimitives[0].mFirst, 0u);
    EXPECT_EQ(run.mPrimitives[0].mCount, 3u);
    EXPECT_EQ(run.mPrimitives[1].mFirst, 3u);
    EXPECT_EQ(run.mPrimitives[1].mCount, 3u);
    // Output vertex 3 is source vertex 6, the first of the last triangle.
    EXPECT_EQ(run.mOutVertices[3].x, 3.0f);
}

// Two kinds of excess at once: index 7 in a mesh of three vertices, and a count of 9 over a list
// of six indices. Only the first triangle survives.
TEST(PolygonClipper, IndicesBeyondTheMeshDropTheirTriangle)
{
    ClipRun run;
    run.mVertices = {Vertex(1, 1, 1), Vertex(2, 1, 1), Vertex(1, 1, 2)};
    run.mIndices = {0, 1, 2, 0, 1, 7};
    run.mPrimitives = {{kGDPrimTriangles, 0, 9}};
    run.Run();
    EXPECT_EQ(run.mOutIndices, (std::vector<uint16>{0, 1, 2}));
}

// Every vertex of a cut mesh lies in the box on the clipped axes.
TEST(PolygonClipper, RandomTrianglesEndInsideTheBox)
{
    // A fixed seed keeps the generator's sequence the same on every run.
    std::mt19937 random(7);
    // Reaches 8 units past the box on either side, so triangles can fall inside, outside or across
    // its planes.
    std::uniform_real_distribution<float> coordinate(-8.0f, 18.0f);
    for (bool yOnly : {false, true})
    {
        ClipRun run;
        run.mbYOnly = yOnly;
        for (int index = 0; index < 600; ++index)
            run.mVertices.push_back(Vertex(coordinate(random), coordinate(random), coordinate(random)));
        run.Run();
        // Cut points are interpolated in floats and may miss the plane by a rounding error.
        const float slack = 1e-3f;
        for (uint16 index : run.mOutIndices)
        {
            // Asserted, not expected, because the next line reads through the index.
            ASSERT_LT(index, run.mOutVertices.size());
            const sVF_V3F_T2F& vertex = run.mOutVertices[index];
            if (yOnly)
            {
                EXPECT_GE(vertex.y, -slack);
                EXPECT_LE(vertex.y, 10 + slack);
            }
            else
            {
                EXPECT_GE(vertex.x, -slack);
                EXPECT_LE(vertex.x, 10 + slack);
                EXPECT_GE(vertex.z, -slack);
                EXPECT_LE(vertex.z, 10 + slack);
            }
        }
        EXPECT_EQ(run.mOutIndices.size() % 3, 0u);
    }
}

// Sixteen-bit indices address 65536 vertices. All of these lie inside the box and none is shared
// through an index list, so the output needs more than that.
TEST(PolygonClipper, MoreVerticesThanSixteenBitIndicesOverflow)
{
    ClipRun run;
    for (int index = 0; index < 70000; ++index)
        run.mVertices.push_back(Vertex(1 + (index % 3), 1, 1 + (index % 5)));
    // 69999 is 3 * 23333, which leaves whole triangles only.
    run.mVertices.resize(69999);
    run.Run();
    EXPECT_TRUE(run.mbOverflowed);
}

// At most one spare is kept. The freed clipper comes back on the next Allocate, and a second
// request while it is in use must get a different one.
TEST(PolygonClipper, SpareClipperIsRecycled)
{
    Clipper* first = Clipper::Allocate();
    Clipper::Free(first);
    Clipper* again = Clipper::Allocate();
    EXPECT_EQ(again, first);
    Clipper* second = Clipper::Allocate();
    EXPECT_NE(second, first);
    Clipper::Free(again);
    Clipper::Free(second); // a spare exists: destroyed
    EXPECT_TRUE(Clipper::StaticShutdown(nullptr));
}

// At t = 0.25 the channels come to 7.5, 63.75, 191.25 and 100, and the fraction is dropped, not
// rounded.
TEST(PolygonClipper, ColourBytesTruncateTowardZero)
{
    sVF_V3F_C4UB_T2F a{0, 0, 0, {10, 0, 255, 100}, 0, 0};
    sVF_V3F_C4UB_T2F b{4, 8, 12, {0, 255, 0, 100}, 1, 2};
    const sVF_V3F_C4UB_T2F quarter = cVQMPolygonClipperCommon::Interpolate(a, b, 0.25f);
    EXPECT_EQ(quarter.color[0], 7);
    EXPECT_EQ(quarter.color[1], 63);
    EXPECT_EQ(quarter.color[2], 191);
    EXPECT_EQ(quarter.color[3], 100);
    EXPECT_EQ(quarter.y, 2.0f);
    EXPECT_EQ(cVQMPolygonClipperCommon::Interpolate(a, b, 0.5f).color[1], 127);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN to an integer is undefined in C++, so the result of 0 has to be produced
    // deliberately.
    EXPECT_EQ(cVQMPolygonClipperCommon::Interpolate(a, b, nan).color[0], 0);

    // The colour layout clips through the same passes.
    ColourClipper* clipper = ColourClipper::Allocate();
    // Same shape as in the one-vertex-below-the-floor test: both cuts fall at t = 0.5, where 0 and
    // 200 blend to 100.
    const sVF_V3F_C4UB_T2F mesh[3] = {{2, -4, 2, {0, 0, 0, 0}, 0, 0},
                                      {8, 4, 2, {200, 200, 200, 200}, 0, 0},
                                      {5, 4, 8, {200, 200, 200, 200}, 0, 0}};
    clipper->SetClipBox({0, 0, 0}, {10, 10, 10}, true);
    clipper->SetSource(reinterpret_cast<const uint8*>(mesh), sizeof(mesh), sizeof(sVF_V3F_C4UB_T2F));
    cQ3DPrimitiveData primitive{kGDPrimTriangles, 0, 3};
    EXPECT_EQ(clipper->AddPrimitives(&primitive, nullptr, 0, 1), 1u);
    for (const sVF_V3F_C4UB_T2F& vertex : clipper->GetOutputVertices())
    {
        if (vertex.y == 0.0f)
        {
            EXPECT_EQ(vertex.color[0], 100);
        }
    }
    ColourClipper::Free(clipper);
}
} // namespace
