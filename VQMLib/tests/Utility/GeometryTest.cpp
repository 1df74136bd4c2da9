/*
 * Checks the rectangle, cell region and geometry helpers against small cases worked out by hand.
 * Integer rectangles and regions count cells, with both ends included, while the float helpers
 * work on points, lines, planes, boxes and polygons passed as plain arrays. Many cases sit right
 * on a border, since whether a touch counts differs from one helper to another.
 */
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Utility/VQMRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{
namespace geo = VQMGeometryUtilities;

// Two rectangles and what IntersectRect should give; without an overlap the expected rectangle is
// all zeros.
struct IntersectCase
{
    VQMRect<int> a, b, expected;
    bool overlaps;
};

// The members of a region as rows of '#' and '.', z down, x across.
std::string MemberPicture(const VQMCellRegion<int>& region)
{
    std::string rows;
    // Bounds are inclusive, hence the <= in both loops: bounds {0, 0, 3, 2} give three rows of
    // four characters.
    const VQMRect<int>& b = region.Bounds();
    for (int z = b.z1; z <= b.z2; ++z)
    {
        for (int x = b.x1; x <= b.x2; ++x)
            rows += region.IsCellIncluded(x, z) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}
} // namespace

TEST(GeometryTest, RectanglesThatTouchIntersectInTheirSharedCells)
{
    // Ends are cells, so {0, 0, 4, 4} and {4, 4, 8, 8} share cell (4, 4), while z ranges 0 to 2
    // and 3 to 5 lie side by side and share nothing.
    const IntersectCase cases[] = {
        {{0, 0, 4, 4}, {4, 4, 8, 8}, {4, 4, 4, 4}, true},
        {{0, 0, 3, 3}, {5, 5, 8, 8}, {0, 0, 0, 0}, false},
        {{0, 0, 9, 9}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
        {{0, 0, 9, 2}, {0, 3, 9, 5}, {0, 0, 0, 0}, false},
    };
    for (const IntersectCase& c : cases)
    {
        // Filled with 7s so that the cases without an overlap prove the result is reset to zeros
        // and not just left alone.
        VQMRect<int> result{7, 7, 7, 7};
        EXPECT_EQ(result.IntersectRect(c.a, c.b), c.overlaps);
        EXPECT_EQ(result, c.expected);
    }
    VQMRect<float> floats;
    // With floats a shared edge is enough: x runs from 1 to 1, a result of zero width that still
    // counts.
    EXPECT_TRUE(floats.IntersectRect({0.f, 0.f, 1.f, 1.f}, {1.f, 0.5f, 2.f, 2.f}));
    EXPECT_EQ(floats, (VQMRect<float>{1.f, 0.5f, 1.f, 1.f}));
    VQMRect<int> united;
    united.UnionRect({0, 5, 2, 6}, {1, -1, 3, 4});
    // Smallest starts and largest ends: min(0, 1), min(5, -1), max(2, 3), max(6, 4).
    EXPECT_EQ(united, (VQMRect<int>{0, -1, 3, 6}));
}

TEST(GeometryTest, InflateAddsTheNeighboursOfEveryMember)
{
    // The constructor sets the bounds but includes no cell, so the one member has to be added
    // separately.
    VQMCellRegion<int> plus({5, 5, 5, 5});
    plus.SetRectInclusion({5, 5, 5, 5}, true);
    // Copied before either is inflated, so both kinds of neighbourhood start from the same single
    // cell.
    VQMCellRegion<int> square = plus;
    plus.Inflate(VQMCellRegion<int>::kFourNeighbors);
    square.Inflate(VQMCellRegion<int>::kEightNeighbors);
    EXPECT_EQ(plus.Bounds(), (VQMRect<int>{4, 4, 6, 6}));
    EXPECT_EQ(MemberPicture(plus), ".#.\n###\n.#.\n");
    EXPECT_EQ(MemberPicture(square), "###\n###\n###\n");
}

TEST(GeometryTest, SetRectInclusionGrowsTheBoundsAndKeepsTheMembers)
{
    VQMCellRegion<int> region({0, 0, 1, 1});
    region.SetRectInclusion({0, 0, 0, 0}, true);
    region.SetRectInclusion({2, 1, 3, 2}, true);
    // The bounds become the union of old and new: x 0 to 1 with 2 to 3, z 0 to 1 with 1 to 2.
    // Cells gained on the way, such as (2, 0), stay outside the region.
    EXPECT_EQ(region.Bounds(), (VQMRect<int>{0, 0, 3, 2}));
    EXPECT_EQ(MemberPicture(region), "#...\n..##\n..##\n");
    region.SetRectInclusion({3, 0, 3, 2}, false);
    // Excluding column 3 empties it but does not shrink the bounds, so the rows are still four
    // wide.
    EXPECT_EQ(MemberPicture(region), "#...\n..#.\n..#.\n");
    // A cell beyond the bounds may be asked for and is simply not a member.
    EXPECT_FALSE(region.IsCellIncluded(-1, 0));
}

TEST(GeometryTest, IntersectionsOfLinesRaysAndPlanes)
{
    float out[3] = {};
    const float origin[2] = {0, 0}, alongX[2] = {1, 0}, up[2] = {0, 1}, p[2] = {3, 5};
    // The second ray starts at (3, 5) and points up, yet the hit is (3, 0), five units behind its
    // start: both are treated as endless lines.
    EXPECT_TRUE(geo::RaysIntersect2D(origin, alongX, p, up, out));
    EXPECT_FLOAT_EQ(out[0], 3);
    EXPECT_FLOAT_EQ(out[1], 0);
    const float parallel[2] = {0, 1};
    EXPECT_FALSE(geo::RaysIntersect2D(origin, alongX, parallel, alongX, out));

    const float a1[2] = {0, 0}, a2[2] = {4, 4}, b1[2] = {0, 4}, b2[2] = {4, 0}, b3[2] = {1.9f, 2.1f};
    EXPECT_TRUE(geo::LinesIntersect2D(a1, a2, b1, b2, out));
    EXPECT_FLOAT_EQ(out[0], 2);
    EXPECT_FLOAT_EQ(out[1], 2);
    // Here the ends do matter. The first segment follows y = x and b1 to b3 stops at (1.9, 2.1),
    // just short of the crossing at (2, 2). The output may be null when the point isn't wanted.
    EXPECT_FALSE(geo::LinesIntersect2D(a1, a2, b1, b3, nullptr));
    EXPECT_TRUE(geo::LinesIntersect2D(a1, a2, a2, b2, nullptr)); // ends count

    // A direction in the plane y = 2 from an origin in it hits at the origin.
    const float plane[4] = {0, 1, 0, -2}, inPlane[3] = {1, 2, 3}, flat[3] = {1, 0, 0}, down[3] = {0, -1, 0};
    EXPECT_TRUE(geo::RayIntersectsPlane(inPlane, flat, plane, out));
    EXPECT_FLOAT_EQ(out[2], 3);
    const float above[3] = {1, 5, 3};
    // The same flat direction from y = 5 runs parallel to the plane and never meets it.
    EXPECT_FALSE(geo::RayIntersectsPlane(above, flat, plane, out));
    EXPECT_TRUE(geo::RayIntersectsPlane(above, down, plane, out));
    EXPECT_FLOAT_EQ(out[1], 2);

    const float v0[3] = {0, 0, 0}, v1[3] = {4, 0, 0}, v2[3] = {0, 0, 4}, inside[3] = {1, 3, 1},
                outside[3] = {3, 3, 3};
    // Straight down from (1, 3, 1) lands where x + z is 2, within the slanted side x + z = 4; the
    // point (3, 3, 3) lands at 6, beyond it.
    EXPECT_TRUE(geo::RayIntersectsTriangle(inside, down, v0, v1, v2, out));
    EXPECT_FLOAT_EQ(out[1], 0);
    EXPECT_FALSE(geo::RayIntersectsTriangle(outside, down, v0, v1, v2, out));
    float equation[4];
    geo::TriangleToPlaneEquation(v0, v2, v1, equation);
    // The triangle lies in y = 0, so putting in a point at height 3 must leave the y coefficient
    // times 3. Written this way, the check does not depend on the length or sign of the normal.
    EXPECT_FLOAT_EQ(equation[0] * inside[0] + equation[1] * inside[1] + equation[2] * inside[2] + equation[3],
                    equation[1] * 3);
}

TEST(GeometryTest, RaysAgainstBoxes)
{
    const float boxMin[3] = {0, 0, 0}, boxMax[3] = {2, 2, 2};
    // In the last two rows the ray reaches x = 0 and z = 0 after 1 step. With a y slope of 0.5 it
    // reaches y = 0 after 2 steps, at (1, 0, 1) on the box; with 0.2 it takes 5 steps, and x is
    // then 4, past the box.
    struct
    {
        float origin[3], direction[3];
        bool hits;
        float hit[3];
    } const cases[] = {
        {{1, 1, 1}, {1, 0, 0}, true, {1, 1, 1}},       // from inside
        {{-1, 1, 1}, {1, 0, 0}, true, {0, 1, 1}},      // straight in
        {{-1, 1, 1}, {-1, 0, 0}, false, {}},           // away
        {{-1, 3, 1}, {1, 0, 0}, false, {}},            // beside
        {{-2, -2, 1}, {1, 1, 0}, true, {0, 0, 1}},     // through an edge
        {{-1, -1, -1}, {1, 0.5f, 1}, true, {1, 0, 1}}, // the farthest plane decides
        {{-1, -1, -1}, {1, 0.2f, 1}, false, {}},       // and there it misses
    };
    for (const auto& c : cases)
    {
        float out[3] = {};
        const bool hits = geo::RayIntersectsBoundingBox(c.origin, c.direction, boxMin, boxMax, out);
        ASSERT_EQ(hits, c.hits);
        // The point is compared on a hit alone; the rows that miss hold no meaningful point.
        for (int i = 0; hits && i < 3; ++i)
            EXPECT_FLOAT_EQ(out[i], c.hit[i]);
    }
    // Boxes sharing a face do not intersect.
    const float min2[3] = {2, 0, 0}, max2[3] = {4, 2, 2}, min3[3] = {1, 1, 1};
    EXPECT_FALSE(geo::BoundingBoxesIntersect(boxMin, boxMax, min2, max2, nullptr, nullptr));
    float overlapMin[3], overlapMax[3];
    EXPECT_TRUE(geo::BoundingBoxesIntersect(boxMin, boxMax, min3, max2, overlapMin, overlapMax));
    // The overlap starts at the larger minimum, max(0, 1) = 1, and ends at the smaller maximum,
    // min(2, 4) = 2.
    EXPECT_FLOAT_EQ(overlapMin[0], 2 - 1);
    EXPECT_FLOAT_EQ(overlapMax[0], 2);
}

TEST(GeometryTest, DistancesAreasAndRotations)
{
    const float minimum[2] = {0, 0}, maximum[2] = {4, 2};
    const float onEdge[2] = {4, 1}, beside[2] = {6, 1}, corner[2] = {7, 6}, middle[2] = {1, 1};
    // The minimum corner belongs to the rectangle and the maximum corner does not, so rectangles
    // set side by side don't both claim a point.
    EXPECT_FALSE(geo::PointInRectangle2D(maximum, minimum, maximum));
    EXPECT_TRUE(geo::PointInRectangle2D(minimum, minimum, maximum));
    EXPECT_FLOAT_EQ(geo::PointDistanceToRectangle(onEdge, minimum, maximum), 0);
    EXPECT_FLOAT_EQ(geo::PointDistanceToRectangle(middle, minimum, maximum), 0);
    EXPECT_FLOAT_EQ(geo::PointDistanceToRectangle(beside, minimum, maximum), 2);
    // (7, 6) is 3 to the right of and 4 above the corner (4, 2), so the distance is 5.
    EXPECT_FLOAT_EQ(geo::PointDistanceToRectangle(corner, minimum, maximum), 5);

    const float o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, z[3] = {0, 0, 1}, p[3] = {5, 3, 4};
    EXPECT_FLOAT_EQ(geo::GetAreaOfTriangle(o, x, z), 1);
    // Distance from the x axis leaves out x: the root of 3 x 3 + 4 x 4 is 5.
    EXPECT_FLOAT_EQ(geo::PointDistanceToRay(p, o, x), 5);
    EXPECT_FLOAT_EQ(geo::LengthOfLine(o, p), std::sqrt(50.0f));
    float normal[3];
    geo::GetNormalToTriangle(o, x, z, normal);
    EXPECT_FLOAT_EQ(normal[1], -1); // (z - x) x (o - x)

    // Filled with 9s to show which components RotatePoint writes.
    float rotated[3] = {9, 9, 9};
    geo::RotatePoint(o, x, std::numbers::pi_v<float> / 2, 1, rotated);
    // The cosine of a float quarter turn is tiny but not exactly 0, so this needs an absolute
    // tolerance; EXPECT_FLOAT_EQ allows just a few steps between neighbouring floats.
    EXPECT_NEAR(rotated[0], 0, 1e-6);
    EXPECT_FLOAT_EQ(rotated[1], 9); // the axis is not written
    EXPECT_FLOAT_EQ(rotated[2], 1);

    float shortVector[2] = {0.001f, 0}, longVector[2] = {3, 4};
    // A vector this short is left as it is, while (3, 4), of length 5, is brought to length 10 and
    // becomes (6, 8).
    geo::ScaleVector2D(shortVector, 10);
    geo::ScaleVector2D(longVector, 10);
    EXPECT_FLOAT_EQ(shortVector[0], 0.001f);
    EXPECT_FLOAT_EQ(longVector[1], 8);
}

TEST(GeometryTest, ClippingKeepsWhatLiesInsideEveryEdge)
{
    const float square[] = {0, 0, 0, 1, 1, 1, 1, 0};
    // Interior to the right of each edge; the same triangle reversed has it outside.
    const float triangle[] = {-1, -1, 1, 5, 5, -1};
    const float reversed[] = {5, -1, 1, 5, -1, -1};
    // Room for eight vertices of two floats; the 8 passed to the clipping calls counts vertices,
    // not floats.
    float out[2 * 8];
    int count = 0;
    // The square lies wholly inside the triangle, so its four corners all survive.
    geo::ClipPolygonToPolygon2D(square, 4, triangle, 3, out, 8, count);
    EXPECT_EQ(count, 4);
    geo::ClipPolygonToPolygon2D(square, 4, reversed, 3, out, 8, count);
    EXPECT_EQ(count, 0);

    // Downwards along x = 0.5, the inside is the left half.
    const float s[2] = {0.5f, 1}, e[2] = {0.5f, 0};
    geo::ClipPolygonToEdge2D(s, e, square, 4, out, 8, count);
    // Must hold before going on, because the bounding box reads count vertices from out.
    ASSERT_EQ(count, 4);
    float minimum[2], maximum[2];
    geo::GetBoundingBoxOfVertices2D(out, count, minimum, maximum);
    EXPECT_FLOAT_EQ(minimum[0], 0);
    EXPECT_FLOAT_EQ(maximum[0], 0.5f);
    // With room for two vertices the clip stops there, and count gives the number kept, not the
    // four a full result needs.
    geo::ClipPolygonToEdge2D(s, e, square, 4, out, 2, count);
    EXPECT_EQ(count, 2);
}
