/*
 * Checks how water and wind erosion move the ground, with small shapes whose results can be worked
 * out by hand and larger ones where only a limit or a region matters. A test shapes the ground,
 * then adjusts depths, locks or settings, runs the erosion and reads the altitudes back. That
 * order matters, because shaping also rewrites the water depths. Some tests write to the shared
 * erosion settings, which the code under test reads when it runs.
 */
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A 64 x 64 cell terrain; the process-wide configuration is put back after
// each test.
class TerrainErosion : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // Copied before Init and before a test body can write to the settings, so TearDown has the
        // untouched values to put back.
        mSavedIni = cTRNTerrainConfig::Get().Ini();
        mSavedTuning = cTRNTerrainConfig::Get().Tuning();
        ASSERT_TRUE(mTerrain->Init());
    }

    void TearDown() override
    {
        cTRNTerrainConfig::Get().Ini() = mSavedIni;
        cTRNTerrainConfig::Get().Tuning() = mSavedTuning;
        TerrainFixture::TearDown();
    }

    int Index(int x, int z) { return mTerrain->GetVertIndex(x, z); }
    float Altitude(int x, int z) { return mTerrain->GetAltitudeAtVertex(x, z); }
    cTRNTerrainIniSettings& Ini() { return cTRNTerrainConfig::Get().Ini(); }

    std::vector<float> Altitudes()
    {
        std::vector<float> all;
        // 64 cells have 65 vertices along a side, so the copy holds 65 * 65 = 4225 altitudes in
        // index order.
        for (int index = 0; index < 65 * 65; ++index)
            all.push_back(mTerrain->GetAltitude(index));
        return all;
    }

    // Hills and valleys that reach below the sea in places.
    void ShapeHills()
    {
        Shape(*mTerrain, [](int x, int z)
              { return 40.0f + 35.0f * std::sin(float(x) * 0.21f) * std::cos(float(z) * 0.17f); });
    }

    // Both corners belong to the rectangle: {1, 1, 1, 1} locks the single vertex (1, 1).
    void Lock(VQMRect<int> r) { mTerrain->LockAltitude(r, true); }

    cTRNTerrainIniSettings mSavedIni;
    cTRNTerrainTuning mSavedTuning;
};

// A diagonal neighbour is 1.414 times as far away, so its drop has to be larger to be as steep.
// Against an edge drop of 1.0, a diagonal drop of 1.4 loses and 1.5 wins. Level ground gives -1,
// and with no edge drop a diagonal drop of 0.1 is enough.
TEST_F(TerrainErosion, ADiagonalTakesTheFlowOnlyBeyondRootTwoTimesTheBestEdgeDrop)
{
    struct Case
    {
        float edgeDrop;
        float diagonalDrop;
        int direction;
    };
    for (const Case& c :
         {Case{1.0f, 1.4f, 0}, Case{1.0f, 1.5f, 1}, Case{0.0f, 0.0f, -1}, Case{0.0f, 0.1f, 1}})
    {
        Shape(*mTerrain, [](int, int) { return 50.0f; });
        // Shape has just set each depth to sea level minus ground, 5 - 50 = -45. With equal zero
        // depths, only the two altitudes lowered below tell the neighbours apart.
        mWater.mDepths.assign(mWater.mDepths.size(), 0.0f);
        mTerrain->SetAltitude(Index(9, 10), 50.0f - c.edgeDrop);    // direction 0
        mTerrain->SetAltitude(Index(9, 9), 50.0f - c.diagonalDrop); // direction 1
        EXPECT_EQ(mTerrain->GetNeighborWithLowestWaterLevel(Index(10, 10)), c.direction)
            << c.edgeDrop << " / " << c.diagonalDrop;
    }
}

