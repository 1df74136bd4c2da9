/*
 * Checks how the lot builder measures ground and how it levels it. A test shapes mGround, asks
 * mBuilder for an altitude, slope, flatness or cost, or has it level an area; levelling goes
 * through mDemolition, which logs the change and writes it back to mGround. Cell rectangles
 * include their last cell, so the vertices reach one further than the cells. Cases in a table
 * share one fixture, so each loop has to put back or set anew whatever ground, log and tuning its
 * cases depend on.
 */
#include "VQMSim/tests/LotDevelopment/LotConstructionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

using namespace LotConstructionTesting;

namespace
{
using LotGroundTest = LotConstructionTest;
using TerrainChange = cLotGroundDemolition::TerrainChange;
constexpr uint32 kLevellingKind = 5;
} // namespace

TEST_F(LotGroundTest, AreaAltitudesTakeEveryVertexOfTheCellsAndWaterAboveTheGround)
{
    const VQMRect<int> cells{1, 1, 2, 2};
    mGround.Raise(1, 1, 1, 1, -2.0f);
    mGround.Raise(3, 1, 3, 1, 4.0f);
    mGround.Raise(3, 3, 3, 3, 9.0f);
    mGround.Raise(1, 3, 1, 3, 1.0f);
    // Beyond the cells' vertices.
    mGround.Raise(4, 4, 4, 4, 100.0f);
    // Cells 1 to 2 have vertices 1 to 3, nine in all. Had this vertex or the one at 4, 4 been
    // taken in, the lowest would be -50 or the highest 100, and the sum of 12 behind the average
    // would be off.
    mGround.Raise(0, 0, 0, 0, -50.0f);

    EXPECT_FLOAT_EQ(mBuilder->GetLowestOrHighestAreaAltitude(cells, true, false), -2.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetLowestOrHighestAreaAltitude(cells, false, false), 9.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetAreaAltitudeRange(cells, false), 11.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetAverageAreaAltitude(cells, false), 12.0f / 9.0f);
    float corners[4];
    // The corners go round the area rather than row by row: (1, 1), (3, 1), (3, 3), then (1, 3).
    mBuilder->GetCornerAltitudes(cells, corners, false);
    EXPECT_EQ(std::vector<float>(corners, corners + 4), (std::vector<float>{-2.0f, 4.0f, 9.0f, 1.0f}));

    // A lake over one vertex, and a water table below another's ground.
    mGround.Flood(2, 2, 2, 2, 20.0f);
    mGround.Flood(1, 1, 1, 1, -5.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetTerrainAltitudeByVertex(2, 2, true), 20.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetTerrainAltitudeByVertex(2, 2, false), 0.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetTerrainAltitudeByVertex(1, 1, true), -2.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetLowestOrHighestAreaAltitude(cells, false, true), 20.0f);
    EXPECT_FLOAT_EQ(mBuilder->GetLowestOrHighestAreaAltitude(cells, false, false), 9.0f);
}

TEST_F(LotGroundTest, SlopeDampsTheDistanceBetweenTheFirstLowestAndTheFirstHighestVertex)
{
    struct Case
    {
        const char* name;
        VQMPoint<int> low;
        VQMPoint<int> high;
        float rise;
        float slope;
        std::optional<VQMPoint<int>> secondLow;
    };
    // The slope is the rise over a damped distance. Up to 3 the distance counts in full; 4 is
    // taken times 0.4, giving 1.6, 5 times 0.35, 6 times 0.3 and 7 times 0.25. The far corners are
    // 12.73 apart: a quarter of that is 3.18, still above 3, so it is damped once more by 0.4 to
    // 1.27.
    const Case cases[] = {
        {"level ground", {0, 0}, {0, 0}, 0.0f, 0.0f, {}},
        {"neighbours", {0, 0}, {1, 0}, 2.0f, 2.0f, {}},
        {"three apart, undamped", {0, 0}, {3, 0}, 3.0f, 1.0f, {}},
        {"just past three", {0, 0}, {3, 2}, 1.0f, 1.0f / (3.6055513f * 0.4f), {}},
        {"four apart", {0, 0}, {0, 4}, 1.0f, 0.625f, {}},
        {"five apart", {0, 0}, {5, 0}, 1.0f, 1.0f / 1.75f, {}},
        {"six apart", {0, 0}, {6, 0}, 1.0f, 1.0f / 1.8f, {}},
        {"seven apart, quartered only", {0, 0}, {7, 0}, 1.0f, 1.0f / 1.75f, {}},
        {"far corners, quartered then damped again",
         {0, 0},
         {9, 9},
         1.0f,
         1.0f / (12.727922f * 0.25f * 0.4f),
         {}},
        {"the first of two equal lows", {0, 0}, {1, 0}, 1.0f, 1.0f, VQMPoint<int>{9, 0}},
        {"the first of two equal lows, the later one nearer",
         {2, 0},
         {9, 0},
         1.0f,
         1.0f / 1.75f,
         VQMPoint<int>{8, 0}},
    };
    const VQMRect<int> cells{0, 0, 8, 8};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mGround.Raise(0, 0, kGroundCells, kGroundCells, 0.0f);
        if (c.rise > 0.0f)
        {
            // The low lies below the surrounding 0 and the high above it, so both are the sole
            // extremes: a rise of 1 gives -0.5 and 0.5.
            mGround.Raise(c.low.x, c.low.z, c.low.x, c.low.z, -0.5f);
            mGround.Raise(c.high.x, c.high.z, c.high.x, c.high.z, c.rise - 0.5f);
        }
        // An equal low that must lose to the first one. With the high at (9, 0), the low at (2, 0)
        // is 7 away and gives 1 / 1.75; the one at (8, 0) would give 1.
        if (c.secondLow)
            mGround.Raise(c.secondLow->x, c.secondLow->z, c.secondLow->x, c.secondLow->z, -0.5f);
        EXPECT_NEAR(mBuilder->GetAreaSlope(cells, false), c.slope, 1e-5f);
    }
}

