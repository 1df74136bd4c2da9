/*
 * Checks where the zoning code lays streets in and around a work region, which network pieces it
 * joins, and how a lot reacts to a piece placed on it. A typical test puts pieces on the grid,
 * calls one step through Access() or Insert, and compares the runs recorded by the test tools.
 * Runs are compared in order, so the sequence of placements counts as well as the ends. North is
 * towards smaller z, west towards smaller x. mRuns keeps growing, so a stage that follows recorded
 * runs clears it first.
 */
#include "VQMSim/tests/Zoning/ZoningStreetsFixture.h"

namespace
{
using ZoningStreetRuns = std::vector<cZoningTestNetworkTool::tRun>;

cZoningTestNetworkTool::tRun ZoningStreetRun(int x1, int z1, int x2, int z2)
{
    return {x1, z1, x2, z2, true};
}

} // namespace

class ZoningStreets : public ZoningStreetsWorld
{
protected:
    // Both corners belong to the block, so 10 to 15 is six cells a side.
    static constexpr VQMRect<int> kBlock{10, 10, 15, 15};
};

TEST_F(ZoningStreets, ADeadEndEnteringTheRegionIsExtendedToItsFarEdge)
{
    // A dead end has one connected edge, and its run leads from its own cell away from that edge
    // to the far side of the block. The piece at (12, 10), coming from the north, runs to z = 15;
    // the one at (13, 14), coming from the east, runs back to x = 10.
    SetWork(kBlock);
    PutPiece(12, 10, kRoadPiece, kEdgeNorth);              // dead end from the north
    PutPiece(10, 13, kRoadPiece, kEdgeWest);               // dead end from the west
    PutPiece(14, 12, kRoadPiece, kEdgeNorth | kEdgeSouth); // runs through
    PutPiece(12, 14, kAvenuePiece, kEdgeEast);             // x + z even: not counted
    PutPiece(13, 14, kAvenuePiece, kEdgeEast);             // x + z odd
    Access().ExtendAsStreets(kBlock, 0);
    Access().ExtendAsStreets(kBlock, 6);
    EXPECT_EQ(mStreetTool.mRuns,
              (ZoningStreetRuns{ZoningStreetRun(10, 13, 15, 13), ZoningStreetRun(12, 10, 12, 15),
                                ZoningStreetRun(13, 14, 10, 14)}));
}

TEST_F(ZoningStreets, DrawingOverGapsPlacesEachRunAndPerCellPlacesItsCellsAgain)
{
    VQMCellRegion<int> work = Region({0, 5, 9, 5});
    for (int x : {3, 4, 7})
        work.SetRectInclusion({x, 5, x, 5}, false);
    Access().SetWorkRegion(&work);
    Access().DrawStreet(0, 5, 9, 5, false);
    EXPECT_EQ(mStreetTool.mRuns, (ZoningStreetRuns{ZoningStreetRun(0, 5, 2, 5), ZoningStreetRun(5, 5, 6, 5),
                                                   ZoningStreetRun(8, 5, 9, 5)}));

    mStreetTool.mRuns.clear();
    work.SetRectInclusion({6, 5, 6, 5}, false);
    Access().SetWorkRegion(&work);
    // Each run keeps the drawing direction, here from 9 down. With the last argument true a run is
    // followed by its single cells: 9 to 8, then 9, then 8. Cell 6 is now out as well, so 5 stands
    // alone.
    Access().DrawStreet(9, 5, 0, 5, true);
    EXPECT_EQ(mStreetTool.mRuns, (ZoningStreetRuns{ZoningStreetRun(9, 5, 8, 5), ZoningStreetRun(9, 5, 9, 5),
                                                   ZoningStreetRun(8, 5, 8, 5), ZoningStreetRun(5, 5, 5, 5),
                                                   ZoningStreetRun(2, 5, 0, 5), ZoningStreetRun(2, 5, 2, 5),
                                                   ZoningStreetRun(1, 5, 1, 5), ZoningStreetRun(0, 5, 0, 5)}))
        << "a lone cell is placed once";
}

TEST_F(ZoningStreets, ARefusedRunFallsBackToShorterOnes)
{
    SetWork({0, 5, 4, 5});
    // The tool records a run even when it refuses it, so mRuns lists the attempts: the whole run,
    // the start moved in by one, the end moved in by one, then both.
    mStreetTool.mbPlaces = false;
    Access().DrawStreet(0, 5, 4, 5, false);
    EXPECT_EQ(mStreetTool.mRuns,
              (ZoningStreetRuns{ZoningStreetRun(0, 5, 4, 5), ZoningStreetRun(1, 5, 4, 5),
                                ZoningStreetRun(0, 5, 3, 5), ZoningStreetRun(1, 5, 3, 5)}));

    // Only the end cell lies in the work region.
    mStreetTool.mRuns.clear();
    SetWork({4, 5, 4, 5});
    // A run of one cell goes through the same four attempts: start 4 becomes 5 and end 4 becomes
    // 3, so the later ones have their ends crossed.
    Access().DrawStreet(0, 5, 4, 5, false);
    EXPECT_EQ(mStreetTool.mRuns,
              (ZoningStreetRuns{ZoningStreetRun(4, 5, 4, 5), ZoningStreetRun(5, 5, 4, 5),
                                ZoningStreetRun(4, 5, 3, 5), ZoningStreetRun(5, 5, 3, 5)}));

    mStreetTool.mRuns.clear();
    mStreetTool.mbPlaces = true;
    Access().DrawStreet(0, 5, 3, 7, false);
    SetWork({40, 40, 40, 40});
    Access().DrawStreet(41, 40, 41, 40, false);
    EXPECT_TRUE(mStreetTool.mRuns.empty()) << "a slanted line, a lone cell outside";
}