// Flat ground at 100 m: one flow step over a 3 x 3 rectangle. Every vertex
// gets 1 m of rain. Border water runs off, digging 5 * 1 * 0.02 m; the
// centre sends 0.55 m to its first lowest edge neighbour, digging
// 5 * 0.55 * 0.02 m.
TEST_F(TerrainErosion, OneFlowStepDigsTheBorderAndTheCentreByHand)
{
    Shape(*mTerrain, [](int, int) { return 100.0f; });
    mTerrain->DoWaterErosion({0, 0, 2, 2}, 1);
    // The loops go one vertex past the rectangle, to column and row 3, to show that the ground
    // there keeps its 100 m.
    for (int z = 0; z <= 3; ++z)
        for (int x = 0; x <= 3; ++x)
        {
            float expected = 99.9f;
            if (x == 1 && z == 1)
                expected = 99.945f;
            else if (x == 3 || z == 3)
                expected = 100.0f;
            EXPECT_NEAR(Altitude(x, z), expected, 1e-4f) << x << ", " << z;
        }
    EXPECT_FLOAT_EQ(Depth(3, 3), 5.0f - 100.0f) << "water is put back to the sea level one vertex around";
}

TEST_F(TerrainErosion, LockedVerticesNeitherErodeNorTakeDeposits)
{
    Shape(*mTerrain, [](int, int) { return 100.0f; });
    Lock({1, 1, 1, 1});
    Lock({1, 0, 1, 0});
    mTerrain->DoWaterErosion({0, 0, 2, 2}, 1);
    EXPECT_EQ(Altitude(1, 1), 100.0f);
    EXPECT_EQ(Altitude(1, 0), 100.0f);
    // An unlocked border vertex still loses its 0.1 m, so the locks are what kept the other two at
    // exactly 100 m.
    EXPECT_NEAR(Altitude(0, 0), 99.9f, 1e-4f);

    ShapeHills();
    Lock({20, 20, 40, 40});
    const std::vector<float> before = Altitudes();
    mTerrain->DoErosion(cTRNTerrain::kErosionWater, false);
    const std::vector<float> after = Altitudes();
    int changed = 0;
    for (int z = 0; z <= 64; ++z)
        for (int x = 0; x <= 64; ++x)
        {
            const bool locked = x >= 20 && x <= 40 && z >= 20 && z <= 40;
            if (locked)
            {
                EXPECT_EQ(after[size_t(Index(x, z))], before[size_t(Index(x, z))]) << x << ", " << z;
            }
            else
                changed += after[size_t(Index(x, z))] != before[size_t(Index(x, z))] ? 1 : 0;
        }
    // The locked square covers 21 * 21 = 441 of the 4225 vertices. Requiring many changes outside
    // it keeps the test from passing when the erosion does nothing at all.
    EXPECT_GT(changed, 1000);
}

TEST_F(TerrainErosion, WaterErosionStaysInsideItsRectangleAndLeavesTheSeaLevelWater)
{
    ShapeHills();
    const std::vector<float> before = Altitudes();
    mTerrain->DoWaterErosion({10, 12, 30, 28}, 10);
    const std::vector<float> after = Altitudes();
    for (int z = 0; z <= 64; ++z)
        for (int x = 0; x <= 64; ++x)
        {
            const bool inside = x >= 10 && x <= 30 && z >= 12 && z <= 28;
            if (!inside)
            {
                EXPECT_EQ(after[size_t(Index(x, z))], before[size_t(Index(x, z))]) << x << ", " << z;
            }
            // Checked inside the rectangle as well: the depth has to match the ground as it is
            // after digging, with no rain left on it.
            EXPECT_FLOAT_EQ(Depth(x, z), mTerrain->GetSeaLevel() - Altitude(x, z));
        }
    EXPECT_NE(after, before);
}

TEST_F(TerrainErosion, DiggingStopsAtTheLowestAllowedGround)
{
    // Steep saw teeth from the minimum height up to 380 m.
    Shape(*mTerrain, [](int x, int z) { return 5.0f + 1.5f * float((x * 2 + z * 5) % 251); });
    mTerrain->DoErosion(cTRNTerrain::kErosionWater, false);
    // MinHeight reports a stored value, so the range is measured again before it is read.
    mTerrain->FindMinAndMaxHeights();
    EXPECT_GE(mTerrain->MinHeight(), 5.0f);
}

