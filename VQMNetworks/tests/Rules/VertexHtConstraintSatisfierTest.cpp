/*
 * Checks a solver that gives numbered vertices heights under fixed, range, equality, slope,
 * smoothness and preference constraints. The fixture opens the satisfier with the default range 0
 * to 100; a test then adds vertices, inserts constraints on them, calls Solve and reads the
 * heights back by number or as the solved list. Solved heights stay in the satisfier between
 * calls, so the tests that loop over cases shut it down and initialise it again for each row. The
 * random chain test uses satisfiers of its own and checks the results against the constraint
 * formulas.
 */
#include "VQMNetworks/Rules/cVQMVertexHtConstraintSatisfier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace
{
using tSolved = std::vector<std::pair<int, float>>;

// Holds one satisfier that is already initialised. A test that wants another default range has to
// call Shutdown first, because a second Init is refused.
class VertexHtConstraintSatisfierTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mSatisfier.Init(0.0f, 100.0f)); }

    // The solved vertices in the order the satisfier walks them.
    tSolved Solved()
    {
        tSolved solved;
        int vertex;
        float height;
        // The walk keeps its position inside the satisfier, so it is rewound first and Solved can
        // be called more than once in a test.
        mSatisfier.RewindSolvedVertexList();
        while (mSatisfier.GetNextSolvedVertexAndItsHeight(vertex, height))
            solved.emplace_back(vertex, height);
        return solved;
    }

    float HeightOf(int vertex)
    {
        // NAN compares unequal to every number, so a vertex without a height also fails the
        // caller's comparison instead of passing on a leftover value.
        float height = NAN;
        EXPECT_TRUE(mSatisfier.GetHeight(vertex, height)) << "vertex " << vertex;
        return height;
    }

    cVQMVertexHtConstraintSatisfier mSatisfier;
};
} // namespace

TEST_F(VertexHtConstraintSatisfierTest, LifeCycle)
{
    EXPECT_FALSE(mSatisfier.Init(0, 1)) << "already initialised";
    EXPECT_TRUE(mSatisfier.Solve()) << "nothing to solve";
    EXPECT_TRUE(Solved().empty());

    mSatisfier.AddVertexToSolve(1, 40.0f);
    mSatisfier.AddVertexToSolve(1, 60.0f); // the first initial height stays
    ASSERT_TRUE(mSatisfier.Solve());
    EXPECT_EQ(HeightOf(1), 40.0f);
    EXPECT_TRUE(mSatisfier.Solve()) << "a second solve finds nothing new";
    mSatisfier.AddVertexToSolve(2, 120.0f); // clamped into the default range
    ASSERT_TRUE(mSatisfier.Solve());
    EXPECT_EQ(Solved(), (tSolved{{1, 40.0f}, {2, 100.0f}})) << "heights accumulate until shutdown";

    // Shutdown drops the solved heights and makes Init acceptable again. The new range lies wholly
    // below zero, so the initial height 0 clamps to its upper end, -1.
    EXPECT_TRUE(mSatisfier.Shutdown());
    float height;
    EXPECT_FALSE(mSatisfier.GetHeight(1, height));
    EXPECT_TRUE(mSatisfier.Init(-5.0f, -1.0f));
    mSatisfier.AddVertexToSolve(3, 0.0f);
    ASSERT_TRUE(mSatisfier.Solve());
    EXPECT_EQ(HeightOf(3), -1.0f);
}

TEST_F(VertexHtConstraintSatisfierTest, RangesSnapAcrossGapsUpToTheTolerance)
{
    struct Case
    {
        float fixed, low, high;
        bool solves;
        float height;
    };
    for (const Case& c : {Case{10.0f, 10.005f, 12.0f, true, 10.005f}, Case{10.0f, 10.02f, 12.0f, false, 0},
                          Case{0.0f, 0.01f, 1.0f, true, 0.01f}, Case{0.0f, -3.0f, -0.009f, true, 0.0f},
                          Case{0.0f, -3.0f, -0.02f, false, 0}})
    {
        // SetUp has already initialised the satisfier, and Init fails while that holds, so each
        // row shuts down before it starts again.
        mSatisfier.Shutdown();
        mSatisfier.Init(0, 100);
        mSatisfier.InsertFixedVertex(1, c.fixed);
        mSatisfier.InsertRangeConstraint(1, c.low, c.high);
        mSatisfier.InsertRangeConstraint(99, 0, 0); // not added: ignored
        EXPECT_EQ(mSatisfier.Solve(), c.solves) << c.low;
        if (c.solves)
        {
            EXPECT_EQ(HeightOf(1), c.height) << c.low;
        }
    }
}

