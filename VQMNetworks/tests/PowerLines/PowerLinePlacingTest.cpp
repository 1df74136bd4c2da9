/*
 * Checks what placing, previewing and zoning leave in the city: which poles stand, how they are
 * joined, and which wire cells lie between them. Most tests run a drag through Place or the tool's
 * segment driver, look the poles up by cell, and compare connections, direction masks and
 * exemplars. The zoning tests first build a line for real and then call UpdateOnZoneChange on it.
 * Preview tests also check that ClearCellPreviews puts the existing line back as it was.
 */
#include "VQMNetworks/tests/PowerLines/PowerLinePlacingFixture.h"

#include <gtest/gtest.h>

TEST_F(PowerLinePlacingTest, ASingleStepPlacesNothing)
{
    // Start and end are the same cell, so the drag has one step and no second pole to run a wire
    // to.
    Place({3, 3}, {3, 3}, true);
    EXPECT_TRUE(mOccupants.mInserts.empty());
    EXPECT_EQ(mPowerTool->GetValidStepCount(), 0);
    EXPECT_EQ(mPowerTool->GetCostOfSolution(), 0);
}

TEST_F(PowerLinePlacingTest, ALinePlacedForRealJoinsItsPolesOverInsertedWireCells)
{
    // With a spacing of 4 the drag over x 0 to 6 gets poles at 0 and 4, and at 6 because the drag
    // ends there. That leaves wire cells at 1, 2 and 3 for the first pair and at 5 for the second.
    mPowerTool->mMaxPoleSpacing = 4;
    Place({0, 2}, {6, 2}, true);
    cVQMPowerPoleOccupant* start = PoleAt(0, 2);
    cVQMPowerPoleOccupant* middle = PoleAt(4, 2);
    cVQMPowerPoleOccupant* end = PoleAt(6, 2);
    ASSERT_TRUE(start && middle && end);
    EXPECT_EQ(Poles().size(), 3u);
    EXPECT_EQ(mPowerTool->GetValidStepCount(), 7);
    // The pole earlier in cell order draws and holds the wire cells.
    const auto* drawn = ConnectionTo(start, middle);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->draws);
    EXPECT_EQ(drawn->wireCells.size(), 3u);
    // Both poles record the connection, but one side alone draws it; otherwise the same wire would
    // be drawn twice.
    ASSERT_TRUE(ConnectionTo(middle, start));
    EXPECT_FALSE(ConnectionTo(middle, start)->draws);
    EXPECT_TRUE(ConnectionTo(middle, start)->wireCells.empty());
    for (int x : {1, 2, 3})
        EXPECT_EQ(WireCellPoles(x, 2), (std::vector<VQMPoint<int>>{{0, 2}, {4, 2}})) << x;
    EXPECT_EQ(WireCellPoles(5, 2), (std::vector<VQMPoint<int>>{{4, 2}, {6, 2}}));
    for (cVQMPowerPoleOccupant* pole : {start, middle, end})
    {
        EXPECT_FALSE(pole->IsPreview());
        // Bit 0 stands for a line along x. The middle pole has neighbours on both sides and still
        // has the one bit, because opposite directions share it.
        EXPECT_EQ(pole->GetDirectionsMask(), 1u);
        EXPECT_EQ(ExemplarInstance(pole), kPowerLineToolPoleExemplarBase + 1);
    }
    // Highlight quads belong to previews, so a real pass must leave none behind.
    EXPECT_TRUE(mPreview.mQuads.empty());
}

TEST_F(PowerLinePlacingTest, TheDriverPlacesEachSegmentOfARouteAndTheCornerPoleJoinsBoth)
{
    mPowerTool->SetAnchorPoints({{0, 2}, {6, 2}, {6, 8}});
    // Unlike Place, the driver walks the whole list of anchors, here two segments that meet at (6,
    // 2). The second segment has to reuse the pole of the first, which is why three poles are
    // expected and not four.
    EXPECT_TRUE(mPowerTool->PlaceAllSegments(true, false, false, cIVQMNetworkManager::kPowerLine));
    cVQMPowerPoleOccupant* corner = PoleAt(6, 2);
    ASSERT_TRUE(corner && PoleAt(0, 2) && PoleAt(6, 8));
    EXPECT_EQ(Poles().size(), 3u);
    EXPECT_EQ(corner->GetNumberOfConnections(), 2);
    // Bit 0 is the segment along x and bit 2 the one along z, which gives mask 5 and exemplar
    // 0x5005.
    EXPECT_EQ(corner->GetDirectionsMask(), (1u << 0) | (1u << 2));
    EXPECT_EQ(ExemplarInstance(corner), kPowerLineToolPoleExemplarBase + 5);
    EXPECT_EQ(WireCellPoles(6, 5), (std::vector<VQMPoint<int>>{{6, 2}, {6, 8}}));
}