TEST_F(TerrainErosion, WindFactorZeroChangesNothing)
{
    // Edge neighbours differ by 140 m, far above the slope thresholds, so only the zero factor can
    // hold the ground still.
    Shape(*mTerrain, [](int x, int z) { return (x + z) % 2 ? 10.0f : 150.0f; });
    // Set after Shape, which would otherwise overwrite these depths.
    mWater.mDepths.assign(mWater.mDepths.size(), 0.25f);
    const std::vector<float> altitudes = Altitudes();
    const std::vector<float> depths = mWater.mDepths;
    Ini().kWindErosionFactor = 0.0f;
    mTerrain->DoErosion(cTRNTerrain::kErosionWind, false);
    mTerrain->DoWindErosion(3);
    EXPECT_EQ(Altitudes(), altitudes);
    EXPECT_EQ(mWater.mDepths, depths);
}

// A spike of 100 m on flat ground at 50 m sheds half its excess over the
// slope thresholds to each neighbour in turn, seeing what it already shed.
TEST_F(TerrainErosion, WindShedsHalfTheExcessSlopeToEachNeighbourInTurn)
{
    Shape(*mTerrain, [](int x, int z) { return x == 10 && z == 10 ? 100.0f : 50.0f; });
    Ini().kWindErosionFactor = 0.5f;
    Ini().kCrossHtDiffThreshold = 16.0f;
    Ini().kDiagonalHtDiffThreshold = 22.624f;
    Lock({11, 9, 11, 9});
    // The spike loses 17 m to (9, 10) and stands at 83 m when the diagonal's turn comes. That
    // neighbour gains (83 - 50 - 22.624) / 2 = 5.188 m, not the 13.688 m that the full 100 m would
    // give.
    mTerrain->DoWindErosion(1);
    EXPECT_FLOAT_EQ(Altitude(9, 10), 67.0f);                                // (100 - 50 - 16) / 2
    EXPECT_FLOAT_EQ(Altitude(9, 9), 50.0f + (83.0f - 50.0f - 22.624f) / 2); // then the diagonal
    EXPECT_EQ(Altitude(11, 9), 50.0f) << "locked";
    EXPECT_LT(Altitude(10, 10), 83.0f);
}

TEST_F(TerrainErosion, GlobalWindErosionUsesTheTunedPasses)
{
    Ini().kWindErosionFactor = 0.5f;
    // One pass and two passes are both tried, so a fixed count inside DoErosion would fail one of
    // them.
    for (uint32 passes : {1u, 2u})
    {
        Shape(*mTerrain, [](int x, int z) { return x == 10 && z == 10 ? 150.0f : 50.0f; });
        Ini().kNumWindErosionIterationsPerUserClick = passes;
        mTerrain->DoErosion(cTRNTerrain::kErosionWind, false);
        const float once = Altitude(10, 10);
        // The same spike is built again, since the second run must start from the ground the first
        // one had.
        Shape(*mTerrain, [](int x, int z) { return x == 10 && z == 10 ? 150.0f : 50.0f; });
        mTerrain->DoWindErosion(int(passes));
        EXPECT_EQ(Altitude(10, 10), once);
    }
    const std::vector<float> before = Altitudes();
    mTerrain->DoErosion(7, false);
    EXPECT_EQ(Altitudes(), before) << "unknown kinds do nothing";
}

TEST_F(TerrainErosion, GroundBelowTheAllowedMinimumIsRaisedToIt)
{
    Shape(*mTerrain, [](int x, int) { return x < 3 ? 1.0f : 30.0f; });
    // The stored range is brought up to date with the new shape before the ground is raised; the
    // last check reads the minimum afterwards.
    mTerrain->FindMinAndMaxHeights();
    mTerrain->EnsureMinAllowedHeight();
    EXPECT_EQ(Altitude(0, 0), 5.0f);
    EXPECT_EQ(Altitude(2, 64), 5.0f);
    EXPECT_EQ(Altitude(3, 0), 30.0f);
    EXPECT_EQ(mTerrain->MinHeight(), 5.0f);
}
} // namespace