// One bad number on vertex 1 must fail the whole solve, although vertex 2 is finite and linked to
// it. NaN needs rows of its own because ordered comparisons with it are false, so a check such as
// low > high does not notice it.
TEST_F(VertexHtConstraintSatisfierTest, NonFiniteHeightsAndRangesFailTheSolve)
{
    const float inf = INFINITY;
    struct Case
    {
        const char* what;
        // The lambdas below capture nothing, so each converts to this plain function pointer.
        void (*insert)(cVQMVertexHtConstraintSatisfier&);
    };
    for (const Case& c :
         {
             Case{"fixed NaN", [](auto& s) { s.InsertFixedVertex(1, NAN); }},
             Case{"fixed infinity", [](auto& s) { s.InsertFixedVertex(1, INFINITY); }},
             Case{"NaN initial height", [](auto& s) { s.AddVertexToSolve(1, NAN); }},
             Case{"NaN range",
                  [](auto& s)
                  {
                      s.AddVertexToSolve(1, 5.0f);
                      s.InsertRangeConstraint(1, NAN, 10.0f);
                  }},
             Case{"infinite range",
                  [](auto& s)
                  {
                      s.AddVertexToSolve(1, 5.0f);
                      s.InsertRangeConstraint(1, -INFINITY, INFINITY);
                  }},
             Case{"NaN before a finite range",
                  [](auto& s)
                  {
                      // The finite range comes last, so the row fails if a later good range can
                      // cover up an earlier NaN.
                      s.AddVertexToSolve(1, 5.0f);
                      s.InsertRangeConstraint(1, NAN, NAN);
                      s.InsertRangeConstraint(1, 2.0f, 3.0f);
                  }},
         })
    {
        mSatisfier.Shutdown();
        ASSERT_TRUE(mSatisfier.Init(-1000.0f, 1000.0f));
        mSatisfier.AddVertexToSolve(2, 5.0f);
        c.insert(mSatisfier);
        mSatisfier.InsertSlopeConstraint(1, 2, 1.0f);
        EXPECT_FALSE(mSatisfier.Solve()) << c.what;
        float height;
        // The streamed height is evaluated only if the expectation fails, which means GetHeight
        // returned true and should have filled it in.
        EXPECT_FALSE(mSatisfier.GetHeight(1, height)) << c.what << " solved as " << height;
    }

    // Init also refuses a satisfier that is already initialised. Shutting down first leaves the
    // non-finite bounds as the reason for both refusals.
    mSatisfier.Shutdown();
    EXPECT_FALSE(mSatisfier.Init(NAN, 100.0f));
    EXPECT_FALSE(mSatisfier.Init(0.0f, inf));
}

TEST_F(VertexHtConstraintSatisfierTest, EqualVerticesShareOneHeight)
{
    mSatisfier.InsertFixedVertex(1, 5.0f);
    mSatisfier.InsertFixedVertex(2, 5.0f);
    mSatisfier.InsertEqualityConstraint(1, 2);
    EXPECT_TRUE(mSatisfier.Solve());

    // Two fixed heights of 5 could be equal; 5 and 6 are further apart than the 0.01 tolerance, so
    // the same equality now has no solution.
    mSatisfier.InsertFixedVertex(1, 5.0f);
    mSatisfier.InsertFixedVertex(2, 6.0f);
    mSatisfier.InsertEqualityConstraint(1, 2);
    EXPECT_FALSE(mSatisfier.Solve());

    // {3, 4} and {5, 6} become one set through 4 = 5.
    mSatisfier.Shutdown();
    mSatisfier.Init(0, 100);
    // The initial heights are 30, 40, 50 and 60, all above the range [20, 25] that is put on
    // vertex 6 alone. Vertices 3 to 5 can reach 25 only if the range passes through the joined
    // set.
    for (int vertex : {3, 4, 5, 6})
        mSatisfier.AddVertexToSolve(vertex, float(vertex * 10));
    mSatisfier.InsertRangeConstraint(6, 20.0f, 25.0f);
    mSatisfier.InsertEqualityConstraint(3, 4);
    mSatisfier.InsertEqualityConstraint(5, 6);
    mSatisfier.InsertEqualityConstraint(4, 5);
    ASSERT_TRUE(mSatisfier.Solve());
    for (int vertex : {3, 4, 5, 6})
        EXPECT_EQ(HeightOf(vertex), 25.0f) << vertex;
}

