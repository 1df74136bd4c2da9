/*
 * Drives the terrain's flood animation and its volcanic ash regions tick by tick, and checks the
 * water depths, posted messages and vertex records they leave behind. The flood tests shape a
 * slope, set the starting depths, start the flood and advance it with animation ticks. The ash
 * tests add regions, age them by a chosen amount and look at how they merge, expire and colour the
 * ground. Depths must be set after shaping, because shaping resets the water.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TerrainFloodAndAsh : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        ASSERT_TRUE(mTerrain->Init());
    }

    int Index(int x, int z) { return mTerrain->GetVertIndex(x, z); }

    // Reads the depths from the fake water in vertex index order, so two snapshots can be compared
    // element by element.
    std::vector<float> Depths()
    {
        std::vector<float> all;
        for (int index = 0; index < 65 * 65; ++index)
            all.push_back(mWater.GetDepth(index));
        return all;
    }

    static constexpr uint32 kTick = 33000;
};

TEST_F(TerrainFloodAndAsh, AFloodRunsFiveHundredStepsAndRestoresTheWaterExactly)
{
    // A slope down to the sea in the first columns, with a lake on it.
    Shape(*mTerrain, [](int x, int z) { return 2.0f + 0.7f * float(x) + 0.3f * float(z % 7); });
    // Five vertices of row 33 get depths from 4.25 to 4.65. They differ from the sea level water,
    // so a restore that merely reset the water to the sea would be noticed.
    for (int x = 30; x < 35; ++x)
        mWater.SetDepth(Index(x, 33), 1.25f + 0.1f * float(x));
    const std::vector<float> before = Depths();

    mTerrain->StartFlood();
    ASSERT_TRUE(mTerrain->IsFlooding());
    EXPECT_NE(Depths(), before);

    int ticks = 0;
    // The limit of 1000 turns a flood that does not end into a failed count instead of an endless
    // loop.
    while (mTerrain->IsFlooding() && ticks < 1000)
    {
        mTerrain->DoAnimationTick(kTick);
        ++ticks;
    }
    EXPECT_EQ(ticks, 501) << "steps 1 to 500, then the restore";
    // Compared without a tolerance: the old depths have to come back bit for bit.
    EXPECT_EQ(Depths(), before);

    const auto changes = mMessages.Posted(cTRNTerrain::kMsgWaterChanged);
    // The count fits one message from StartFlood and one from each of the 501 ticks.
    ASSERT_EQ(changes.size(), 502u);
    // The first column goes in the upper 16 bits and the last in the lower ones. Columns 20 to 40
    // grown by one give 19 and 41.
    EXPECT_EQ(changes.front()->GetData1(), 19u * 65536u + 41u) << "grown by one after the first step";
    // The restore reports the whole terrain, columns and rows 0 to 64.
    EXPECT_EQ(changes.back()->GetData1(), 0u * 65536u + 64u);
    EXPECT_EQ(changes.back()->GetData2(), 0u * 65536u + 64u);
}

TEST_F(TerrainFloodAndAsh, FloodWaterIsLostToTheSeaAndOffTheEdge)
{
    // Ground falling towards column 0, the sea in columns 0 to 2.
    Shape(*mTerrain, [](int x, int) { return 2.0f + float(x); });
    // The sea columns are emptied too, so any depth found there later would have come from the
    // flood.
    for (int index = 0; index < 65 * 65; ++index)
        mWater.SetDepth(index, 0.0f);
    mTerrain->StartFlood();
    double total = 0.0;
    for (int step = 0; step < 60; ++step)
        mTerrain->DoAnimationTick(kTick);
    for (int z = 0; z <= 64; ++z)
        for (int x = 0; x <= 2; ++x)
            EXPECT_EQ(mWater.GetDepth(Index(x, z)), 0.0f) << "the sea receives nothing: " << x << ", " << z;
    for (const float depth : Depths())
        total += depth;
    // The sum has to stay below the bound yet above zero: water has left the terrain, but some is
    // still on its way.
    EXPECT_LT(total, 500.0 * 400.0);
    EXPECT_GT(total, 0.0);
}

TEST_F(TerrainFloodAndAsh, FloodWaterRunsOffTheLastColumnAndRowToo)
{
    // Ground falling towards the far corner, well above the sea.
    Shape(*mTerrain, [](int x, int z) { return 300.0f - float(x) - float(z); });
    for (int index = 0; index < 65 * 65; ++index)
        mWater.SetDepth(index, 0.0f);
    mTerrain->StartFlood();
    for (int step = 0; step < 60; ++step)
        mTerrain->DoAnimationTick(kTick);
    float nextToLast = 0.0f;
    for (int x = 0; x <= 64; ++x)
    {
        nextToLast += mWater.GetDepth(Index(x, 63));
        // The last row is visited after every row that can feed it.
        EXPECT_EQ(mWater.GetDepth(Index(x, 64)), 0.0f) << "row 64, column " << x;
    }
    // Without water in row 63, the zeros in row 64 could simply mean that the flood had not come
    // that far.
    EXPECT_GT(nextToLast, 0.0f) << "the flood has reached the far edge";
}

TEST_F(TerrainFloodAndAsh, WaterFlowsToTheDeepestDropWithDiagonalsCountedByDistance)
{
    struct Case
    {
        float edgeDrop;
        float diagonalDrop;
        int direction;
    };
    // Edge neighbour (11, 10) is direction 4, diagonal (11, 11) direction 5.
    for (const Case c : {Case{1.0f, 1.4f, 4}, Case{1.0f, 1.5f, 5}, Case{0.0f, 0.0f, -1}, Case{0.0f, 0.1f, 5}})
    {
        Shape(*mTerrain, [](int, int) { return 50.0f; });
        for (int index = 0; index < 65 * 65; ++index)
            mWater.SetDepth(index, 0.0f);
        // Altitudes are lowered after the depths are zeroed, so these two drops are the only
        // differences around (10, 10).
        mTerrain->SetAltitude(Index(11, 10), 50.0f - c.edgeDrop);
        mTerrain->SetAltitude(Index(11, 11), 50.0f - c.diagonalDrop);
        EXPECT_EQ(mTerrain->GetNeighborWithLowestWaterLevel(Index(10, 10)), c.direction)
            << c.edgeDrop << " / " << c.diagonalDrop;
    }
}

TEST_F(TerrainFloodAndAsh, TouchingAshRegionsMergeAndStartAgainAtAgeZero)
{
    const uint32 lifetime = cTRNTerrainConfig::Get().Tuning().kVolcanicAshLifeTime;
    mTerrain->AddVolcanicAshRegion({10, 10, 12, 12});
    // The left edge, 5, lies beyond the right edge, 4. Such a rectangle is dropped, which leaves
    // two regions below.
    mTerrain->AddVolcanicAshRegion({5, 5, 4, 4}); // empty
    mTerrain->AddVolcanicAshRegion({30, 30, 31, 31});
    mTerrain->TickVolcanicAshRegions(lifetime / 2);
    ASSERT_EQ(mTerrain->VolcanicAshRegions().size(), 2u);
    EXPECT_EQ(mTerrain->VolcanicAshRegions().back().age, lifetime / 2);

    // Touches the first along its edge and, grown, reaches nothing else.
    mTerrain->AddVolcanicAshRegion({13, 11, 15, 11});
    ASSERT_EQ(mTerrain->VolcanicAshRegions().size(), 2u);
    const cTRNTerrain::tVolcanicAshRegion& merged = mTerrain->VolcanicAshRegions().front();
    EXPECT_EQ(merged.rect, (VQMRect<int>{10, 10, 15, 12}));
    EXPECT_EQ(merged.age, 0u);
    EXPECT_EQ(mTerrain->VolcanicAshRegions().back().rect, (VQMRect<int>{30, 30, 31, 31}));

    // A region that touches both absorbs both.
    mTerrain->AddVolcanicAshRegion({16, 13, 29, 29});
    ASSERT_EQ(mTerrain->VolcanicAshRegions().size(), 1u);
    EXPECT_EQ(mTerrain->VolcanicAshRegions().front().rect, (VQMRect<int>{10, 10, 31, 31}));
}

TEST_F(TerrainFloodAndAsh, AshEndsWithItsLifetimeAndTakesItsFlagAlong)
{
    const uint32 lifetime = cTRNTerrainConfig::Get().Tuning().kVolcanicAshLifeTime;
    mTerrain->AddVolcanicAshRegion({10, 10, 12, 12});
    // A reference into the terrain's records, so the checks after each tick see the current flags.
    auto& ash = mTerrain->GetVertexRecord(11, 11);
    ash.flags |= cTRNTerrain::kFlagVolcanicAsh;
    auto& outside = mTerrain->GetVertexRecord(13, 11);
    outside.flags |= cTRNTerrain::kFlagVolcanicAsh;

    // The region outlives an age of lifetime - 1, and the one further unit ends it.
    mTerrain->TickVolcanicAshRegions(lifetime - 1);
    ASSERT_EQ(mTerrain->VolcanicAshRegions().size(), 1u);
    EXPECT_TRUE(ash.flags & cTRNTerrain::kFlagVolcanicAsh);

    mTerrain->TickVolcanicAshRegions(1);
    EXPECT_TRUE(mTerrain->VolcanicAshRegions().empty());
    EXPECT_FALSE(ash.flags & cTRNTerrain::kFlagVolcanicAsh);
    EXPECT_TRUE(outside.flags & cTRNTerrain::kFlagVolcanicAsh) << "only the region's vertices";
}
TEST_F(TerrainFloodAndAsh, AshCoverFadesWithTheRegionsAge)
{
    // Ash cover of full strength out to 32 m at zoom 0, two cells.
    cTRNTextureInfos& infos = cTRNTerrainConfig::Get().TextureInfos();
    // The texture table is shared by the process. The checks below do not leave the test on
    // failure, so the line that puts the copy back is reached.
    const cTRNTextureInfos saved = infos;
    cKZPropertyHolder holder;
    const cJXVariant strength(1.0f);
    holder.AddProperty(0x09C2AEF0, &strength, false);
    std::vector<float> falloff{0.0f, 1.0f, 32.0f, 1.0f};
    // The array's length is passed in bytes: 4 values of 4 bytes make 16.
    const cJXVariant curve(falloff.data(), uint32(falloff.size() * sizeof(float)), tagJXVariant::kFloat32);
    holder.AddProperty(0x09C2AEF3, &curve, false);
    infos.ReadTextureInfo(cTRNTerrain::kVolcanicAshTexture, &holder);

    const uint32 lifetime = cTRNTerrainConfig::Get().Tuning().kVolcanicAshLifeTime;
    mTerrain->AddVolcanicAshRegion({10, 10, 12, 12});
    // This is the only vertex flagged here; the others are covered by the spread from it.
    mTerrain->GetVertexRecord(11, 11).flags |= cTRNTerrain::kFlagVolcanicAsh;
    mTerrain->TickVolcanicAshRegions(lifetime / 2);
    mTerrain->SprayVolcanicAsh({0, 0, 64, 64});

    // Half the strength: 0.5 * 255 + 1.
    for (const auto& [x, z] : {std::pair{11, 11}, std::pair{13, 11}, std::pair{11, 9}})
    {
        EXPECT_EQ(mTerrain->GetVertexRecord(uint32(x), uint32(z)).coverType1,
                  cTRNTerrain::kVolcanicAshTexture);
        // 0.5 * 255 + 1 is 128.5, and the stored weight drops the fraction.
        EXPECT_EQ(mTerrain->GetVertexRecord(uint32(x), uint32(z)).coverWeight1, 128u) << x << ", " << z;
    }
    EXPECT_EQ(mTerrain->GetVertexRecord(14, 11).coverType1, 0u) << "beyond the spread";
    infos = saved;
}
} // namespace
