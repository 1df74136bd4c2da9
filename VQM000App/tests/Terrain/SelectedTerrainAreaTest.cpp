/*
 * Marks terrain cells as selected, plain or textured, and checks the stored entries, the texture
 * corners and the draw calls that result. The area keeps plain and textured cells in two
 * collections under one kind of key, and a cell is in at most one of them after a marking. The
 * last argument of each marking chooses between adding to the selection and clearing it first.
 * Entries are only stored when marked; drawing happens in Update.
 */
#include "VQM000App/Terrain/cTRNSelectedTerrainArea.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using tArea = cTRNSelectedTerrainArea;
constexpr int kCells = 64;
constexpr int kVerts = kCells + 1;
constexpr cHBPersistResourceKey kTexture{0x7AB50E44, 0x1ABE787D, 0x100};

class SelectedTerrainArea : public TerrainViewFixture
{
protected:
    // The base fixture has to run first because Init needs its terrain. TearDown goes the other
    // way, shutting the area down while that terrain still exists.
    void SetUp() override
    {
        TerrainViewFixture::SetUp();
        mArea->Init(mTerrain);
    }
    void TearDown() override
    {
        mArea->Shutdown();
        TerrainViewFixture::TearDown();
    }

    // Rows are 65 vertices apart, not 64 cells, so (64, 0) gives 64 and (0, 1) gives 65 and the
    // two cannot collide.
    static uint32 Key(int x, int z) { return uint32(x + z * kVerts); }

    bool IsPlain(int x, int z) const { return mArea->UntexturedSelections().contains(Key(x, z)); }
    bool IsTextured(int x, int z) const { return mArea->TexturedSelections().contains(Key(x, z)); }

    cJXAutoRefCount<tArea> mArea{new tArea};
};

TEST_F(SelectedTerrainArea, TheLatestMarkingOfACellIsTheOnlyOne)
{
    const VQMPoint<int> cell{3, 4};
    mArea->MarkSelected(cell, kTexture, uint8(0), false, cITRNTerrain::kHilightGreen, uint8(200), false);
    mArea->MarkSelected(cell, cITRNTerrain::kHilightRed, false);
    EXPECT_TRUE(IsPlain(3, 4));
    EXPECT_FALSE(IsTextured(3, 4));

    // The clear flag is false here, so the plain entry goes because the same cell is marked again,
    // not because the selection was emptied.
    mArea->MarkSelected(cell, kTexture, uint8(0), false, cITRNTerrain::kHilightGreen, uint8(200), false);
    EXPECT_FALSE(IsPlain(3, 4));
    ASSERT_TRUE(IsTextured(3, 4));
    const tArea::tTexturedSelectionInfo& info = mArea->TexturedSelections().at(Key(3, 4));
    EXPECT_EQ(info.alpha, 200);
    EXPECT_EQ(info.operation, 2);
    EXPECT_EQ(info.color[1], 1.0f);

    mArea->MarkSelected(VQMPoint<int>{9, 9}, cITRNTerrain::kHilightBlue, true);
    EXPECT_FALSE(IsTextured(3, 4)) << "cleared first";
    EXPECT_TRUE(IsPlain(9, 9));
}

TEST_F(SelectedTerrainArea, RectanglesIncludeTheirRightAndBottomBoundsWithinTheCity)
{
    // Columns 2 to 4 and rows 3 to 5, both ends included, make nine cells.
    VQMRect<int> rect{2, 3, 4, 5};
    mArea->MarkSelected(rect, cITRNTerrain::kHilightYellow, false);
    EXPECT_EQ(mArea->UntexturedSelections().size(), 9u);
    EXPECT_TRUE(IsPlain(4, 5));

    // Clipping leaves columns 0 to 63 and rows 0 to 1, which is 128 cells.
    VQMRect<int> beyond{-5, -5, 1000, 1};
    mArea->MarkSelected(beyond, cITRNTerrain::kHilightRed, true);
    EXPECT_EQ(mArea->UntexturedSelections().size(), size_t(2 * kCells)) << "clipped to the city";
    EXPECT_FALSE(IsPlain(kCells, 0)) << "no key of the next row's first cell";

    // Cell -1 lies before the city and cell 64 after its last, 63, so only (5, 5) is kept.
    std::vector<VQMPoint<int>> cells{{-1, 0}, {0, kCells}, {5, 5}};
    mArea->MarkSelected(cells, cITRNTerrain::kHilightRed, true);
    EXPECT_EQ(mArea->UntexturedSelections().size(), 1u);
}

