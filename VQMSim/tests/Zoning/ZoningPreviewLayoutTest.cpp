// The preview of whole layouts: zoning's layout with its automatic
// streets, as the zone tool shows it during a drag.
#include "VQMSim/tests/Zoning/ZoningPreviewFixture.h"

#include <memory>
#include <set>
#include <tuple>

namespace
{
constexpr int kPreviewResidential = 1;
constexpr int kPreviewLightIndustry = 8;
constexpr uint32 kPreviewDeferMessage = 0x49D968C4;
// Edges of network pieces: bit 0 west, 1 north, 2 east, 3 south.
constexpr uint32 kPreviewNorthSouthEdges = 0b1010;
// Bits 0 and 2, for a road running along x; 0b1010 above has bits 1 and 3, for one running along
// z.
constexpr uint32 kPreviewEastWestEdges = 0b0101;

using PreviewLotPlace = std::tuple<int, int, int>;

class ZoningPreviewLayout : public ZoningPreviewWorld
{
protected:
    // The region the preview would show as selected; null for none.
    std::unique_ptr<VQMCellRegion<int>> Preview(const VQMRect<int>& cells, int32 zone, VQMPoint<int> cursor)
    {
        // HighlightParcels hands over a region that the caller must delete, so the pointer is
        // wrapped at once. It stays null when nothing is shown.
        VQMCellRegion<int>* shown = nullptr;
        mpZones->HighlightParcels(Region(cells), zone, &cursor, &shown);
        return std::unique_ptr<VQMCellRegion<int>>(shown);
    }
    void ExpectOutline(int x, int z, uint32 texture, uint8 rotation, bool flip)
    {
        const auto found = mView.mMarks.find({x, z});
        // Ends this helper before a missing mark is read; the test that called it goes on.
        ASSERT_NE(found, mView.mMarks.end()) << x << ", " << z;
        EXPECT_EQ(
            std::make_tuple(found->second.texture.instance, found->second.rotation, found->second.mirrored),
            std::make_tuple(texture, rotation, flip))
            << x << ", " << z;
    }
    // Origin and facing of every lot the preview would make.
    std::set<PreviewLotPlace> PreviewedLots() const
    {
        // The preview map has one entry per cell, and the set folds the cells of a lot into one
        // place.
        std::set<PreviewLotPlace> lots;
        for (const auto& [cell, lot] : cZoningProbe::PreviewLots(*mpZones))
            lots.insert({lot.originX, lot.originZ, lot.facing});
        return lots;
    }
    // Gives real lots in the same form as PreviewedLots, so the two sets can be compared directly.
    // Sizes are not part of the comparison.
    std::set<PreviewLotPlace> MadeLots() const
    {
        std::set<PreviewLotPlace> lots;
        for (cIVQMLot* lot : Lots())
        {
            VQMRect<int> bounds;
            lot->GetBoundingRect(bounds);
            lots.insert({bounds.x1, bounds.z1, lot->GetFacing()});
        }
        return lots;
    }
};

TEST_F(ZoningPreviewLayout, LotsBesideARoadShowTheirFrontTowardIt)
{
    // One cell with a road to the north: a lot facing north.
    Piece(10, 9, kRoadFlag, kPreviewEastWestEdges);
    mpZones->SetOptions(false, false, false);
    const auto shown = Preview({10, 10, 10, 10}, kPreviewResidential, {10, 10});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsCellIncluded(10, 10));
    EXPECT_EQ(mView.mMarks.size(), 1u);
    // Texture 0x2300 unturned has its front to the north and edges on the other three sides, the
    // full outline of a lot of one cell.
    ExpectOutline(10, 10, 0x2300, 0, false);

    // One lot over a column of three with a road to the west.
    for (int z = 20; z <= 22; ++z)
        Piece(19, z, kRoadFlag, kPreviewNorthSouthEdges);
    mpZones->SetOptions(false, true, true);
    Preview({20, 20, 20, 22}, kPreviewResidential, {20, 21});
    EXPECT_EQ(mView.mMarks.size(), 3u);
    // The end cells share texture 0x2700. A quarter turn and the flip give north edge, east edge,
    // west front and an open south; three turns without the flip give the same with north open and
    // south closed. The middle cell is open to both neighbours.
    ExpectOutline(20, 20, 0x2700, 1, true);
    ExpectOutline(20, 21, 0x2900, 3, false);
    ExpectOutline(20, 22, 0x2700, 3, false);
}

TEST_F(ZoningPreviewLayout, IndustryIsPreviewedAsPlainCells)
{
    for (int x = 30; x <= 32; ++x)
        Piece(x, 29, kRoadFlag, kPreviewEastWestEdges);
    mpZones->SetOptions(false, false, false);
    Preview({30, 30, 32, 32}, kPreviewLightIndustry, {31, 31});
    // All nine cells are marked alike, even the row beside the road, so no front is shown.
    EXPECT_EQ(mView.mMarks.size(), 9u);
    for (const auto& [cell, mark] : mView.mMarks)
        EXPECT_EQ(std::make_tuple(mark.texture.instance, mark.rotation, mark.mirrored),
                  std::make_tuple(0x3000u, uint8(0), false));
}

