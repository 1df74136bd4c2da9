/*
 * Tests how the zone developer turns new lots toward roads, where it refuses a lot, and how it
 * repairs lots after cells are rezoned or dezoned. Each test first sets zones and network pieces
 * in the fake world, then calls a single developer step through Access(), and last reads back the
 * lots or what the demolition, levelling and zoning fakes recorded. Facings count 0 north, 1 east,
 * 2 south, 3 west, which is not the numbering of the network edges. The developer's current zone
 * type is shared state, so tests that set it put it back to 0.
 */
#include "VQMSim/tests/Zoning/ZoningStreetsFixture.h"

#include <set>

class ZoningLotFacing : public ZoningStreetsWorld
{
protected:
    void SetUp() override
    {
        ZoningStreetsWorld::SetUp();
        // Cells 0 to 63 both ways get zone 1, because lot creation on a cell without a zone is
        // refused as kWrongZone.
        mZoning.SetZone({0, 0, 63, 63}, 1);
    }
};

TEST_F(ZoningLotFacing, ALotFacesTheFirstListedSideWithARoadLikePiece)
{
    // The lot covers (10, 10) to (11, 11), so each piece touches one side and the north side stays
    // bare.
    PutPiece(9, 10, kRoadPiece);     // west of the lot
    PutPiece(10, 12, kHighwayPiece); // south: not road-like
    PutPiece(12, 11, kStreetPiece);  // east
    struct tCase
    {
        std::vector<int> facings;
        int facing;
    };
    // In {0, 3, 1} north has nothing and west has the road, so 3 wins before east is reached. In
    // {2, 0} neither side has a road-like piece, and the first listed facing, 2, is kept.
    const tCase cases[] = {
        {{0, 3, 1}, 3},
        {{1, 3}, 1},
        {{2, 0}, 2},
        {{3}, 3},
    };
    for (const tCase& c : cases)
    {
        cIVQMLot* lot = Access().CreateLotToFaceRoad(10, 10, 2, 2, c.facings);
        ASSERT_NE(lot, nullptr);
        EXPECT_EQ(lot->GetFacing(), c.facing) << "first listed " << c.facings.front();
        // The next case builds on the same cells, so they must be free again.
        mpZones->DeleteLot(lot);
    }
}

TEST_F(ZoningLotFacing, WithoutAListALotTurnsToItsOnlyRoadFromAnyRandomStart)
{
    PutPiece(30, 31, kRoadPiece); // south of a lot at (30, 30)
    std::set<int> openFacings;
    // Sixteen draws from the fixed seed: the lot with a road must give 2 every time, while the lot
    // at (20, 20) has no road and may vary.
    for (int draw = 0; draw < 16; ++draw)
    {
        cIVQMLot* lot = Access().CreateLotToFaceRoad(30, 30, 1, 1, {});
        ASSERT_NE(lot, nullptr);
        EXPECT_EQ(lot->GetFacing(), 2);
        mpZones->DeleteLot(lot);
        lot = Access().CreateLotToFaceRoad(20, 20, 1, 1, {});
        openFacings.insert(lot->GetFacing());
        mpZones->DeleteLot(lot);
    }
    EXPECT_GT(openFacings.size(), 1u) << "without a road the facing is drawn";
}

TEST_F(ZoningLotFacing, ALotStaysInsideTheWorkRegionAndOnItsZone)
{
    const VQMCellRegion<int> work = Region({5, 5, 6, 6});
    // The work region holds x and z from 5 to 6, so (7, 5) is refused although it is zoned.
    Access().SetWorkRegion(&work);
    EXPECT_EQ(mpZones->CanCreateLotOnCell(5, 5, false, false), cIVQMLotManager::kLotCanBeCreated);
    EXPECT_EQ(mpZones->CanCreateLotOnCell(7, 5, false, false), cVQMZoneDeveloper::kOutsideCity);
    // Three cells wide from x 5, the lot would reach x 7, and one cell outside the region is
    // enough to refuse it.
    EXPECT_EQ(Access().CreateLotToFaceRoad(5, 5, 3, 1, {0}), nullptr);
    // Null lifts the limit, so the answer for (7, 5) changes with no change to its zone.
    Access().SetWorkRegion(nullptr);
    EXPECT_EQ(mpZones->CanCreateLotOnCell(7, 5, false, false), cIVQMLotManager::kLotCanBeCreated);
    mZoning.SetZone({8, 5, 8, 5}, 0);
    EXPECT_EQ(mpZones->CanCreateLotOnCell(8, 5, false, false), cVQMZoneDeveloper::kWrongZone);
}

