/*
 * Drives a single zone without a developer: a test fills heaps by hand, runs UpdateZone with an
 * amount of garbage, and reads back tiles, signs and what is left. Heaps sit where four cells
 * meet, so a zone of 3 by 3 cells has 2 by 2 heaps. Road access, switched through the traffic
 * fake, decides whether garbage comes in, while decay goes on either way.
 */
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"
#include "VQMSim/tests/Landfill/LandfillWorld.h"

// A zone made straight from a rectangle of landfill.
class LandfillZoneTest : public LandfillWorld
{
protected:
    void SetUp() override
    {
        LandfillWorld::SetUp();
        mPollution.mSupply = 1000000;
    }
    void TearDown() override
    {
        // Releases the zone while the services are still set; left to the member's destructor, it
        // would go after the pointers had been cleared.
        mZone = nullptr;
        LandfillWorld::TearDown();
    }
    // The fixture holds the zone, so the reference returned lasts until the next MakeZone or the
    // end of the test.
    Zone& MakeZone(const VQMRect<int>& rect)
    {
        mCity.mZones.Paint(rect, Zone::kLandfillZone);
        VQMCellRegion<int> region(rect);
        region.SetRectInclusion(rect, true);
        mZone = new Zone(region);
        mZone->Init();
        mZone->PopulateZone();
        // Capacity is settled here, so a test that changes mTileCapacity does so before making the
        // zone.
        mZone->RecalculateCapacity();
        return *mZone;
    }
    // The tile ID and turn a cell shows; 0 without a tile.
    std::pair<uint32, int> TileAt(int x, int z)
    {
        cIVQMLandfillOccupant* tile = mOccupants.Tile(x, z);
        if (!tile)
            return {0, 0};
        cHBPersistResourceKey key;
        // The cast relies on the tiles being of this concrete class. The instance part of the
        // exemplar's key is the tile ID registered by the world.
        static_cast<cVQMLandfillOccupant*>(tile)->GetDefaultExemplar()->GetKey(key);
        return {key.instance, tile->GetOrientation()};
    }

    cJXAutoRefCount<Zone> mZone;
};

TEST_F(LandfillZoneTest, AFilledCornerTurnsTheTilesOfItsFourCells)
{
    Zone& zone = MakeZone({5, 5, 7, 7});
    ASSERT_EQ(zone.GetHeapsWide(), 2);
    ASSERT_EQ(zone.GetHeapsDeep(), 2);
    mTraffic.mbOpen = false;
    // Heap (0, 0) lies where cells (5, 5), (6, 5), (5, 6) and (6, 6) meet. Each sees it at a
    // different corner, so they share a tile ID and differ in turn.
    zone.GetHeap(0, 0)->amount = 100;
    int32 garbage = 0;
    zone.UpdateZone(garbage);
    EXPECT_EQ(TileAt(5, 5), std::pair(0x034E0000u, 1));
    EXPECT_EQ(TileAt(6, 5), std::pair(0x034E0000u, 2));
    EXPECT_EQ(TileAt(5, 6), std::pair(0x034E0000u, 0));
    EXPECT_EQ(TileAt(6, 6), std::pair(0x034E0000u, 3));
    // The inner parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE((mPollution.mActive[{6, 6}]));
    // The far corner of the zone shows nothing.
    EXPECT_EQ(TileAt(7, 7).first, 0u);
}

TEST_F(LandfillZoneTest, EveryCornerMaskHasItsTile)
{
    struct Case
    {
        uint32 mask;
        uint32 tile;
        int orientation;
    };
    // A mask has one bit per corner. Masks 5 and 10, binary 0101 and 1010, share a tile and differ
    // by turn, as do 11 and 14 with three bits set.
    for (const Case& c : {Case{0, 0x02F10000, 0}, Case{3, 0x02F90000, 3}, Case{5, 0x034F0000, 0},
                          Case{10, 0x034F0000, 2}, Case{11, 0x02FB0000, 0}, Case{14, 0x02FB0000, 2}})
    {
        const Zone::TileRule rule = Zone::TileRuleForMask(c.mask);
        EXPECT_EQ(rule.tile, c.tile) << c.mask;
        EXPECT_EQ(rule.orientation, c.orientation) << c.mask;
    }
    // A full cell may be given a different turn on each call, so several draws are checked against
    // the allowed set of even turns.
    for (int draw = 0; draw < 16; ++draw)
    {
        const Zone::TileRule full = Zone::TileRuleForMask(15);
        EXPECT_EQ(full.tile, Zone::kFullTile);
        EXPECT_TRUE(full.orientation == 0 || full.orientation == 2 || full.orientation == 4 ||
                    full.orientation == 6);
    }
}

