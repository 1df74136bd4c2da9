/*
 * Checks how triangles are cut into pieces: the cut size worked out from density, the order in
 * which edges are halved, and the limits that end the work. Each test fills a cWorkingCopy, whose
 * positions and texture positions grow by a vertex per cut while the finished triangles collect in
 * mPieces as index triples.
 */
#include "VQMEffects/cVQMTriangleDicer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
using tTriangle = cVQMTriangleDicer::tTriangle;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// New vertices go behind the given ones, so indices 0 to 2 keep naming the original corners and
// index 3 is the first midpoint.
struct cWorkingCopy
{
    std::vector<cQ3DVector3> mPositions;
    std::vector<cQ3DVector2> mUVs;
    std::vector<tTriangle> mPieces;

    bool Dice(cVQMTriangleDicer& dicer, const tTriangle& triangle = {0, 1, 2})
    {
        return dicer.Dice(mPositions, mUVs, triangle, mPieces);
    }
    float Edge(const tTriangle& piece, int from, int to) const
    {
        return (mPositions[piece[size_t(to)]] - mPositions[piece[size_t(from)]]).GetLength();
    }
    // Upward for a counter-clockwise triangle seen from above.
    float TurnY(const tTriangle& piece) const
    {
        // This is the y part of the cross product of the two edges from corner 0. For legs of 20
        // it is 0 * 0 - 20 * 20 = -400; the tests use only its sign.
        const cQ3DVector3 a = mPositions[piece[1]] - mPositions[piece[0]];
        const cQ3DVector3 b = mPositions[piece[2]] - mPositions[piece[0]];
        return a.z * b.x - a.x * b.z;
    }
};

cWorkingCopy RightTriangle(float legs)
{
    return {{{0, 0, 0}, {legs, 0, 0}, {0, 0, legs}}, {{0, 0}, {1, 0}, {0, 1}}, {}};
}
} // namespace

TEST(TriangleDicer, CutSizeFollowsDensityAndKeepsTrianglesWholeWithoutOne)
{
    struct
    {
        // Four times the multiplier halves the cut from 16 to 8, and so does twice the dice. The
        // rows with a zero, negative or NaN factor give infinity, a length no finite edge reaches.
        float multiplier, density, dice, cut;
    } const cases[] = {
        {1, 1, 1, 16},           {4, 1, 1, 8},          {1, 1, 2, 8},
        {0, 1, 1, kInfinity},    {1, 0, 1, kInfinity},  {1, 1, -1, kInfinity},
        {1, 1, kNaN, kInfinity}, {-1, 1, 1, kInfinity},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cVQMTriangleDicer::CutSize(c.multiplier, c.density, c.dice), c.cut)
            << c.multiplier << " " << c.density << " " << c.dice;
}

TEST(TriangleDicer, HalvesTheLongestEdgeUntilEveryEdgeIsShorterThanTheCut)
{
    // The hypotenuse of 28.28 is cut first, leaving two triangles with edges 14.14, 14.14 and 20.
    // Their edges of 20 are still over 16 and are cut too, which gives four pieces with edges 10,
    // 10 and 14.14.
    cWorkingCopy copy = RightTriangle(20.0f);
    cVQMTriangleDicer dicer(16.0f, 100);
    EXPECT_TRUE(copy.Dice(dicer));
    ASSERT_EQ(copy.mPieces.size(), 4u);
    // The hypotenuse first: its midpoint is the first new vertex, with its
    // texture position halfway too.
    EXPECT_EQ(copy.mPositions[3], (cQ3DVector3{10, 0, 10}));
    EXPECT_EQ(copy.mUVs[3], (cQ3DVector2{0.5f, 0.5f}));
    for (const tTriangle& piece : copy.mPieces)
    {
        std::multiset<float> edges;
        // Rounded to hundredths so that lengths can be compared as a set despite float error.
        for (int e = 0; e < 3; ++e)
            edges.insert(std::round(copy.Edge(piece, e, (e + 1) % 3) * 100.0f) / 100.0f);
        EXPECT_EQ(edges, (std::multiset<float>{10.0f, 10.0f, 14.14f}));
        EXPECT_GT(copy.TurnY(piece) * copy.TurnY({0, 1, 2}), 0.0f) << "winding kept";
    }
}