TEST_F(ZoningStreets, ARoadEndingAtTheRegionGetsAStreetAlongItsEdge)
{
    SetWork(kBlock);
    PutPiece(12, 9, kRoadPiece, kEdgeNorth); // comes from the north, ends at the first row
    PutPiece(9, 12, kRoadPiece, kEdgeWest);  // comes from the west
    // Both roads stop one cell outside the block. The north one brings a run along z = 10, the
    // west one a run along x = 10, each placed whole and then cell by cell. The shared corner (10,
    // 10) is therefore placed as a single cell twice.
    Access().LayInJogStreets(kBlock, 0);
    EXPECT_EQ(mStreetTool.mRuns,
              (ZoningStreetRuns{ZoningStreetRun(10, 10, 15, 10), ZoningStreetRun(10, 10, 10, 10),
                                ZoningStreetRun(11, 10, 11, 10), ZoningStreetRun(12, 10, 12, 10),
                                ZoningStreetRun(13, 10, 13, 10), ZoningStreetRun(14, 10, 14, 10),
                                ZoningStreetRun(15, 10, 15, 10), ZoningStreetRun(10, 10, 10, 15),
                                ZoningStreetRun(10, 10, 10, 10), ZoningStreetRun(10, 11, 10, 11),
                                ZoningStreetRun(10, 12, 10, 12), ZoningStreetRun(10, 13, 10, 13),
                                ZoningStreetRun(10, 14, 10, 14), ZoningStreetRun(10, 15, 10, 15)}));
}

TEST_F(ZoningStreets, ARoadAlongTheEdgeMeansNoJogStreet)
{
    SetWork(kBlock);
    PutPiece(12, 9, kRoadPiece, kEdgeNorth);
    // Connected parallel to the block's north side, unlike the road ending at (12, 9). On the east
    // side (16, 11) plays this part with a single northward edge.
    PutPiece(14, 9, kRoadPiece, kEdgeWest | kEdgeEast);
    PutPiece(16, 12, kRoadPiece, kEdgeEast);
    PutPiece(16, 11, kRoadPiece | kOneWayPiece, kEdgeNorth);
    Access().LayInJogStreets(kBlock, 0);
    EXPECT_TRUE(mStreetTool.mRuns.empty());
}

TEST_F(ZoningStreets, APreviewSeesThePreviewedStreetsAndDirtRoads)
{
    mStreetTool.mPreviewCells.insert({5, 5});
    mStreetTool.mPreviewEdgeWord = 0x00000200; // its north edge
    mDirtRoadTool.mPreviewCells.insert({6, 5});
    mDirtRoadTool.mPreviewEdgeWord = 0x02000000;
    EXPECT_FALSE(mpZones->ExistsNetworkOfType(5, 5, kStreetPiece)) << "committed pieces only";
    Access().SetCommitMode(false);
    EXPECT_TRUE(mpZones->ExistsNetworkOfType(5, 5, kStreetPiece));
    EXPECT_FALSE(mpZones->ExistsNetworkOfType(5, 5, kDirtRoadPiece));
    // With both bits in the mask the street tool's preview decides, and it holds nothing at (6,
    // 5); the dirt road shows up only when asked for alone.
    EXPECT_FALSE(mpZones->ExistsNetworkOfType(6, 5, kStreetPiece | kDirtRoadPiece)) << "the street's answer";
    EXPECT_TRUE(mpZones->ExistsNetworkOfType(6, 5, kDirtRoadPiece));
    EXPECT_TRUE(Access().ExistsConnectionOfType(5, 5, kStreetPiece, 0, 3));
    EXPECT_FALSE(Access().ExistsConnectionOfType(5, 5, kStreetPiece, 1, 3));
    EXPECT_FALSE(Access().ExistsConnectionOfType(5, 5, kRoadPiece, 0, 0));
    EXPECT_TRUE(Access().ExistsConnectionOfType(6, 5, kDirtRoadPiece, 2, 11));
    EXPECT_FALSE(Access().ExistsConnectionOfType(6, 5, kDirtRoadPiece, 4, 11));
    Access().SetCommitMode(true);
    EXPECT_FALSE(Access().ExistsConnectionOfType(5, 5, kStreetPiece, 0, 3));
}