TEST_F(LotGroundTest, FlatnessIsJudgedAgainstTheFirstCornerWithItsWater)
{
    struct Case
    {
        const char* name;
        std::function<void(cLotGroundTerrain&)> shape;
        bool water;
        bool flat;
    };
    // A difference of exactly 1 m still passes. The first corner is taken with its water even when
    // the other vertices are not: in the last case the bed at 0 is held against a surface at 3, so
    // a perfectly level bed is not flat.
    const Case cases[] = {
        {"level", [](cLotGroundTerrain&) {}, false, true},
        {"a vertex one metre up", [](cLotGroundTerrain& g) { g.Raise(4, 4, 4, 4, 1.0f); }, false, true},
        {"a vertex just over a metre up", [](cLotGroundTerrain& g) { g.Raise(4, 4, 4, 4, 1.01f); }, false,
         false},
        {"a vertex a metre and a half down", [](cLotGroundTerrain& g) { g.Raise(3, 3, 3, 3, -1.5f); }, false,
         false},
        {"a lake by its surface", [](cLotGroundTerrain& g) { g.Flood(2, 2, 4, 4, 3.0f); }, true, true},
        {"a lake by its bed, against its surface", [](cLotGroundTerrain& g) { g.Flood(2, 2, 4, 4, 3.0f); },
         false, false},
    };
    const VQMRect<int> cells{2, 2, 3, 3};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cConstructionTestLot& lot = Lot(2, 2, 3, 3);
        c.shape(mGround);
        EXPECT_EQ(mBuilder->IsAreaFlat(cells, c.water), c.flat);
        EXPECT_EQ(mBuilder->IsLotFlat(&lot, c.water), c.flat);
        // The next case starts from this ground, so both water and altitudes go back to how the
        // terrain is constructed.
        mGround.Flood(0, 0, kGroundCells, kGroundCells, -1000.0f);
        mGround.Raise(0, 0, kGroundCells, kGroundCells, 0.0f);
    }
}

TEST_F(LotGroundTest, AMetricRectangleBeyondTheCityIsSampledInsideItsFarEdges)
{
    // The city is 256 m square.
    mGround.Raise(5, 5, 5, 5, -7.0f);
    // The one low vertex lies at 80 m both ways, well inside the rectangle, so finding -7 takes
    // more than its edges.
    EXPECT_FLOAT_EQ(mBuilder->GetLowestOrHighestAreaAltitude(VQMRect<float>{-30.0f, 36.0f, 5000.0f, 5000.0f},
                                                             true, false),
                    -7.0f);
    const auto& samples = mGround.mMetricSamples;
    ASSERT_FALSE(samples.empty());
    // Pairs compare by x first, so this finds the extremes of x only; z needs the loop below.
    const auto [minX, maxX] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_FLOAT_EQ(minX->first, 0.0f);
    EXPECT_FLOAT_EQ(maxX->first, 255.9f);
    float maxZ = 0.0f;
    for (const auto& [x, z] : samples)
        maxZ = std::max(maxZ, z);
    EXPECT_FLOAT_EQ(maxZ, 255.9f);
    // The near edge every 4 m from its start, then its end; the two sides
    // start on it too.
    const auto nearEdge =
        std::count_if(samples.begin(), samples.end(), [](const auto& s) { return s.second == 36.0f; });
    // From 0 to 252 m in steps of 4 m makes 64 samples, the end at 255.9 m adds one, and the two
    // sides add their starting points.
    EXPECT_EQ(nearEdge, 64 + 1 + 2);
}