// A 3 x 3 lot at (10, 10) loses one line of cells to dezoning: the rest
// become lots one cell wide in the lot's depth direction, with its facing.
TEST_F(ZoningLotFacing, DezoningPartOfALotLeavesOneCellWideRemnantsWithTheOldFacing)
{
    struct tCase
    {
        int facing;
        VQMRect<int> dezoned;
        std::vector<VQMRect<int>> remnants;
    };
    // Facing 0 has its depth along z: losing column 11 leaves columns 10 and 12 whole, while
    // losing row 11 cuts all three columns and leaves six single cells. Facing 3 has its depth
    // along x, so losing column 10 leaves three rows of two cells.
    const tCase cases[] = {
        {0, {11, 10, 11, 12}, {{10, 10, 10, 12}, {12, 10, 12, 12}}},
        {2, {11, 10, 11, 12}, {{10, 10, 10, 12}, {12, 10, 12, 12}}},
        {1, {10, 11, 12, 11}, {{10, 10, 12, 10}, {10, 12, 12, 12}}},
        {0,
         {10, 11, 12, 11},
         {{10, 10, 10, 10},
          {11, 10, 11, 10},
          {12, 10, 12, 10},
          {10, 12, 10, 12},
          {11, 12, 11, 12},
          {12, 12, 12, 12}}},
        {3, {10, 10, 10, 12}, {{11, 10, 12, 10}, {11, 11, 12, 11}, {11, 12, 12, 12}}},
    };
    for (const tCase& c : cases)
    {
        // Zones the square anew for each case, since the case before cleared part of it. Zone 2
        // differs from the 1 of SetUp, so the zone check on the remnants tells the two apart.
        mZoning.SetZone({10, 10, 12, 12}, 2);
        Make(10, 10, 3, 3, c.facing);
        mZoning.SetZone(c.dezoned, 0);
        Access().OnDezone(Region(c.dezoned), false);
        std::set<std::pair<int, int>> covered;
        for (const VQMRect<int>& remnant : c.remnants)
        {
            const auto [cells, facing] = LotAt(remnant.x1, remnant.z1);
            EXPECT_EQ(cells, remnant) << "facing " << c.facing;
            EXPECT_EQ(facing, c.facing);
            EXPECT_EQ(mpZones->GetLot(remnant.x1, remnant.z1, false)->GetZoneType(), 2);
        }
        for (int x = c.dezoned.x1; x <= c.dezoned.x2; ++x)
            for (int z = c.dezoned.z1; z <= c.dezoned.z2; ++z)
                EXPECT_EQ(mpZones->GetLot(x, z, false), nullptr);
        // The remnants were looked up one by one, and the equal count shows that no further lot
        // was made.
        EXPECT_EQ(mpZones->GetLotCount(), c.remnants.size());
        mpZones->DeleteLots(0, 0, 63, 63);
    }
}

TEST_F(ZoningLotFacing, IndustrialRemnantsAreSingleCellsFacingTheirRoads)
{
    mZoning.SetZone({20, 20, 21, 21}, 8);
    // The road touches cell (20, 21) alone, on its west side.
    PutPiece(19, 21, kRoadPiece);
    Access().SetZoneType(8);
    // Facing 0 would give two columns under the rule for other zones. Here it yields four single
    // cells, and the passed facing does not bind the one beside the road.
    EXPECT_TRUE(Access().CreateLotRemnants(20, 20, 2, 2, 0));
    Access().SetZoneType(0);
    EXPECT_EQ(mpZones->GetLotCount(), 4u);
    for (int x = 20; x <= 21; ++x)
        for (int z = 20; z <= 21; ++z)
            EXPECT_EQ(LotAt(x, z).first, (VQMRect<int>{x, z, x, z}));
    EXPECT_EQ(LotAt(20, 21).second, 3) << "the road to the west";
}