TEST_F(VertexHtConstraintSatisfierTest, SlopeBoundsTheDifferenceOfNeighbours)
{
    mSatisfier.InsertFixedVertex(1, 5.0f);
    mSatisfier.AddVertexToSolve(2, 20.0f);
    mSatisfier.InsertSlopeConstraint(1, 2, 3.0f);
    // Vertex 2 may differ from 5 by at most 1, so it lies in [4, 6] and its initial 20 clamps to
    // 6. With the earlier bound of 3 it would have ended at 8.
    mSatisfier.InsertSlopeConstraint(2, 1, 1.0f); // the same pair: the smaller bound stays
    mSatisfier.InsertSlopeConstraint(2, 2, 0.0f); // ignored
    ASSERT_TRUE(mSatisfier.Solve());
    EXPECT_EQ(HeightOf(2), 6.0f);
}

// The bound applies to |a - 2b + c|. With ends 0 and 2 and a bound of 0.5, 2b lies in [1.5, 2.5]
// and b in [0.75, 1.25]. Initial heights 5 and -3 clamp to the two ends, and 1 is kept as it is.
TEST_F(VertexHtConstraintSatisfierTest, SmoothnessBoundsTheMiddleBetweenFixedEnds)
{
    for (auto [initial, expected] : {std::pair{5.0f, 1.25f}, std::pair{-3.0f, 0.75f}, std::pair{1.0f, 1.0f}})
    {
        mSatisfier.Shutdown();
        mSatisfier.Init(-100, 100);
        mSatisfier.InsertFixedVertex(1, 0.0f);
        mSatisfier.AddVertexToSolve(2, initial);
        mSatisfier.InsertFixedVertex(3, 2.0f);
        mSatisfier.InsertSmoothnessConstraint(1, 2, 3, 0.5f);
        ASSERT_TRUE(mSatisfier.Solve());
        EXPECT_EQ(HeightOf(2), expected) << initial;
    }
    // A fixed middle bounds the sum of the ends: 0 + c within [3.5, 4.5].
    mSatisfier.Shutdown();
    mSatisfier.Init(-100, 100);
    mSatisfier.InsertFixedVertex(1, 0.0f);
    mSatisfier.InsertFixedVertex(2, 2.0f);
    mSatisfier.AddVertexToSolve(3, 50.0f);
    mSatisfier.InsertSmoothnessConstraint(3, 2, 1, 2.0f);
    // With the middle fixed at 2, the sum of the ends must be within 0.5 of 4, so 50 clamps to
    // 4.5. The bound of 2 inserted first would have allowed 6.
    mSatisfier.InsertSmoothnessConstraint(1, 2, 3, 0.5f); // same ends reversed: the smaller bound
    ASSERT_TRUE(mSatisfier.Solve());
    EXPECT_EQ(HeightOf(3), 4.5f);
}

// A preference picks a height within what the hard constraints leave, and one that cannot be met
// is dropped without failing the solve. The band from 6.005 misses the upper end 6 by less than
// the 0.01 tolerance, so it still counts and moves the height to 6.005.
TEST_F(VertexHtConstraintSatisfierTest, PreferencesApplyOnlyInsideTheFinalRange)
{
    struct Case
    {
        const char* name;
        float preferredValue;    // NAN: none
        float bandLow, bandHigh; // NAN: none
        float expected;
    };
    // The vertex ends in [4, 6] with initial height 20.
    for (const Case& c :
         {Case{"inside", 5.5f, NAN, NAN, 5.5f}, Case{"outside", 9.0f, NAN, NAN, 6.0f},
          Case{"band narrows", NAN, 4.0f, 4.5f, 4.5f}, Case{"band just above", NAN, 6.005f, 7.0f, 6.005f},
          Case{"band far away", NAN, 8.0f, 9.0f, 6.0f}, Case{"value wins over band", 4.2f, 5.0f, 6.0f, 4.2f}})
    {
        mSatisfier.Shutdown();
        mSatisfier.Init(0, 100);
        mSatisfier.InsertFixedVertex(1, 5.0f);
        mSatisfier.AddVertexToSolve(2, 20.0f);
        mSatisfier.InsertSlopeConstraint(1, 2, 1.0f);
        // NAN is not equal even to itself, so the "none" marker has to be tested with isnan.
        if (!std::isnan(c.preferredValue))
            mSatisfier.InsertPreferredValueConstraint(2, c.preferredValue);
        if (!std::isnan(c.bandLow))
            mSatisfier.InsertPreferredRangeConstraint(2, c.bandLow, c.bandHigh);
        ASSERT_TRUE(mSatisfier.Solve()) << c.name;
        EXPECT_EQ(HeightOf(2), c.expected) << c.name;
    }
}

