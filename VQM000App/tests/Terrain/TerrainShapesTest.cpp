/*
 * Builds small landscapes from height functions and runs the terrain's shaping passes on them:
 * shore cliffs, shore following, flat areas and the smoothing of marked regions. Most tests take a
 * snapshot with Altitudes() and compare it after the pass, so a change outside the intended area
 * fails as well. The passes work through flag bits on the vertices, and the tests check which of
 * these remain. Size limits are probed on both sides, with one case that just fails and one that
 * just passes. Tuning and ini settings are shared by the whole process, so they are saved before
 * each test and restored after it.
 */
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
constexpr float kSea = 0.0f; // below the sea level of 5
constexpr uint16 kMarks = cTRNTerrain::kFlagMark1 | cTRNTerrain::kFlagMark2 | cTRNTerrain::kFlagMark3;

// A 64 x 64 cell terrain; the process-wide configuration is put back after
// each test.
class TerrainShapes : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        mSavedTuning = cTRNTerrainConfig::Get().Tuning();
        mSavedIni = cTRNTerrainConfig::Get().Ini();
        ASSERT_TRUE(mTerrain->Init());
    }

    void TearDown() override
    {
        cTRNTerrainConfig::Get().Tuning() = mSavedTuning;
        cTRNTerrainConfig::Get().Ini() = mSavedIni;
        TerrainFixture::TearDown();
    }

    int Index(int x, int z) { return mTerrain->GetVertIndex(x, z); }
    float Altitude(int x, int z) { return mTerrain->GetAltitudeAtVertex(x, z); }

    // A terrain of 64 cells has 65 vertices along each side, border included. The list is in
    // vertex index order, so Index(x, z) finds an entry in it.
    std::vector<float> Altitudes()
    {
        std::vector<float> all;
        for (int index = 0; index < 65 * 65; ++index)
            all.push_back(mTerrain->GetAltitude(index));
        return all;
    }

    // Counts a vertex once if it carries at least one of the given bits, so a result of 0 for
    // kMarks means that all three are clear.
    int VerticesWithFlags(uint16 flags)
    {
        int count = 0;
        for (int z = 0; z <= 64; ++z)
            for (int x = 0; x <= 64; ++x)
                count += (mTerrain->GetVertexRecord(uint32(x), uint32(z)).flags & flags) ? 1 : 0;
        return count;
    }

    // Sea in rows 0 to 9, low land behind it, and a stretch of high land
    // of the given width from column 20 whose shore makes cliff candidates.
    void ShapeShoreWithHighStretch(int width)
    {
        Shape(*mTerrain,
              [width](int x, int z)
              {
                  if (z < 10)
                      return kSea;
                  return (x >= 20 && x < 20 + width && z <= 15) ? 25.0f : 6.0f;
              });
    }

    cTRNTerrainTuning mSavedTuning;
    cTRNTerrainIniSettings mSavedIni;
};

TEST_F(TerrainShapes, ACliffNeedsMoreQualifyingCandidatesThanTheShortestShore)
{
    struct Case
    {
        int candidates;
        bool cliff;
    };
    // The two widths straddle the limit: four candidates are too few and five are enough.
    for (const Case c : {Case{4, false}, Case{5, true}})
    {
        ShapeShoreWithHighStretch(c.candidates);
        const std::vector<float> before = Altitudes();
        EXPECT_EQ(mTerrain->CreateShoreCliffs(false), c.cliff) << c.candidates;
        if (c.cliff)
        {
            // The top stands 40.1 to 50.1 m above the sea, the shore within
            // 2 m of it and the land behind within 8 m of the shore.
            for (int x = 20; x < 25; ++x)
            {
                EXPECT_GT(Altitude(x, 10), 5.0f + 40.1f - 2.0f) << x;
                EXPECT_LT(Altitude(x, 10), 5.0f + 50.1f) << x;
                for (int z = 11; z <= 15; ++z)
                    EXPECT_NEAR(Altitude(x, z), Altitude(x, 10), 8.0f) << x << ", " << z;
            }
            // Column 19 is shore too, but it is low and no candidate, so the cliff must not spill
            // sideways onto it.
            EXPECT_EQ(Altitude(19, 10), 6.0f);
            EXPECT_EQ(Altitude(20, 9), kSea) << "the sea stays";
        }
        else
            EXPECT_EQ(Altitudes(), before);
        EXPECT_EQ(VerticesWithFlags(kMarks), 0);
        // The first land row, z = 10, is shore along its whole length: one vertex for each of the
        // 65 columns.
        EXPECT_EQ(VerticesWithFlags(cTRNTerrain::kFlagShore), 65) << "the shore flags stay";
    }
}

