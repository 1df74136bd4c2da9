/*
 * Checks how the shadow grid stores terrain heights under four rotations and how one pass then
 * carries shadows along its rows. Heights are read first, since a pass works on the grid's own
 * copy, and a pass reports through its rectangle which vertices changed. The expected shadows
 * follow from the cell width of 16 m and the slope of 0.7 handed to each pass.
 */
#include "VQM000App/Terrain/VQMHillShadowGrid.h"
#include "VQM000App/tests/Renderer/LightingWorld.h"

#include <gtest/gtest.h>

namespace
{
// The default sun: along +x, 45 degrees down.
const cQ3DVector3 kSun{0.70710677f, -0.70710677f, 0.0f};

class HillShadowGrid : public ::testing::Test
{
protected:
    // A grid of 6 x 4 vertices read from the terrain at a rotation.
    void Read(int rotation)
    {
        // Five by three cells have 6 x 4 vertices, and the rectangle below includes its last
        // column 5 and last row 3.
        mGrid.Resize(6, 4);
        mGrid.SetRotation(rotation);
        mGrid.ReadHeights(mTerrain, {0, 0, 5, 3});
    }

    cLightingTestTerrain mTerrain{5, 3};
    VQMHillShadowGrid mGrid;
};

TEST_F(HillShadowGrid, EveryRotationStoresTheTerrainsHeights)
{
    // Each vertex gets a number of its own, so swapped or mirrored axes show up: (3, 1) holds 31
    // but (1, 3) holds 13.
    for (int z = 0; z <= 3; ++z)
        for (int x = 0; x <= 5; ++x)
            mTerrain.Height(x, z) = float(10 * x + z);
    for (int rotation = 0; rotation < 4; ++rotation)
    {
        Read(rotation);
        for (int z = 0; z <= 3; ++z)
            for (int x = 0; x <= 5; ++x)
                EXPECT_EQ(mGrid.Height(x, z), float(10 * x + z)) << rotation << ": " << x << ", " << z;
        // Off the grid the nearest vertex answers.
        EXPECT_EQ(mGrid.Height(-3, 9), 3.0f);
    }
}

TEST_F(HillShadowGrid, EveryRotationMapsChangesBackToTheSameTerrain)
{
    for (int z = 0; z <= 3; ++z)
        for (int x = 0; x <= 5; ++x)
            mTerrain.Height(x, z) = 1.0f;
    for (int rotation = 0; rotation < 4; ++rotation)
    {
        Read(rotation);
        VQMRect<int> changed;
        ASSERT_TRUE(mGrid.FindHillShadows(kSun, 16.0f, 0.7f, changed)) << rotation;
        EXPECT_EQ(changed, (VQMRect<int>{0, 0, 5, 3})) << rotation;
        // A second pass over the same heights changes nothing.
        EXPECT_FALSE(mGrid.FindHillShadows(kSun, 16.0f, 0.7f, changed)) << rotation;
    }
}

TEST_F(HillShadowGrid, ShadowFallsFromACrestAlongTheRows)
{
    mTerrain.Height(1, 2) = 30.0f;
    Read(0);
    VQMRect<int> changed;
    ASSERT_TRUE(mGrid.FindHillShadows(kSun, 16.0f, 0.7f, changed));
    EXPECT_EQ(changed, (VQMRect<int>{1, 2, 3, 2}));
    // The shadow sinks by 16 * 0.7 = 11.2 m a cell: 18.8 at x = 2, 7.6 at x = 3, and below the
    // ground at x = 4, where nothing is stored.
    EXPECT_FLOAT_EQ(mGrid.Shadow(2, 2), 30.0f - 11.2f);
    EXPECT_FLOAT_EQ(mGrid.ShadowDepth(3, 2), 30.0f - 22.4f);
    EXPECT_EQ(mGrid.Shadow(4, 2), 0.0f);
    EXPECT_EQ(mGrid.Shadow(2, 1), 0.0f);
}

TEST_F(HillShadowGrid, SunsAgainstOrAcrossTheRowsChangeNothing)
{
    mTerrain.Height(1, 2) = 30.0f;
    Read(0);
    const cQ3DVector3 suns[] = {
        {-0.7f, -0.7f, 0.0f}, {0.4f, -0.7f, 0.5f}, {0.4f, -0.7f, -0.5f}, {0.0f, -1.0f, 0.0f}};
    for (const cQ3DVector3& sun : suns)
    {
        // The odd starting rectangle proves that a pass which finds nothing leaves its output
        // alone.
        VQMRect<int> changed{7, 7, 7, 7};
        EXPECT_FALSE(mGrid.FindHillShadows(sun, 16.0f, 0.7f, changed));
        EXPECT_EQ(changed, (VQMRect<int>{7, 7, 7, 7}));
        EXPECT_EQ(mGrid.Shadow(1, 2), 0.0f);
    }
}

TEST_F(HillShadowGrid, ASidewaysSunCarriesTheCrestAcross)
{
    mTerrain.Height(1, 1) = 40.0f;
    // Half a cell across for each cell along: the crest at z = 1 spreads one
    // vertex the way the light travels.
    const struct
    {
        float sunZ;
        int litZ;
        int shadedZ;
    } cases[] = {{0.3f, 0, 2}, {-0.3f, 2, 0}};
    for (const auto& c : cases)
    {
        Read(0);
        VQMRect<int> changed;
        ASSERT_TRUE(mGrid.FindHillShadows({0.6f, -0.6f, c.sunZ}, 16.0f, 0.7f, changed));
        // Light reaching this vertex left the previous column halfway between the crest and a
        // neighbour at 0, so it carries 20 m, less the drop of 11.2.
        EXPECT_FLOAT_EQ(mGrid.Shadow(2, 1), 8.8f) << c.sunZ;
        EXPECT_FLOAT_EQ(mGrid.Shadow(2, c.shadedZ), 8.8f) << c.sunZ;
        EXPECT_EQ(mGrid.Shadow(2, c.litZ), 0.0f) << c.sunZ;
    }
}
} // namespace