TEST_F(LotGroundTest, AMetricRectangleWithoutExtentHasNoEdgeSamples)
{
    // The altitude returned is of no interest here, only that no metric position was asked for.
    mBuilder->GetLowestOrHighestAreaAltitude(VQMRect<float>{8.0f, 8.0f, 8.0f, 8.0f}, true, false);
    EXPECT_TRUE(mGround.mMetricSamples.empty());
}

TEST_F(LotGroundTest, DevelopmentCostIsTheCellsTimesTheCurveOfTheSlope)
{
    struct Case
    {
        const char* name;
        VQMRect<int> cells;
        float rampStep;
        std::vector<VQMPoint<float>> curve;
        int64 cost;
    };
    // Two by three is six cells. Flat ground costs 10 a cell, 60 in all; at 0.5 the curve gives 60
    // a cell, 360 in all. The single cell at 10.75 shows the cost truncated, not rounded to 11.
    const Case cases[] = {
        {"flat, two by three", {0, 0, 1, 2}, 0.0f, {{0.0f, 10.0f}, {1.0f, 110.0f}}, 60},
        // A slope of 8 is 0.5 on the curve.
        {"sloped, two by three", {0, 0, 1, 2}, 8.0f, {{0.0f, 10.0f}, {1.0f, 110.0f}}, 360},
        {"a fraction is cut off", {0, 0, 0, 0}, 0.0f, {{0.0f, 10.75f}}, 10},
        {"no curve costs nothing", {0, 0, 3, 3}, 8.0f, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ramp(c.rampStep);
        mBuilder->mDevelopmentCostCurve.SetResponseCurveData(c.curve);
        EXPECT_EQ(mBuilder->GetLotDevelopmentCost(c.cells), c.cost);
    }
}

TEST_F(LotGroundTest, AnOccupantCoversTheCellsOfItsBoxShrunkOffTheirEdges)
{
    cStandingOccupant building(cIVQMOccupant::kTypeBuilding, {16.0f, 32.0f, 48.0f, 64.0f});
    VQMRect<int> cells;
    mBuilder->GetOccupantCellCoverage(&building, cells);
    // The box ends at 48 m and 64 m, exactly where cells 3 and 4 begin; without the shrinking
    // these would be covered too.
    EXPECT_EQ(cells, (VQMRect<int>{1, 2, 2, 3}));
    // Its extremes lie two vertices apart along x.
    Ramp(2.0f / 3.0f);
    EXPECT_NEAR(mBuilder->GetOccupantSlope(&building, false), 2.0f / 3.0f, 1e-5f);
}

TEST_F(LotGroundTest, InteriorLevellingCutsWhatStandsAboveTheAltitude)
{
    struct Case
    {
        const char* name;
        VQMRect<int> cells;
        float altitude;
        bool skipWater;
        bool force;
        float cutHeight;
        std::vector<VQMPoint<int>> levelled;
        float levelledTo;
    };
    // Cells 0 to 2 have vertices 0 to 3, of which 1 and 2 are interior. They stand at 5 for (1,
    // 1), -3 for (1, 2), 0.5 for (2, 1) and 0 for (2, 2). A cut height of 1 therefore spares the
    // 0.5, and the flooded (1, 1) drops out when water is skipped.
    const Case cases[] = {
        {"above the altitude only", {0, 0, 2, 2}, 0.0f, false, false, 0.0f, {{1, 1}, {2, 1}}, 0.0f},
        {"forced: every interior vertex",
         {0, 0, 2, 2},
         0.0f,
         false,
         true,
         0.0f,
         {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
         0.0f},
        {"water vertices skipped", {0, 0, 2, 2}, 0.0f, true, false, 0.0f, {{2, 1}}, 0.0f},
        {"the cut height spares low humps", {0, 0, 2, 2}, 0.0f, false, false, 1.0f, {{1, 1}}, 0.0f},
        {"one cell wide has no interior", {0, 0, 0, 2}, 0.0f, false, true, 0.0f, {}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mGround.Raise(0, 0, kGroundCells, kGroundCells, 0.0f);
        mGround.Raise(1, 1, 1, 1, 5.0f);
        mGround.Raise(1, 2, 1, 2, -3.0f);
        mGround.Raise(2, 1, 2, 1, 0.5f);
        mGround.Flood(1, 1, 1, 1, c.skipWater ? 10.0f : -1000.0f);
        mDemolition.mTerrainChanges.clear();
        mBuilder->mInteriorCutHeight = c.cutHeight;
        cConstructionTestLot& lot = Lot(0, 0, 2, 2);
        // The result counts vertices set, not vertices moved: forced levelling returns 4 although
        // (2, 2) is at 0 already.
        EXPECT_EQ(mBuilder->LevelAreaInternalVertices(c.cells, c.altitude, c.skipWater, c.force, &lot),
                  int(c.levelled.size()));
        std::vector<TerrainChange> expected;
        for (const VQMPoint<int>& v : c.levelled)
            expected.push_back({true, v.x, v.z, v.x, v.z, c.levelledTo, &lot, kLevellingKind});
        EXPECT_EQ(mDemolition.mTerrainChanges, expected);
    }
}

TEST_F(LotGroundTest, InteriorLevellingBelowZeroTakesTheAverageWithWater)
{
    // Sixteen vertices: 5, -3 and 2 on dry ground, a lake of 6 over 0.
    mGround.Raise(1, 1, 1, 1, 5.0f);
    mGround.Raise(1, 2, 1, 2, -3.0f);
    mGround.Raise(2, 1, 2, 1, 2.0f);
    mGround.Flood(3, 3, 3, 3, 6.0f);
    cConstructionTestLot& lot = Lot(0, 0, 2, 2);
    const float average = (5.0f - 3.0f + 2.0f + 6.0f) / 16.0f;
    // The average is 10 / 16 = 0.625, and only 5 and 2 stand above it. Both are cut to the same
    // height, so it has to be worked out before the first cut lowers the ground.
    EXPECT_EQ(mBuilder->LevelAreaInternalVertices({0, 0, 2, 2}, -1.0f, false, false, &lot), 2);
    EXPECT_EQ(mDemolition.mTerrainChanges,
              (std::vector<TerrainChange>{{true, 1, 1, 1, 1, average, &lot, kLevellingKind},
                                          {true, 2, 1, 2, 1, average, &lot, kLevellingKind}}));
}

TEST_F(LotGroundTest, BorderingLevellingSetsEveryVertexOfTheCellsAtOnce)
{
    cConstructionTestLot& lot = Lot(3, 4, 5, 6);
    mBuilder->LevelBorderingVertices({3, 4, 5, 6}, 12.5f, false, &lot);
    EXPECT_EQ(mDemolition.mTerrainChanges,
              (std::vector<TerrainChange>{{true, 3, 4, 6, 7, 12.5f, &lot, kLevellingKind}}));
    EXPECT_FLOAT_EQ(mGround.GetAltitudeAtVertex(6, 7), 12.5f);
}

TEST_F(LotGroundTest, AreaLevellingKeepsToItsSlopeLimit)
{
    struct Case
    {
        const char* name;
        float rampStep;
        float tunedLimit;
        float limit;
        bool attempted;
    };
    constexpr float kTuned = std::numeric_limits<float>::max();
    // On a ramp the rise over these vertices is two steps across a distance of 2, so the slope
    // equals the step.
    const Case cases[] = {
        {"the tuned limit of 0 takes flat ground", 0.0f, 0.0f, kTuned, true},
        {"the tuned limit of 0 refuses any slope", 0.5f, 0.0f, kTuned, false},
        {"a tuned limit above the slope", 0.5f, 1.0f, kTuned, true},
        {"a given limit below the slope", 0.5f, 1.0f, 0.25f, false},
        {"a limit of 1000 takes any slope", 50.0f, 0.0f, 1000.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ramp(c.rampStep);
        mDemolition.mTerrainChanges.clear();
        mBuilder->mLevellingSlopeLimit = c.tunedLimit;
        cConstructionTestLot& lot = Lot(1, 1, 2, 2);
        // Vertices 1 to 3 along x: their average is the middle one.
        const bool levelled =
            mBuilder->AttemptAreaLevelling({1, 1, 2, 2}, 99.0f, false, false, c.limit, &lot);
        // Flat ground within the limit is attempted, yet no vertex moves and the result is false;
        // a refused slope gives false as well, and only the log tells the two apart.
        EXPECT_EQ(levelled, c.attempted && c.rampStep > 0.0f) << "true when the ground moved";
        std::vector<TerrainChange> expected;
        // One change covers the whole area, with vertex mode off, and its height is the average of
        // the ramp, not the 99 passed in: a step of 50 gives 50, 100 and 150, levelled to 100.
        if (c.attempted)
            expected.push_back({false, 1, 1, 3, 3, 2.0f * c.rampStep, &lot, kLevellingKind});
        EXPECT_EQ(mDemolition.mTerrainChanges, expected);
    }
}
