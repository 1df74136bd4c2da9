/*
 * Tests the parts of the zone preview without a layout: choosing an outline texture for a cell,
 * recording lots that would be made or deleted, drawing the outlines and clearing them. Most tests
 * record lots with commit mode off, then have them outlined for a zone and compare the marks in
 * the view with the expected texture, rotation and flip. The expected outlines come from a table
 * of unturned textures, independent of the developer's own rules. Commit mode and zone type are
 * shared developer state, which the helpers restore after use.
 */
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMSim/tests/Zoning/ZoningPreviewFixture.h"

#include <array>

namespace
{
using OutlineSides = std::array<int, 4>;

constexpr uint32 kPreviewOutlineType = 0x7AB50E44;
constexpr uint32 kPreviewOutlineGroup = 0x0986135E;
constexpr int kOutlinedResidential = 1;
constexpr int kOutlinedCommercial = 4;
constexpr int kOutlinedLightIndustry = 8;

// The outline each texture draws unturned, sides north, east, south, west
// (0 open, 1 edge, 2 front).
const std::map<uint32, OutlineSides> kUnturnedOutlines = {
    {0x3000, {0, 0, 0, 0}}, {0x2000, {1, 0, 0, 0}}, {0x2600, {2, 0, 0, 0}}, {0x2100, {1, 0, 0, 1}},
    {0x2400, {2, 0, 0, 1}}, {0x2500, {1, 0, 1, 0}}, {0x2900, {2, 0, 1, 0}}, {0x2200, {1, 1, 0, 1}},
    {0x2700, {2, 0, 1, 1}}, {0x2800, {2, 1, 0, 1}}, {0x2300, {2, 1, 1, 1}},
};

// A quarter turn moves each side's value to the next side clockwise; the
// flip then exchanges east and west.
OutlineSides DrawnOutline(uint32 texture, uint8 rotation, bool flip)
{
    // Texture 0x2000 has its edge to the north: {1, 0, 0, 0} becomes {0, 1, 0, 0}, an east edge,
    // after one turn, and a west edge if it is also flipped. A texture outside the table throws
    // here.
    OutlineSides drawn = kUnturnedOutlines.at(texture);
    for (uint8 turn = 0; turn < rotation; ++turn)
        drawn = {drawn[3], drawn[0], drawn[1], drawn[2]};
    if (flip)
        std::swap(drawn[1], drawn[3]);
    return drawn;
}

// A view with a fixed zoom of 3, from which Init takes the first outline texture.
class cZoomedPreviewView : public cUncounted<cNullView3DWin>
{
public:
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = mZoom;
        rotation = 1;
    }
    int mZoom = 3;
};

class ZoningPreview : public ZoningPreviewWorld
{
protected:
    // A lot the preview would make, recorded as the layout records it.
    void PreviewLot(int x, int z, int width, int depth, int facing)
    {
        cZoningProbe::SetCommitMode(*mpZones, false);
        cIVQMLot* lot = nullptr;
        // In the preview the call succeeds yet hands back no lot, so success must not be read as a
        // usable pointer.
        EXPECT_TRUE(mpZones->CreateLotIfPossible(x, z, width, depth, facing, lot, false, false, nullptr));
        EXPECT_EQ(lot, nullptr);
        // Commit mode goes back on, so a later Make in the same test creates a real lot.
        cZoningProbe::SetCommitMode(*mpZones, true);
    }
    void Outline(int zone, const VQMCellRegion<int>* region = nullptr)
    {
        // The zone type is needed while the outlines are drawn, for their colour and to choose
        // plain industrial cells, and is cleared afterwards. Without a region just the previewed
        // lots are outlined.
        cZoningProbe::SetZoneType(*mpZones, zone);
        cZoningProbe::UpdateHighlightTextures(*mpZones, region);
        cZoningProbe::SetZoneType(*mpZones, 0);
    }
    const cRecordingTerrainView::tMark& MarkOf(int x, int z)
    {
        // Static, so the returned reference stays valid when the mark is missing and the test goes
        // on after the failure.
        static const cRecordingTerrainView::tMark kNone{};
        const auto found = mView.mMarks.find({x, z});
        EXPECT_NE(found, mView.mMarks.end()) << "no mark on " << x << ", " << z;
        return found == mView.mMarks.end() ? kNone : found->second;
    }
    void ExpectOutline(int x, int z, uint32 texture, uint8 rotation, bool flip)
    {
        const cRecordingTerrainView::tMark& mark = MarkOf(x, z);
        EXPECT_EQ(mark.texture, cHBPersistResourceKey(kPreviewOutlineType, kPreviewOutlineGroup, texture))
            << x << ", " << z;
        EXPECT_EQ(mark.rotation, rotation) << x << ", " << z;
        EXPECT_EQ(mark.mirrored, flip) << x << ", " << z;
    }
};