TEST_F(LandfillZoneTest, HeapsDecayByTheRoundedRateAtLeastOne)
{
    struct Case
    {
        uint32 amount;
        uint32 left;
    };
    mTraffic.mbOpen = false;
    Zone& zone = MakeZone({5, 5, 6, 6});
    // The results fit a tenth rounded half to even: 25 loses 2.5, rounded to 2, and 35 loses 3.5,
    // rounded to 4. For 3 the loss rounds to 0 and is lifted to 1, while an empty heap stays at 0.
    for (const Case& c : {Case{25, 23}, Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{35, 31}})
    {
        zone.GetHeap(0, 0)->amount = c.amount;
        int32 garbage = 0;
        zone.UpdateZone(garbage);
        EXPECT_EQ(zone.GetHeap(0, 0)->amount, c.left) << c.amount;
    }
    // A tenth of 1000 would be 100; the limit holds the loss to 5.
    VQMLandfillTuning::sCurrent.maxDecayPerZone = 5;
    zone.GetHeap(0, 0)->amount = 1000;
    int32 garbage = 0;
    zone.UpdateZone(garbage);
    EXPECT_EQ(zone.GetHeap(0, 0)->amount, 995u);
}

TEST_F(LandfillZoneTest, AZoneWithoutAccessShowsItsSignTakesNothingAndStillDecays)
{
    Zone& zone = MakeZone({5, 5, 8, 8});
    mTraffic.mbOpen = false;
    zone.GetHeap(1, 1)->amount = 25;
    int32 garbage = 500;
    zone.UpdateZone(garbage);
    EXPECT_EQ(garbage, 500);
    EXPECT_EQ(mProps.mTypes, std::vector<uint32>{Zone::kIndicatorProp});
    EXPECT_NE(zone.GetIndicatorProp(), nullptr);
    uint32 available = 0, used = 0, capacity = 0;
    zone.GetCapacity(available, used, capacity);
    EXPECT_EQ(used, 23u);
    // Once a road reaches it the sign goes and garbage comes in.
    mTraffic.mbOpen = true;
    zone.UpdateZone(garbage);
    EXPECT_EQ(zone.GetIndicatorProp(), nullptr);
    EXPECT_EQ(mProps.mRemoved, 1);
    EXPECT_EQ(garbage, 0);
    zone.GetCapacity(available, used, capacity);
    // The old heap decays again, from 23 to 21. The 500 arrive whole, which shows that decay runs
    // before the intake.
    EXPECT_EQ(used, 21u + 500u);
}

TEST_F(LandfillZoneTest, TheMonthPacksGarbageIntoTheFirstHeapsWithinThePerCellLimit)
{
    // Nine heaps of 16 cells x 100 / 9 = 178 each.
    mPollution.mTileCapacity = 100;
    VQMLandfillTuning::sCurrent.maxTakePerTile = 20;
    Zone& zone = MakeZone({5, 5, 8, 8});
    int32 garbage = 1000;
    zone.UpdateZone(garbage);
    // Sixteen cells at 20 each take 320 and leave 680. The first heap fills at 178 and the
    // remaining 142 go to the second, so the third stays empty.
    EXPECT_EQ(garbage, 1000 - 16 * 20);
    EXPECT_EQ(zone.GetHeap(0, 0)->amount, 178u);
    EXPECT_EQ(zone.GetHeap(1, 0)->amount, 142u);
    EXPECT_EQ(zone.GetHeap(2, 0)->amount, 0u);
    EXPECT_EQ(mPollution.mLandfilled, 320);
}