TEST_F(SelectedTerrainArea, PackedColoursCarryTheirAlphaAndAddSignedFallsBackWhenTheDriverLacksIt)
{
    const VQMPoint<int> cell{1, 1};
    for (bool noAddSigned : {false, true})
    {
        mProperties.SetBoolValue(cIVQMRenderProperties::kNoAddSigned, noAddSigned);
        // The lowest byte of the packed colour, 0x80, is the alpha, and 0x33 is the second
        // channel. Operation 3 is asked for; without driver support it becomes 1 and the fourth
        // colour value is halved.
        mArea->MarkSelected(cell, kTexture, 1, false, 0xFF336680u, 3, true);
        const tArea::tTexturedSelectionInfo& info = mArea->TexturedSelections().at(Key(1, 1));
        EXPECT_FLOAT_EQ(info.color[1], 0x33 / 255.0f);
        EXPECT_EQ(info.alpha, 0x80);
        EXPECT_EQ(info.operation, noAddSigned ? 1 : 3);
        EXPECT_EQ(info.color[3], noAddSigned ? 0.5f : 1.0f);
    }
}

TEST_F(SelectedTerrainArea, TextureCornersTurnAndMirrorAcrossTheUprightAxis)
{
    // Corners run (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z). Mirroring flips u at rotation 0
    // but v at rotation 1, because the axis stays upright on the ground while the texture turns
    // beneath it.
    struct
    {
        uint8 rotation;
        bool mirrored;
        float u[4], v[4];
    } cases[] = {
        {0, false, {0, 0, 1, 1}, {0, 1, 1, 0}},
        {1, false, {0, 1, 1, 0}, {1, 1, 0, 0}},
        {0, true, {1, 1, 0, 0}, {0, 1, 1, 0}},
        {1, true, {0, 1, 1, 0}, {0, 0, 1, 1}},
    };
    for (const auto& test : cases)
    {
        tArea::cTexturedVertex quad[4] = {};
        tArea::AssignTextureCoordinates(test.rotation, test.mirrored, quad);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(quad[i].u, test.u[i]) << int(test.rotation) << test.mirrored << " corner " << i;
            EXPECT_EQ(quad[i].v, test.v[i]) << int(test.rotation) << test.mirrored << " corner " << i;
        }
    }
}

TEST_F(SelectedTerrainArea, ACellOverWaterLiesOnTheWaterSurface)
{
    mWater.SetDepth(mTerrain->GetVertIndex(6, 6), 3.0f);
    Send(cTRNTerrainView3D::kMsgWaterChanged, Packed(6, 7), Packed(6, 6));
    tArea::cTexturedVertex quad[4];
    mArea->DetermineQuadCoordinates(Key(6, 6), quad);
    EXPECT_EQ(quad[0].y, kGround + 3.0f) << "the lake's corner";
    EXPECT_EQ(quad[2].y, std::max(kGround, mTerrain->GetSeaLevel())) << "dry ground at (7, 7)";
    // The last corner is one cell along x only: vertex (7, 6) at 16 m a cell.
    EXPECT_EQ(std::pair(quad[3].x, quad[3].z), std::pair(7 * 16.0f, 6 * 16.0f));
}

TEST_F(SelectedTerrainArea, PlainCellsDrawOneTriangleListEachAndUntexturableCellsNothing)
{
    EXPECT_TRUE(mArea->Update(&mContext));
    EXPECT_EQ(mDriver.Count("DrawArrays"), 0u) << "nothing marked";

    // The right bound counts, so this marks two cells, each drawn by its own call of six vertices,
    // two triangles.
    VQMRect<int> rect{0, 0, 1, 0};
    mArea->MarkSelected(rect, cITRNTerrain::kHilightRed, true);
    // No texture binding factory: the texture cannot be bound.
    mArea->MarkSelected(VQMPoint<int>{5, 5}, kTexture, uint8(0), false, cITRNTerrain::kHilightRed, uint8(255),
                        false);
    const int savedOffset = mContext.GetDepthOffset();
    EXPECT_TRUE(mArea->Update(&mContext));
    EXPECT_EQ(mDriver.Lines("DrawArrays"), (std::vector<std::string>(2, "DrawArrays 0 0 6")));
    EXPECT_EQ(mDriver.Count("InterleavedArrays 1"), 2u);
    // Update has to leave the context's depth offset as it found it, or whatever is drawn next
    // would inherit the change.
    EXPECT_EQ(mContext.GetDepthOffset(), savedOffset);
}
} // namespace