TEST_F(ZoningPreview, EveryRuleDrawsTheOutlineOfItsKeyAndOthersFallBackToThePlainCell)
{
    int drawnAsKeyed = 0;
    for (int key = 0; key < 81; ++key)
    {
        // The key is read as four digits in base 3, for north, east, south and west. Key 67 is 2 *
        // 27 + 1 * 9 + 1 * 3 + 1, so {2, 1, 1, 1}: front to the north, edges elsewhere.
        const int boundary[4] = {key / 27, key / 9 % 3, key / 3 % 3, key % 3};
        // The start values cannot pass for a result: 0 is not a texture in the table, and 9 is no
        // quarter turn.
        uint32 texture = 0;
        uint8 rotation = 9;
        bool flip = true;
        cZoningProbe::GetBoundaryLotTexture(*mpZones, boundary, texture, rotation, flip);
        ASSERT_EQ(kUnturnedOutlines.count(texture), 1u) << std::hex << texture;
        if (DrawnOutline(texture, rotation, flip) ==
            OutlineSides{boundary[0], boundary[1], boundary[2], boundary[3]})
            ++drawnAsKeyed;
        else
            EXPECT_TRUE(texture == 0x3000 && rotation == 0 && !flip) << "boundary " << key;
    }
    // The number of different outlines the eleven textures can draw. 0x2400 and 0x2700 give eight
    // each by turning and flipping, 0x2500 two, 0x3000 one, and the other seven four each: 16 + 2
    // + 1 + 28. The remaining 34 keys fall back.
    EXPECT_EQ(drawnAsKeyed, 47);

    // The rules go with the developer's shutdown and come back with Init.
    const int frontOnly[4] = {2, 1, 1, 1};
    uint32 texture = 0;
    uint8 rotation = 0;
    bool flip = false;
    mpZones->Shutdown();
    cZoningProbe::GetBoundaryLotTexture(*mpZones, frontOnly, texture, rotation, flip);
    // With the rules gone the call leaves the texture at its start value of 0.
    EXPECT_EQ(texture, 0u);
    ASSERT_TRUE(mpZones->Init());
    cZoningProbe::GetBoundaryLotTexture(*mpZones, frontOnly, texture, rotation, flip);
    EXPECT_EQ(texture, 0x2300u);
}

TEST_F(ZoningPreview, PreviewLotsAreRecordedAndSeenButNotMade)
{
    PreviewLot(5, 5, 1, 3, 3);
    EXPECT_EQ(mpZones->GetLotCount(), 0u);
    EXPECT_EQ(mpZones->GetLot(5, 6, false), nullptr);
    const auto& preview = cZoningProbe::PreviewLots(*mpZones);
    // One entry for each of the cells (5, 5) to (5, 7), all naming the same origin and facing.
    ASSERT_EQ(preview.size(), 3u);
    for (int z = 5; z <= 7; ++z)
    {
        const auto& cell = preview.at({5, z});
        EXPECT_EQ(std::make_tuple(cell.originX, cell.originZ, cell.facing), std::make_tuple(5, 5, 3));
    }

    // Made while commit mode is on, so this lot is real and the deletion below has something to
    // keep.
    cIVQMLot* going = Make(10, 10, 2, 2, 1);
    cZoningProbe::SetCommitMode(*mpZones, false);
    cZoningProbe::SetZoneType(*mpZones, kOutlinedResidential);
    mpZones->DeleteLot(going);
    // The deletion is recorded for four cells, but the lot stays in place and the pointer stays
    // good.
    EXPECT_EQ(mpZones->GetLot(11, 11, false), going);
    EXPECT_EQ(mpZones->GetLotCount(), 1u);
    const auto& deleted = cZoningProbe::PreviewDeletedLots(*mpZones);
    ASSERT_EQ(deleted.size(), 4u);
    EXPECT_EQ(deleted.at({11, 11}).originX, 10);
    EXPECT_EQ(deleted.at({11, 11}).facing, 1);

    // The preview sees its own lots, not the ones it deletes, and ignores
    // the zones the cells do not have yet.
    EXPECT_TRUE(mpZones->DoesCellHaveLot(5, 7));
    EXPECT_FALSE(mpZones->DoesCellHaveLot(10, 10));
    EXPECT_EQ(mpZones->CanCreateLotOnCell(5, 6, false, false), cVQMZoneDeveloper::kLotAlreadyThere);
    // The real lot still stands here. It counts as gone because the preview has it down for
    // deletion.
    EXPECT_EQ(mpZones->CanCreateLotOnCell(11, 10, false, false), cIVQMLotManager::kLotCanBeCreated);
    EXPECT_EQ(mpZones->CanCreateLotOnCell(30, 30, false, false), cIVQMLotManager::kLotCanBeCreated);

    cZoningProbe::SetCommitMode(*mpZones, true);
    // With commit mode on the answers turn round: the previewed lot is ignored and the real one
    // counts again.
    EXPECT_FALSE(mpZones->DoesCellHaveLot(5, 7));
    EXPECT_TRUE(mpZones->DoesCellHaveLot(10, 10));
    // The same cell was accepted in the preview; now its missing zone matters.
    EXPECT_EQ(mpZones->CanCreateLotOnCell(30, 30, false, false), cVQMZoneDeveloper::kWrongZone);
    cZoningProbe::SetZoneType(*mpZones, 0);
}