// The real pass is priced as its poles and wires were planned, so a built
// line keeps what the player paid for it.
TEST_F(PowerLinePlacingTest, ALineBuiltForRealCostsWhatItsPreviewCost)
{
    mPowerTool->mCostPerPole = 10;
    mPowerTool->mCostPerWireCell = 1.0f;
    mPowerTool->SetAnchorPoints({{0, 2}, {6, 2}});
    EXPECT_TRUE(mPowerTool->PlaceAllSegments(false, false, false, cIVQMNetworkManager::kPowerLine));
    const int32 previewed = mPowerTool->GetCostOfSolution();
    // Guards the comparison below, which two zero costs would also pass.
    ASSERT_GT(previewed, 0);
    EXPECT_TRUE(mPowerTool->PlaceAllSegments(true, false, false, cIVQMNetworkManager::kPowerLine));
    // The preview's price was read from the solution; the price of the real pass is read from the
    // placement.
    EXPECT_EQ(mPowerTool->GetCostOfPlacement(), previewed);
}

TEST_F(PowerLinePlacingTest, APreviewHidesTheCrossedWireAndClearingRestoresIt)
{
    Place({4, 2}, {4, 8}, true);
    cVQMPowerPoleOccupant* a = PoleAt(4, 2);
    cVQMPowerPoleOccupant* b = PoleAt(4, 8);
    ASSERT_TRUE(a && b);
    // Counted after the real line is in, so that the later check sees just what the preview
    // inserts.
    const size_t insertsBefore = mOccupants.mInserts.size();

    Place({0, 5}, {11, 5}, false);
    // The crossed connection is hidden and not removed: both poles keep it, and only its draws
    // flag goes off. That is what lets clearing bring it back.
    ASSERT_TRUE(ConnectionTo(a, b));
    EXPECT_FALSE(ConnectionTo(a, b)->draws);
    cVQMPowerPoleOccupant* junction = PoleAt(4, 5);
    ASSERT_TRUE(junction);
    EXPECT_TRUE(junction->IsPreview());
    EXPECT_EQ(junction->GetDrawAttributes().mHighlightType, cVQMPowerLineTool::kPreviewPoleHighlight);
    // The junction stands in for the hidden wire with two drawn connections, a to junction and
    // junction to b. They carry no wire cells, since nothing has been built yet.
    EXPECT_TRUE(ConnectionTo(a, junction) && ConnectionTo(a, junction)->draws);
    EXPECT_TRUE(ConnectionTo(junction, b) && ConnectionTo(junction, b)->draws);
    EXPECT_TRUE(ConnectionTo(a, junction)->wireCells.empty());
    EXPECT_EQ(mPowerTool->mPreviewPoles.size(), 3u);
    EXPECT_EQ(mPowerTool->mHiddenConnections.size(), 1u);
    // A preview creates no wire cells; the terrain highlight shows the path.
    EXPECT_EQ(mOccupants.mInserts.size(), insertsBefore + 3);
    size_t buildable = 0;
    for (const auto& quad : mPreview.mQuads)
        buildable += quad.mColour == cVQMPowerLineTool::kBuildableWireColour;
    // The drag covers 12 cells, x 0 to 11, and 3 of them hold poles, which leaves 9 to highlight.
    EXPECT_EQ(buildable, 9u);

    mPowerTool->ClearCellPreviews();
    // Clearing has to undo both halves of the preview: the old wire draws again, and the junction
    // goes together with the connections it had given to real poles.
    EXPECT_TRUE(ConnectionTo(a, b)->draws);
    EXPECT_FALSE(ConnectionTo(a, junction));
    EXPECT_EQ(Poles().size(), 2u);
    EXPECT_TRUE(mPowerTool->mPreviewPoles.empty());
    EXPECT_TRUE(mPowerTool->mHiddenConnections.empty());
}