// Vertices 3, 2 and 1 have a single possible height and come out first. Then follow 10 with width
// 1, 11 with width 50, and 20 and 13, which share the default width of 100 and keep the order in
// which they were added, not the order of their numbers.
TEST_F(VertexHtConstraintSatisfierTest, SingleHeightVerticesGoFirstLastQueuedFirstThenNarrowest)
{
    mSatisfier.AddVertexToSolve(20, 1.0f); // default width, added first
    mSatisfier.AddVertexToSolve(11, 1.0f); // width 50
    mSatisfier.AddVertexToSolve(10, 1.0f); // width 1
    mSatisfier.AddVertexToSolve(13, 1.0f); // default width, added last
    mSatisfier.InsertFixedVertex(1, 5.0f);
    mSatisfier.AddVertexToSolve(2, 0.0f); // narrowed to 5 by the equality
    mSatisfier.InsertFixedVertex(3, 7.0f);
    mSatisfier.InsertRangeConstraint(11, 0.0f, 50.0f);
    mSatisfier.InsertRangeConstraint(10, 0.0f, 1.0f);
    mSatisfier.InsertEqualityConstraint(1, 2);
    ASSERT_TRUE(mSatisfier.Solve());
    EXPECT_EQ(Solved(),
              (tSolved{{3, 7.0f}, {2, 5.0f}, {1, 5.0f}, {10, 1.0f}, {11, 1.0f}, {20, 1.0f}, {13, 1.0f}}));
}

// Random chains with every kind of constraint: whenever the satisfier
// answers success, every constraint holds within the snapping tolerance.
TEST(VertexHtConstraintSatisfierModel, ASolvedChainMeetsEveryConstraint)
{
    struct Slope
    {
        int a, b;
        float d;
    };
    struct Smooth
    {
        int a, b, c;
        float s;
    };
    // A fixed seed repeats the same runs with a given standard library, so the run number printed
    // on a failure is enough to find the chain again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int solvedRuns = 0;
    for (int run = 0; run < 300; ++run)
    {
        cVQMVertexHtConstraintSatisfier satisfier;
        satisfier.Init(0.0f, 60.0f);
        const int count = 3 + int(random() % 20);
        std::vector<std::pair<int, float>> fixed;
        std::vector<Slope> slopes;
        std::vector<Smooth> smooths;
        std::vector<std::pair<int, int>> equal;
        for (int v = 0; v < count; ++v)
        {
            satisfier.AddVertexToSolve(v, 60.0f * unit(random));
            if (unit(random) < 0.15f)
            {
                fixed.emplace_back(v, std::round(40.0f * unit(random)));
                satisfier.InsertFixedVertex(v, fixed.back().second);
            }
        }
        // Constraints go in after every vertex has been added, because an equality may name any
        // vertex of the chain and a range on an unknown vertex, as tested above, is ignored.
        for (int v = 0; v + 1 < count; ++v)
        {
            slopes.push_back({v, v + 1, 0.5f + 4.0f * unit(random)});
            satisfier.InsertSlopeConstraint(v, v + 1, slopes.back().d);
            if (v + 2 < count && unit(random) < 0.5f)
            {
                smooths.push_back({v, v + 1, v + 2, 0.2f + 2.0f * unit(random)});
                satisfier.InsertSmoothnessConstraint(v, v + 1, v + 2, smooths.back().s);
            }
            if (unit(random) < 0.05f)
            {
                // This may pick v itself, which asks nothing, or a distant vertex, which ties two
                // points of the chain together.
                equal.emplace_back(v, int(random() % count));
                satisfier.InsertEqualityConstraint(equal.back().first, equal.back().second);
            }
        }
        // Random constraints can contradict each other, for example neighbours fixed at 0 and 40
        // under a slope bound of at most 4.5. A failed solve is therefore allowed and the run is
        // skipped.
        if (!satisfier.Solve())
            continue;
        ++solvedRuns;
        std::vector<float> h(count);
        for (int v = 0; v < count; ++v)
            ASSERT_TRUE(satisfier.GetHeight(v, h[v])) << run;
        // The snapping tolerance of 0.01 plus 0.001 for float rounding.
        constexpr float kSlack = 0.011f;
        for (auto [v, height] : fixed)
            EXPECT_NEAR(h[v], height, kSlack) << run;
        for (const Slope& s : slopes)
            EXPECT_LE(std::fabs(h[s.a] - h[s.b]), s.d + kSlack) << run;
        for (const Smooth& s : smooths)
            EXPECT_LE(std::fabs(h[s.a] - 2 * h[s.b] + h[s.c]), s.s + kSlack) << run;
        for (auto [a, b] : equal)
            EXPECT_NEAR(h[a], h[b], kSlack) << run;
        for (float height : h)
        {
            EXPECT_GE(height, 0.0f - kSlack);
            EXPECT_LE(height, 60.0f + kSlack);
        }
    }
    // Skipped runs check nothing, so without this a satisfier that refused every chain would pass.
    EXPECT_GT(solvedRuns, 50) << "the model should exercise successful solves";
}