TEST_F(ZoningPreview, OutlinesShowEachLotsFrontInTheZonesDragColour)
{
    PreviewLot(2, 2, 1, 1, 0);
    PreviewLot(6, 2, 1, 3, 3);
    PreviewLot(9, 2, 2, 2, 2);
    // Zoom 2 comes first in the pair and becomes the offset of the outline textures, so 0x2300 is
    // drawn as 0x2302. The array must outlive DoMessage, as the message carries just its address.
    int32 zoomed[2] = {2, 0};
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMZoneDeveloper::kMsgViewRotatedOrZoomed);
    message->SetVoid2(zoomed);
    mpZones->DoMessage(message);
    Outline(kOutlinedCommercial);

    EXPECT_EQ(mView.mMarks.size(), 1u + 3u + 4u);
    ExpectOutline(2, 2, 0x2302, 0, false);
    ExpectOutline(6, 2, 0x2702, 1, true);
    ExpectOutline(6, 3, 0x2902, 3, false);
    ExpectOutline(6, 4, 0x2702, 3, false);
    // The lot of 2 by 2 cells faces south: its upper cells have plain corners, its lower ones the
    // front and one side edge. The lower left corner is the right one mirrored.
    ExpectOutline(9, 2, 0x2102, 0, false);
    ExpectOutline(10, 2, 0x2102, 1, false);
    ExpectOutline(9, 3, 0x2402, 2, true);
    ExpectOutline(10, 3, 0x2402, 2, false);
    const cRecordingTerrainView::tMark& mark = MarkOf(2, 2);
    // The low bits of the colour carry the zone, under a top byte of 0xFF.
    EXPECT_EQ(mark.colour, (0xFF000000u | kOutlinedCommercial));
    EXPECT_EQ(mark.operation, 3);
    EXPECT_FALSE(mark.clearFirst);

    // Industry shows every cell plain: its lots are joined later.
    mView.ClearCurrentSelections();
    Outline(kOutlinedLightIndustry);
    // The marks were cleared on the view itself, so the previewed lots remain and all eight cells
    // are drawn again.
    EXPECT_EQ(mView.mMarks.size(), 8u);
    for (const auto& [cell, marked] : mView.mMarks)
        EXPECT_EQ(std::make_tuple(marked.texture.instance, marked.rotation, marked.mirrored),
                  std::make_tuple(0x3002u, uint8(0), false));
}

TEST_F(ZoningPreview, KeptLotsOfAnotherZoneInTheRegionAreOutlinedToo)
{
    mZoning.mCells[{20, 20}] = kOutlinedCommercial;
    Make(20, 20, 2, 1, 2);
    mZoning.mCells[{24, 20}] = kOutlinedResidential;
    Make(24, 20, 1, 1, 0);
    mZoning.mCells[{26, 20}] = kOutlinedCommercial;
    Make(26, 20, 1, 2, 0);
    Piece(26, 21, kStreetFlag);
    Make(40, 40, 1, 1, 0);
    PreviewLot(21, 22, 1, 1, 0);

    VQMCellRegion<int> region = Region({18, 18, 30, 30});
    // Cuts the first lot in two, so that one of its cells is in the region and the other is not.
    region.SetRectInclusion({20, 20, 20, 20}, false);
    Outline(kOutlinedResidential, &region);

    // The commercial lot's west cell is outside the region; the residential
    // lot is of the zone already; a network piece hides the cell under it.
    EXPECT_EQ(mView.mMarks.count({20, 20}), 0u);
    // The west side is open because the lot goes on there, although that neighbour is outside the
    // region and gets no mark.
    ExpectOutline(21, 20, 0x2700, 2, false);
    EXPECT_EQ(mView.mMarks.count({24, 20}), 0u);
    // Open to the south for the same reason: the lot continues under the street piece.
    ExpectOutline(26, 20, 0x2800, 0, false);
    EXPECT_EQ(mView.mMarks.count({26, 21}), 0u);
    ExpectOutline(21, 22, 0x2300, 0, false);
    // The total also rules out a mark on the lot at (40, 40), which is outside the region.
    EXPECT_EQ(mView.mMarks.size(), 3u);
}