TEST_F(PowerLinePlacingTest, PlacingAcrossALineSplitsItIntoTwoLinesToTheJunction)
{
    Place({4, 2}, {4, 8}, true);
    cVQMPowerPoleOccupant* a = PoleAt(4, 2);
    cVQMPowerPoleOccupant* b = PoleAt(4, 8);
    ASSERT_TRUE(a && b);

    Place({0, 5}, {11, 5}, true);
    cVQMPowerPoleOccupant* junction = PoleAt(4, 5);
    ASSERT_TRUE(junction);
    EXPECT_FALSE(ConnectionTo(a, b));
    EXPECT_FALSE(ConnectionTo(b, a));
    // The neighbours are (0, 5), (11, 5), (4, 2) and (4, 8). Four connections still make two mask
    // bits, one for each axis.
    EXPECT_EQ(junction->GetNumberOfConnections(), 4);
    EXPECT_EQ(junction->GetDirectionsMask(), (1u << 0) | (1u << 2));
    // The old wire cells must now name the junction as one of their ends. Cells 3 and 4 belong to
    // the upper half of the split line, 6 and 7 to the lower.
    for (int z : {3, 4})
        EXPECT_EQ(WireCellPoles(4, z), (std::vector<VQMPoint<int>>{{4, 2}, {4, 5}})) << z;
    for (int z : {6, 7})
        EXPECT_EQ(WireCellPoles(4, z), (std::vector<VQMPoint<int>>{{4, 5}, {4, 8}})) << z;
    EXPECT_EQ(WireCellPoles(2, 5), (std::vector<VQMPoint<int>>{{0, 5}, {4, 5}}));
    // The old line had a wire cell here, which must give way to the junction pole.
    EXPECT_TRUE(WireCellPoles(4, 5).empty());
}

TEST_F(PowerLinePlacingTest, APreviewOfALineEndingInAZoneMarksTheZonedStepsUnbuildable)
{
    mZones.mZones[{5, 2}] = 1;
    mZones.mZones[{6, 2}] = 1;
    Place({0, 2}, {6, 2}, false);
    // Steps 0 to 4 are valid and the zone takes the last two. The line is shortened to end at x 4,
    // so there is no failure to report.
    EXPECT_EQ(mPowerTool->GetValidStepCount(), 5);
    EXPECT_EQ(mPowerTool->GetFailureReason(), cVQMNetworkTool::kNoFailure);
    EXPECT_EQ(mPowerTool->mPreviewPoles.size(), 2u);
    std::vector<std::pair<int, uint32>> marks;
    for (const auto& quad : mPreview.mQuads)
        marks.push_back({quad.mCell.x, quad.mColour});
    const uint32 wire = cVQMPowerLineTool::kBuildableWireColour;
    const uint32 refused = cVQMPowerLineTool::kUnbuildableWireColour;
    // Cells 0 and 4 are missing because poles stand there. The comparison also fixes the order of
    // the quads, which follows the drag.
    EXPECT_EQ(marks, (std::vector<std::pair<int, uint32>>{
                         {1, wire}, {2, wire}, {3, wire}, {5, refused}, {6, refused}}));
}

TEST_F(PowerLinePlacingTest, AReusedPoleWidensItsMaskAndChangesItsExemplar)
{
    Place({2, 4}, {8, 4}, true);
    cVQMPowerPoleOccupant* reused = PoleAt(8, 4);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->GetDirectionsMask(), 1u);

    // Even a preview keeps the wider mask.
    Place({8, 4}, {8, 10}, false);
    EXPECT_EQ(reused->GetDirectionsMask(), (1u << 0) | (1u << 2));
    EXPECT_EQ(ExemplarInstance(reused), kPowerLineToolPoleExemplarBase + 5);
    EXPECT_TRUE(reused->IsPreview());
    EXPECT_EQ(reused->GetDrawAttributes().mHighlightType, cVQMPowerLineTool::kPreviewPoleHighlight);
    // The reused pole is a real one, so it is listed as highlighted and must survive the clearing;
    // only its preview state and its highlight are taken off.
    ASSERT_EQ(mPowerTool->mHighlightedPoles.size(), 1u);
    mPowerTool->ClearCellPreviews();
    EXPECT_FALSE(reused->IsPreview());
    EXPECT_EQ(reused->GetDrawAttributes().mHighlightType, 0);
    EXPECT_TRUE(mPowerTool->mHighlightedPoles.empty());
}