TEST_F(TerrainShapes, OnlyTheFirstCandidatesUpToTheLargestCliffAreRaised)
{
    // With eight candidates and a limit of 6, columns 20 to 25 rise and columns 26 and 27 keep
    // their 25 m, through all the rows of high land.
    cTRNTerrainConfig::Get().Tuning().kMaxShoreCliffSize = 6;
    ShapeShoreWithHighStretch(8);
    ASSERT_TRUE(mTerrain->CreateShoreCliffs(false));
    for (int x = 20; x < 26; ++x)
        EXPECT_GT(Altitude(x, 10), 40.0f) << x;
    for (int x = 26; x < 28; ++x)
        for (int z = 10; z <= 15; ++z)
            EXPECT_EQ(Altitude(x, z), 25.0f) << x << ", " << z;
}

// Vertex indices run on from the end of one row to the start of the next. Five steps by index from
// the shore at x = 62 would visit 62, 63 and 64 and then 0 and 1 of the next row, all at 30 m, and
// would wrongly pass for five high vertices inland.
TEST_F(TerrainShapes, InlandStepsAlongARowDoNotRunIntoTheNextRow)
{
    // Sea between narrow strips of high land on the left and right edges:
    // no shore vertex has five vertices of its own row inland.
    Shape(*mTerrain, [](int x, int) { return (x <= 2 || x >= 62) ? 30.0f : kSea; });
    const std::vector<float> before = Altitudes();
    EXPECT_FALSE(mTerrain->CreateShoreCliffs(true));
    EXPECT_EQ(Altitudes(), before);
    EXPECT_EQ(VerticesWithFlags(kMarks), 0);
}

TEST_F(TerrainShapes, AShoreIsFollowedAroundAnIslandUntilItMeetsItself)
{
    Shape(*mTerrain, [](int x, int z) { return (x >= 20 && x < 30 && z >= 20 && z < 30) ? 30.0f : kSea; });
    // The walk follows the shore flags, so they must be set first. The island is 10 x 10 vertices,
    // whose rim has 4 * 10 - 4 = 36.
    mTerrain->DetectShoreVertices();
    ASSERT_EQ(VerticesWithFlags(cTRNTerrain::kFlagShore), 36);

    cTRNTerrain::tShoreLine line;
    mTerrain->GetShoreStartingAtVert(Index(20, 20), line, cTRNTerrain::kFlagMark1);
    ASSERT_EQ(line.size(), 36u);
    // As many distinct vertices as entries: the walk stops where it began, without listing a
    // vertex twice.
    EXPECT_EQ(std::set<int>(line.begin(), line.end()).size(), 36u);
    for (size_t k = 1; k < line.size(); ++k)
    {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        mTerrain->GetVertex(line[k - 1], x0, z0);
        mTerrain->GetVertex(line[k], x1, z1);
        // Successive vertices are neighbours, diagonals included, so the line has no gaps or
        // jumps.
        EXPECT_EQ(std::max(std::abs(x1 - x0), std::abs(z1 - z0)), 1) << k;
    }
    // The mark given to the call stays on the vertices followed; clearing it is left to the
    // caller.
    EXPECT_EQ(VerticesWithFlags(cTRNTerrain::kFlagMark1), 36);
}