TEST_F(ZoningPreviewLayout, PreviewStreetsTurnLotsAsCommittedStreetsWould)
{
    for (int z = 10; z <= 17; ++z)
        Piece(9, z, kRoadFlag, kPreviewNorthSouthEdges);
    mpZones->SetOptions(false, true, false);
    const VQMRect<int> cells{10, 10, 17, 17};
    Preview(cells, kPreviewResidential, {12, 12});
    // Taken as a copy before zoning for real, which works on the same developer.
    const std::set<PreviewLotPlace> previewed = PreviewedLots();
    // Without a street the comparison below would hold trivially and say nothing about turned
    // lots.
    ASSERT_FALSE(mStreetTool.mRuns.empty()) << "the layout lays no street to test with";
    // The runs so far were laid for the preview and none was committed.
    EXPECT_TRUE(mStreetTool.CommittedRuns().empty());

    Zone(cells, kPreviewResidential);
    // The same cells zoned for real must give the same origins and facings, or the drag would
    // promise another layout than the player gets.
    EXPECT_EQ(previewed, MadeLots());
}

TEST_F(ZoningPreviewLayout, OnlyThePieceUnderTheCursorIsPreviewed)
{
    // The road at x 15 cuts the drag into a west piece, x 10 to 14, and an east piece, x 16 to 20.
    for (int z = 10; z <= 13; ++z)
        Piece(15, z, kRoadFlag, kPreviewNorthSouthEdges);
    mpZones->SetOptions(false, false, false);
    // One cursor in each piece; the flag says on which side of the road the marks must lie.
    for (const auto& [cursor, west] :
         {std::pair{VQMPoint<int>{11, 11}, true}, {VQMPoint<int>{18, 12}, false}})
    {
        const auto shown = Preview({10, 10, 20, 13}, kPreviewResidential, cursor);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->IsCellIncluded(cursor.x, cursor.z));
        // Probes a cell of the other piece: x 18 when the cursor is in the west, x 11 when it is
        // in the east.
        EXPECT_FALSE(shown->IsCellIncluded(west ? 18 : 11, 12));
        ASSERT_FALSE(mView.mMarks.empty());
        for (const auto& [cell, mark] : mView.mMarks)
            EXPECT_EQ(cell.first < 15, west) << cell.first << ", " << cell.second;
    }
}

TEST_F(ZoningPreviewLayout, APreviewMakesDeletesLevelsAndUnzonesNothing)
{
    for (int z = 10; z <= 17; ++z)
        Piece(9, z, kRoadFlag, kPreviewNorthSouthEdges);
    // An industrial lot does not suit residential zoning: it would go.
    mZoning.SetZone({12, 12, 13, 13}, kPreviewLightIndustry);
    cIVQMLot* factory = Make(12, 12, 2, 2, 3);
    mpZones->SetOptions(false, true, false);
    Preview({10, 10, 17, 17}, kPreviewResidential, {12, 12});

    EXPECT_EQ(Lots(), std::vector<cIVQMLot*>{factory});
    EXPECT_EQ(mpZones->GetLot(13, 13, false), factory);
    // The lot starts at (12, 12), so finding its far corner shows that deletions are recorded for
    // cells beyond the origin too.
    EXPECT_EQ(cZoningProbe::PreviewDeletedLots(*mpZones).count({13, 13}), 1u);
    EXPECT_FALSE(cZoningProbe::PreviewLots(*mpZones).empty());
    EXPECT_TRUE(mLevelling.mLevelled.empty());
    EXPECT_TRUE(mZoning.mPlaced.empty());
    for (const cZoningTestNetworkTool* tool : {&mStreetTool, &mDirtRoadTool, &mRoadTool})
        EXPECT_TRUE(tool->CommittedRuns().empty());
    const std::vector<cIHBMessage2Standard*> deferrals = mServer.Posted(kPreviewDeferMessage);
    // The messages bracket the preview: the first carries 1, the last 0. A preview that ended
    // without the second would leave the pair open.
    ASSERT_EQ(deferrals.size(), 2u);
    EXPECT_EQ(deferrals[0]->GetData1(), 1u);
    EXPECT_EQ(deferrals[1]->GetData1(), 0u);

    // An empty drag previews nothing.
    const VQMPoint<int> cursor{20, 20};
    VQMCellRegion<int>* shown = nullptr;
    // This region has bounds but no included cell. The call must still drop the preview before it,
    // as the checks on the maps and marks below show.
    mpZones->HighlightParcels(VQMCellRegion<int>(VQMRect<int>{20, 20, 25, 25}), kPreviewResidential, &cursor,
                              &shown);
    EXPECT_EQ(shown, nullptr);
    delete shown;
    EXPECT_TRUE(cZoningProbe::PreviewLots(*mpZones).empty());
    EXPECT_TRUE(mView.mMarks.empty());
}
} // namespace