TEST_F(ZoningStreets, OnlyStreetsAndDirtRoadsWithoutRoadsAreConnectable)
{
    // A street or dirt road bit is not enough once a road or one-way bit is present: kStreetPiece
    // passes, kStreetPiece | kRoadPiece fails.
    const std::pair<uint32, bool> cases[] = {{kStreetPiece, true},
                                             {kDirtRoadPiece, true},
                                             {kStreetPiece | kRoadPiece, false},
                                             {kDirtRoadPiece | kOneWayPiece, false},
                                             {kRoadPiece, false},
                                             {kAvenuePiece, false}};
    for (const auto& [networks, connectable] : cases)
    {
        cZoningTestPiece piece(0, 0, networks, 0);
        EXPECT_EQ(cZoningTestAccess::IsConnectable(&piece), connectable) << std::hex << networks;
    }
}

TEST_F(ZoningStreets, ANewRoadBesideADeadEndStreetIsJoinedToIt)
{
    PutPiece(19, 20, kStreetPiece, kEdgeWest);               // open end faces the road
    PutPiece(20, 19, kStreetPiece, kEdgeNorth | kEdgeSouth); // two connections
    PutPiece(21, 20, kStreetPiece, kEdgeEast | kEdgeNorth);
    PutPiece(20, 21, kDirtRoadPiece, kEdgeSouth); // open end faces the road
    cZoningTestPiece& road = PutPiece(20, 20, kRoadPiece);
    // Joins start at the new road's cell and end in the neighbour, and the road tool draws them,
    // even towards the dirt road. The pieces at (20, 19) and (21, 20) have two connections each,
    // so they are no dead ends.
    Insert(road, 1);
    EXPECT_EQ(mRoadTool.mRuns,
              (ZoningStreetRuns{ZoningStreetRun(20, 20, 19, 20), ZoningStreetRun(20, 20, 20, 21)}));
    EXPECT_TRUE(mStreetTool.mRuns.empty());

    mRoadTool.mRuns.clear();
    road.mbImmovable = true;
    Insert(road, 2);
    Insert(road, 3);
    EXPECT_TRUE(mRoadTool.mRuns.empty());
}

TEST_F(ZoningStreets, AStreetShortOfASingleTrackIsJoinedAcrossIt)
{
    cZoningTestPiece& street = PutPiece(30, 30, kStreetPiece, kEdgeWest);
    PutPiece(31, 30, kRailPiece, kEdgeNorth | kEdgeSouth);
    PutPiece(32, 30, kStreetPiece, kEdgeEast);
    PutPiece(30, 31, kRailPiece, kEdgeNorth | kEdgeSouth); // runs along, not across
    PutPiece(30, 32, kStreetPiece);
    PutPiece(29, 30, kRailPiece | kRoadPiece, kEdgeNorth | kEdgeSouth); // a crossing already
    PutPiece(28, 30, kStreetPiece);
    PutPiece(30, 29, kRailPiece, kEdgeWest | kEdgeEast);
    PutPiece(30, 28, kDirtRoadPiece);
    Insert(street, 1);
    EXPECT_TRUE(mStreetTool.mRuns.empty()) << "a drag joins dead ends only";
    // The piece beyond the track picks the tool: the dirt road tool reaches (30, 28), the street
    // tool (32, 30). Each run spans three cells, from the street over the rail cell to the far
    // piece.
    Insert(street, 3);
    EXPECT_EQ(mDirtRoadTool.mRuns, (ZoningStreetRuns{ZoningStreetRun(30, 30, 30, 28)}));
    EXPECT_EQ(mStreetTool.mRuns, (ZoningStreetRuns{ZoningStreetRun(30, 30, 32, 30)}));
}

TEST_F(ZoningStreets, APieceOnALotReplacesItByRemnants)
{
    mZoning.SetZone({0, 0, 63, 63}, 1);
    // The lot covers 40 to 41 both ways, four cells. Taking (40, 40) away leaves three, split
    // without overlap into the cell (40, 41) and the column (41, 40) to (41, 41).
    Make(40, 40, 2, 2, 0);
    Insert(PutPiece(40, 40, kRoadPiece), 1);
    EXPECT_EQ(LotAt(40, 41), (std::pair{VQMRect<int>{40, 41, 40, 41}, 0}));
    EXPECT_EQ(LotAt(41, 40), (std::pair{VQMRect<int>{41, 40, 41, 41}, 0}));
    EXPECT_EQ(mpZones->GetLot(40, 40, false), nullptr);
    EXPECT_EQ(mpZones->GetLotCount(), 2u);

    Insert(PutPiece(41, 41, kRoadPiece | 0x80), 1);
    EXPECT_NE(mpZones->GetLot(41, 41, false), nullptr) << "a piece that passes the lot by";
}