TEST_F(TerrainShapes, OnlyAnAreaLargerThanTheUsefulSizeIsLevelled)
{
    // Gently varying land at 50 m inside land at 150 m, which is above the
    // band where flat areas start (5 + 0.1 * 150 to 5 + 0.6 * 150).
    for (const int size : {401, 402})
    {
        // A square of 20 x 20 = 400 vertices with a tail along row 10 that brings the area to
        // exactly 401 or 402, the two sides of the limit.
        const auto inArea = [size](int x, int z)
        { return (x >= 10 && x < 30 && z >= 10 && z < 30) || (z == 10 && x >= 30 && x < 30 + size - 400); };
        // The land varies between 50.00 and 50.04 m, so levelling makes a visible change. With the
        // sea at 5 m the band runs from 20 to 95 m, which takes in the area but not the land at
        // 150 m around it.
        Shape(*mTerrain,
              [&](int x, int z) { return inArea(x, z) ? 50.0f + 0.01f * float((x + z) % 5) : 150.0f; });
        const std::vector<float> before = Altitudes();

        const bool levelled = mTerrain->CreateFlatAreas(false);

        EXPECT_EQ(levelled, size == 402) << size;
        if (levelled)
        {
            for (int z = 0; z <= 64; ++z)
                for (int x = 0; x <= 64; ++x)
                    EXPECT_EQ(Altitude(x, z), inArea(x, z) ? 50.0f : 150.0f) << x << ", " << z;
        }
        else
            EXPECT_EQ(Altitudes(), before);
        EXPECT_EQ(VerticesWithFlags(kMarks), 0) << size;
    }
}

TEST_F(TerrainShapes, SmoothingMovesOnlyMarkedVerticesTowardsTheStableSlope)
{
    cTRNTerrainConfig::Get().Ini().kWindErosionFactor = 0.5f;
    Shape(*mTerrain, [](int x, int z) { return (x == 10 && z == 5) ? 100.0f : 50.0f; });
    // No vertex carries mark 3, which seeds the region, so nothing receives mark 2.
    mTerrain->MarkRegion(1, &cTRNTerrain::IsVertexWithMark3, &cTRNTerrain::IsLandAndNotMark3,
                         cTRNTerrain::kFlagMark2);
    VQMRect<int> bounds;
    mTerrain->ComputeBoundsOfMarkedRegion(bounds, cTRNTerrain::kFlagMark2);
    EXPECT_LT(bounds.x2, bounds.x1) << "nothing seeds a region: empty";

    // Next to a 50 m spike, only (11, 5) carries the mark.
    auto& flags = mTerrain->GetVertexRecord(11, 5).flags;
    flags |= cTRNTerrain::kFlagMark2;
    mTerrain->ComputeBoundsOfMarkedRegion(bounds, cTRNTerrain::kFlagMark2);
    // Bounds are inclusive, so one vertex gives equal corners; that is why an empty region needs
    // x2 below x1.
    EXPECT_EQ(bounds, (VQMRect<int>{11, 5, 11, 5}));
    std::vector<float> expected = Altitudes();
    // One pass at erosion factor 0.5. The spike at (10, 5) draws its marked neighbour up but,
    // being unmarked, keeps its own 100 m.
    mTerrain->SmoothenMarkedRegion({0, 0, 64, 64}, 1, cTRNTerrain::kFlagMark2);
    std::vector<float> after = Altitudes();
    EXPECT_GT(after[size_t(Index(11, 5))], 60.0f);
    EXPECT_LT(after[size_t(Index(11, 5))], 84.0f) << "no further than the stable slope from the spike";
    // Puts the one permitted change into the earlier snapshot, so the comparison covers all the
    // other vertices.
    expected[size_t(Index(11, 5))] = after[size_t(Index(11, 5))];
    EXPECT_EQ(after, expected) << "unmarked vertices stay";

    cTRNTerrainConfig::Get().Ini().kWindErosionFactor = 0.0f;
    // The vertex is still marked here, so the factor of 0 alone must hold it in place through all
    // three passes.
    mTerrain->SmoothenMarkedRegion({0, 0, 64, 64}, 3, cTRNTerrain::kFlagMark2);
    EXPECT_EQ(Altitudes(), after) << "without erosion nothing moves";
}
} // namespace