TEST_F(ZoningPreview, ClearingDropsThePreviewTheStreetAndRoadPreviewsAndTheMarks)
{
    PreviewLot(2, 2, 2, 2, 0);
    cZoningProbe::SetCommitMode(*mpZones, false);
    mpZones->DeleteLot(Make(8, 8, 1, 1));
    cZoningProbe::SetCommitMode(*mpZones, true);
    Outline(kOutlinedResidential);
    ASSERT_FALSE(mView.mMarks.empty());

    cZoningProbe::ClearHighlight(*mpZones);
    EXPECT_TRUE(cZoningProbe::PreviewLots(*mpZones).empty());
    EXPECT_TRUE(cZoningProbe::PreviewDeletedLots(*mpZones).empty());
    // Streets and roads are reset once each by clearing; the dirt road tool is not touched.
    EXPECT_EQ(mStreetTool.mResets, 1);
    EXPECT_EQ(mRoadTool.mResets, 1);
    EXPECT_EQ(mDirtRoadTool.mResets, 0);
    EXPECT_EQ(mView.mClears, 1);
    EXPECT_TRUE(mView.mMarks.empty());
}

TEST_F(ZoningPreview, OnlyResidentialCommercialAndIndustrialZonesArePreviewed)
{
    VQMCellRegion<int> placeholder;
    // Starts out non-null, so the null below shows that the call wrote to it.
    VQMCellRegion<int>* out = &placeholder;
    mpZones->HighlightParcels(Region({4, 4, 9, 9}), 14, nullptr, &out);
    EXPECT_EQ(out, nullptr);
    // A zone that is not previewed returns before anything is cleared.
    EXPECT_EQ(mView.mClears, 0);

    const VQMPoint<int> cursor{5, 5};
    // The pointer for the shown region may be null when the caller does not want one; the old
    // preview is still cleared once.
    mpZones->HighlightParcels(Region({4, 4, 9, 9}), kOutlinedResidential, &cursor, nullptr);
    EXPECT_EQ(mView.mClears, 1);
    EXPECT_EQ(mStreetTool.mResets, 1);
    // Empty, or reaching outside the city: the region shown is the caller's.
    for (const VQMCellRegion<int>& drag :
         {VQMCellRegion<int>(VQMRect<int>{4, 4, 9, 9}), Region({60, 60, 70, 70})})
    {
        mpZones->HighlightParcels(drag, kOutlinedResidential, nullptr, &out);
        // The caller owns whatever came back, and deleting null does nothing.
        delete out;
    }

    // Afterwards lots are made for real again.
    EXPECT_TRUE(Make(30, 30, 1, 1) != nullptr);
    // A real lot shows that commit mode is on again after these early or partial previews.
    EXPECT_EQ(mpZones->GetLotCount(), 1u);
}

TEST_F(ZoningPreview, TheOutlinesStartAtTheTextureOfTheViewsZoom)
{
    cUncounted<cNullVQM3DRender> renderer;
    cZoomedPreviewView view;
    // Init reads the zoom through these globals, so they must be set before the restart.
    WL::spRenderer = &renderer;
    WL::spView3D = &view;
    mpZones->Shutdown();
    ASSERT_TRUE(mpZones->Init());
    EXPECT_EQ(mpZones->GetHighlightTextureBase(), 3);
    WL::spRenderer = nullptr;
    mpZones->Shutdown();
    ASSERT_TRUE(mpZones->Init());
    // The view is still there, but without a renderer its zoom is not used and the base falls back
    // to 0.
    EXPECT_EQ(mpZones->GetHighlightTextureBase(), 0);
    // The view is local to this test, so the global must not keep its address.
    WL::spView3D = nullptr;
}
} // namespace