TEST(TriangleDicer, TiesGoToTheEdgeFromCornerTwoBackToCornerZeroThenToTheMiddleEdge)
{
    struct
    {
        cQ3DVector3 corners[3];
        // Tells the tied edges apart: halving edge 0 instead would give {2.5, 0, 0} in the first
        // case and {0.5, 0, 2} in the second.
        cQ3DVector3 firstMidpoint;
    } const cases[] = {
        // Edges 0 and 2 both 5 m: halved from corner 2 back to corner 0.
        {{{0, 0, 0}, {5, 0, 0}, {3, 0, 4}}, {1.5f, 0, 2}},
        // Edges 0 and 1 alike and longest: halved from corner 1 to corner 2.
        {{{0, 0, 0}, {1, 0, 4}, {2, 0, 0}}, {1.5f, 0, 2}},
    };
    for (const auto& c : cases)
    {
        cWorkingCopy copy{{c.corners[0], c.corners[1], c.corners[2]}, {}, {}};
        cVQMTriangleDicer dicer(1.0f, 1000);
        copy.Dice(dicer);
        ASSERT_GE(copy.mPositions.size(), 4u);
        EXPECT_EQ(copy.mPositions[3], c.firstMidpoint) << c.corners[1].x;
    }
}

TEST(TriangleDicer, WholeTrianglesWithoutACutSize)
{
    cWorkingCopy copy = RightTriangle(1000.0f);
    cVQMTriangleDicer dicer(cVQMTriangleDicer::CutSize(1, 0, 1), 100);
    copy.Dice(dicer);
    EXPECT_EQ(copy.mPieces, (std::vector<tTriangle>{{0, 1, 2}}));
    EXPECT_EQ(copy.mPositions.size(), 3u);
}

TEST(TriangleDicer, BadCornersEndAfterBoundedWork)
{
    // Corners that are not numbers are kept whole; infinite ones are halved
    // no deeper than the limit, and the most pieces end the dicing.
    cWorkingCopy notNumbers{{{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}}, {}, {}};
    cVQMTriangleDicer first(1.0f, 100000);
    notNumbers.Dice(first);
    EXPECT_EQ(notNumbers.mPieces.size(), 1u);

    cWorkingCopy infinite{{{0, 0, 0}, {kInfinity, 0, 0}, {0, 0, 1}}, {}, {}};
    cVQMTriangleDicer deep(1.0f, 1u << 20);
    infinite.Dice(deep);
    // Each level of halving at most doubles the pieces, hence two to the power of the depth limit.
    EXPECT_LE(infinite.mPieces.size(), size_t(1) << cVQMTriangleDicer::kMaxDepth);

    cWorkingCopy many = RightTriangle(1000.0f);
    cVQMTriangleDicer capped(1.0f, 50);
    EXPECT_FALSE(many.Dice(capped));
    EXPECT_EQ(many.mPieces.size(), 50u);
    // The limit holds across calls: dicing again with a full list adds nothing and answers false.
    EXPECT_FALSE(many.Dice(capped));
    EXPECT_EQ(many.mPieces.size(), 50u);
}

TEST(TriangleDicer, CornersBeyondThePositionsGiveNoPieces)
{
    cWorkingCopy copy = RightTriangle(20.0f);
    cVQMTriangleDicer dicer(16.0f, 100);
    // Index 7 lies past the three positions. The answer is still true, since false tells that the
    // piece limit was hit.
    EXPECT_TRUE(copy.Dice(dicer, {0, 1, 7}));
    EXPECT_TRUE(copy.mPieces.empty());
}