TEST_F(ZoningLotFacing, RemnantsSkipCellsThatCannotHoldALot)
{
    // Facing 2 makes columns along z. Water at (30, 11) splits column 30 into two single cells,
    // and the rail at (31, 10) shortens column 31 to z 11 and 12.
    mTerrain.mWater.insert({30, 11});
    PutPiece(31, 10, kRailPiece);
    Access().SetZoneType(1);
    EXPECT_TRUE(Access().CreateLotRemnants(30, 10, 2, 3, 2));
    // The result tells whether a lot was made: the free cells are taken by now, so the same call
    // gives false.
    EXPECT_FALSE(Access().CreateLotRemnants(30, 10, 2, 3, 2)) << "nothing left";
    EXPECT_FALSE(Access().CreateLotRemnants(40, 10, 2, 3, 4)) << "no such facing";
    Access().SetZoneType(0);
    EXPECT_EQ(LotAt(30, 12).first, (VQMRect<int>{30, 12, 30, 12}));
    EXPECT_EQ(LotAt(30, 10).first, (VQMRect<int>{30, 10, 30, 10}));
    EXPECT_EQ(LotAt(31, 11).first, (VQMRect<int>{31, 11, 31, 12}));
    EXPECT_EQ(mpZones->GetLotCount(), 3u);
}

TEST_F(ZoningLotFacing, DezoningDeletesZonedLotsOnlyAndDemolishesLoneStreets)
{
    mZoning.SetZone({10, 10, 10, 10}, 15);
    Make(10, 10, 1, 1);
    mZoning.SetZone({11, 10, 11, 10}, 11);
    Make(11, 10, 1, 1);
    PutPiece(12, 10, kStreetPiece);
    // A street that shares its piece with a road is not a lone street and must survive both calls.
    PutPiece(13, 10, kStreetPiece | kRoadPiece);
    PutPiece(14, 10, kDirtRoadPiece);
    mZoning.SetZone({10, 10, 14, 10}, 0);
    Access().OnDezone(Region({10, 10, 14, 10}), false);
    EXPECT_NE(mpZones->GetLot(10, 10, false), nullptr) << "a plopped building's lot stays";
    EXPECT_EQ(mpZones->GetLot(11, 10, false), nullptr);
    EXPECT_TRUE(mDemolition.mDemolished.empty());

    Access().OnDezone(Region({10, 10, 14, 10}), true);
    // One request for both cells, so the gap at x 13 has to show in the region itself and not just
    // in its bounds.
    const std::vector<std::vector<std::pair<int, int>>> demolished{{{12, 10}, {14, 10}}};
    EXPECT_EQ(mDemolition.mDemolished, demolished);
    EXPECT_TRUE(mDemolition.mbCommit);
    EXPECT_EQ(mDemolition.mPrivilege, cIVQMDemolition::kPrivilegePlayer);
    EXPECT_EQ(mDemolition.mFlags, 1u);
    // The fake starts with this flag true, so false proves that the call passed it.
    EXPECT_FALSE(mDemolition.mbDezone);
}

TEST_F(ZoningLotFacing, AfterZoningCellsWithoutALotAreUnzonedAndChangedLotsRetextured)
{
    mZoning.SetZone({10, 10, 13, 10}, 1);
    cIVQMLot* changed = Make(10, 10, 2, 1);
    Make(13, 10, 1, 1);
    mZoning.SetZone({10, 10, 11, 10}, 2);
    // Drops what making the lots recorded, so that the list holds the work of UpdateZoneType
    // alone.
    mLevelling.mTextured.clear();
    Access().UpdateZoneType(Region({10, 10, 13, 10}));
    EXPECT_EQ(changed->GetZoneType(), 2);
    EXPECT_EQ(mLevelling.mTextured, std::vector<cIVQMLot*>{changed});
    ASSERT_EQ(mZoning.mPlaced.size(), 1u);
    EXPECT_EQ(mZoning.mPlaced[0].zone, 0);
    // Cells 10, 11 and 13 have lots; 12 is the one zoned cell without any.
    EXPECT_EQ(mZoning.mPlaced[0].cells, (std::set<std::pair<int, int>>{{12, 10}}));

    mZoning.mPlaced.clear();
    Access().UpdateZoneType(Region({10, 10, 11, 10}));
    EXPECT_TRUE(mZoning.mPlaced.empty()) << "every cell has a lot";
    // The one entry is left from the first update; the second added none.
    EXPECT_EQ(mLevelling.mTextured.size(), 1u) << "no zone changed";

    // A lot that is being built on keeps its textures unless they are forced.
    changed->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
    for (const bool forced : {false, true})
    {
        mLevelling.mbForceTextures = forced;
        mLevelling.mTextured.clear();
        // The lot has zone 2 before the loop and goes to 1, then 3, so its zone changes in both
        // passes and the force flag alone makes the difference.
        mZoning.SetZone({10, 10, 11, 10}, forced ? 3 : 1);
        Access().UpdateZoneType(Region({10, 10, 11, 10}));
        EXPECT_EQ(mLevelling.mTextured.size(), forced ? 1u : 0u) << forced;
    }
}