TEST_F(PowerLinePlacingTest, ZoningAroundTheMiddlePoleJoinsEachNeighbourToANewPoleOutside)
{
    // A spacing of 10 over x 0 to 20 puts the middle pole at 10, the centre of the zone below.
    // Both corners of the rectangle are inclusive, so it covers x 9 to 11.
    mPowerTool->mMaxPoleSpacing = 10;
    Place({0, 3}, {20, 3}, true);
    ASSERT_TRUE(PoleAt(10, 3));
    const VQMRect<int> zone{9, 2, 11, 4};
    for (int x = zone.x1; x <= zone.x2; ++x)
        for (int z = zone.z1; z <= zone.z2; ++z)
            mZones.mZones[{x, z}] = 1;

    // Removing zones changes nothing.
    EXPECT_TRUE(mPowerTool->UpdateOnZoneChange(zone, 0));
    EXPECT_TRUE(PoleAt(10, 3));

    EXPECT_TRUE(mPowerTool->UpdateOnZoneChange(zone, 1));
    EXPECT_FALSE(PoleAt(10, 3));
    // Cells 8 and 12 are the nearest ones outside the zone on either side of the lost pole.
    cVQMPowerPoleOccupant* west = PoleAt(8, 3);
    cVQMPowerPoleOccupant* east = PoleAt(12, 3);
    ASSERT_TRUE(west && east);
    EXPECT_TRUE(ConnectionTo(PoleAt(0, 3), west));
    EXPECT_TRUE(ConnectionTo(east, PoleAt(20, 3)));
    // The two new poles face each other across the zone and must stay unjoined, or the wire would
    // run over zoned cells.
    EXPECT_FALSE(ConnectionTo(west, east));
    for (int x = zone.x1; x <= zone.x2; ++x)
        EXPECT_TRUE(WireCellPoles(x, 3).empty()) << x;
    // The wire cells that remain must name the new pole as their end, not the one removed from x
    // 10.
    EXPECT_EQ(WireCellPoles(5, 3), (std::vector<VQMPoint<int>>{{0, 3}, {8, 3}}));
    EXPECT_EQ(WireCellPoles(15, 3), (std::vector<VQMPoint<int>>{{12, 3}, {20, 3}}));
}

TEST_F(PowerLinePlacingTest, ZoningAcrossAWireCutsItWithANewPoleOnEachSide)
{
    Place({0, 3}, {12, 3}, true);
    const VQMRect<int> zone{5, 0, 6, 5};
    for (int x = zone.x1; x <= zone.x2; ++x)
        for (int z = zone.z1; z <= zone.z2; ++z)
            mZones.mZones[{x, z}] = 1;
    // No pole stands inside this zone, only the wire between x 0 and 12. It is cut at x 5 and 6,
    // with the new poles next to the cut at 4 and 7.
    EXPECT_TRUE(mPowerTool->UpdateOnZoneChange(zone, 1));
    cVQMPowerPoleOccupant* west = PoleAt(4, 3);
    cVQMPowerPoleOccupant* east = PoleAt(7, 3);
    ASSERT_TRUE(west && east);
    EXPECT_FALSE(ConnectionTo(PoleAt(0, 3), PoleAt(12, 3)));
    EXPECT_TRUE(ConnectionTo(PoleAt(0, 3), west));
    EXPECT_TRUE(ConnectionTo(east, PoleAt(12, 3)));
    EXPECT_TRUE(WireCellPoles(5, 3).empty());
    EXPECT_TRUE(WireCellPoles(6, 3).empty());
}

TEST_F(PowerLinePlacingTest, AZoneReachingPastTheMapEdgeStillMovesThePoleOutOfItself)
{
    // The rectangle alone marks where poles may not stand: its cells are not
    // yet zoned here, so only the rectangle keeps the new pole out of them.
    Place({0, 3}, {12, 3}, true);
    ASSERT_TRUE(PoleAt(0, 3));
    // The rectangle starts at x -2, where the map has no cells, and covers the pole at x 0. There
    // is no room for a pole to the west, so only the eastern side gets one, at x 7.
    EXPECT_TRUE(mPowerTool->UpdateOnZoneChange({-2, 0, 6, 5}, 1));
    EXPECT_FALSE(PoleAt(0, 3));
    for (int x = 1; x <= 6; ++x)
        EXPECT_FALSE(PoleAt(x, 3)) << x;
    cVQMPowerPoleOccupant* east = PoleAt(7, 3);
    ASSERT_TRUE(east);
    EXPECT_TRUE(ConnectionTo(east, PoleAt(12, 3)));
}
