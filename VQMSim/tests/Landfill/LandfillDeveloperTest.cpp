/*
 * Drives a landfill developer through zoning, monthly runs, messages and cost queries, then checks
 * its zones and what reached the pollution, terrain, occupant and budget services around it. The
 * world's members are shared state, so a test sets the garbage supply before a month and the
 * heights before a terrain message. Loops that need a fresh start clear mDevelopers between cases.
 * Tests that install their own managers clear it before those managers go out of scope.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/tests/Landfill/LandfillWorld.h"

namespace
{
// A month on a 16 x 16 zone takes garbage from this supply.
constexpr int32 kSupply = 50000;
// Corners are inclusive: 10 to 25 is 16 cells a side, so 256 cells with 15 x 15 = 225 heaps
// between them.
constexpr VQMRect<int> kBigZone{10, 10, 25, 25};
} // namespace

class LandfillDeveloperTest : public LandfillWorld
{
protected:
    // A zone whose heaps hold garbage, so its cells show filled tiles.
    Developer& FilledZone(const VQMRect<int>& rect)
    {
        Developer& developer = NewDeveloper();
        ZoneLandfill(developer, rect);
        mPollution.mSupply = kSupply;
        developer.DoMonthlySimulation();
        return developer;
    }
    // Resets the supply first, so what an earlier month left over does not count. If the month
    // takes 40,000, mSupply ends at 10,000 and the result is 40,000.
    int32 TakenInMonth(Developer& developer)
    {
        mPollution.mSupply = kSupply;
        developer.DoMonthlySimulation();
        return kSupply - mPollution.mSupply;
    }
};

TEST_F(LandfillDeveloperTest, ZoningWithinOneCellOfAZoneGrowsIt)
{
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {10, 10, 13, 13});
    // Columns 14 to 16 touch the zone's edge at 13 but cover just rows 11 and 12, so the grown
    // rectangle has corners that are not landfill.
    ZoneLandfill(developer, {14, 11, 16, 12});
    ASSERT_EQ(developer.GetZones().size(), 1u);
    Zone* zone = developer.GetZones()[0];
    EXPECT_EQ(zone->GetRect(), (VQMRect<int>{10, 10, 16, 13}));
    EXPECT_FALSE(zone->GetRegion().IsCellIncluded(14, 10));
    EXPECT_TRUE(zone->GetRegion().IsCellIncluded(15, 11));
    // Heaps next to a cell outside the zone take no garbage.
    EXPECT_FALSE(zone->GetHeap(3, 0)->valid);
    // Heap 3, 1 lies among columns 13 and 14 and rows 11 and 12, four zoned cells; heap 3, 0
    // touches cell 14, 10, which is not zoned.
    EXPECT_TRUE(zone->GetHeap(3, 1)->valid);
    EXPECT_TRUE(zone->GetHeap(5, 1)->valid);
    // Landfill two cells away is a zone of its own.
    ZoneLandfill(developer, {18, 10, 20, 13});
    EXPECT_EQ(developer.GetZones().size(), 2u);
}

TEST_F(LandfillDeveloperTest, ZoningOverTwoZonesGrowsTheFirstAndTrimsTheSecond)
{
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {10, 10, 13, 13});
    ZoneLandfill(developer, {20, 10, 23, 13});
    // Shares column 13 with the first zone and column 20 with the second. The first takes the
    // whole rectangle, so column 20 changes hands.
    ZoneLandfill(developer, {13, 10, 20, 13});
    ASSERT_EQ(developer.GetZones().size(), 2u);
    Zone* first = developer.GetZones()[0];
    Zone* second = developer.GetZones()[1];
    EXPECT_EQ(first->GetRect(), (VQMRect<int>{10, 10, 20, 13}));
    EXPECT_TRUE(first->GetRegion().IsCellIncluded(20, 11));
    EXPECT_FALSE(second->GetRegion().IsCellIncluded(20, 11));
    EXPECT_TRUE(second->GetRegion().IsCellIncluded(21, 11));
    // The cells stay landfill: the first zone holds them now.
    EXPECT_TRUE(mCity.mZones.mDezoned.empty());
}

TEST_F(LandfillDeveloperTest, OtherZoningOverALandfillDezonesTheSharedCellsAndRemovesTheirTiles)
{
    Developer& developer = FilledZone({10, 10, 15, 15});
    ASSERT_NE(mOccupants.Tile(14, 12), nullptr);
    // Of columns 14 to 17, 14 and 15 are landfill; column 13 is the nearest that must keep its
    // cells and tiles.
    ZoneLandfill(developer, {14, 10, 17, 15}, cIVQMZoneManager::kLowDensityResidential);
    ASSERT_EQ(developer.GetZones().size(), 1u);
    Zone* zone = developer.GetZones()[0];
    EXPECT_FALSE(zone->GetRegion().IsCellIncluded(14, 12));
    EXPECT_TRUE(zone->GetRegion().IsCellIncluded(13, 12));
    EXPECT_EQ(mOccupants.Tile(14, 12), nullptr);
    EXPECT_NE(mOccupants.Tile(13, 12), nullptr);
    EXPECT_FALSE((mPollution.mActive[{14, 12}]));
    EXPECT_GT(mTerrain.mRedisplays, 0);
}

TEST_F(LandfillDeveloperTest, AZoneOneCellWideHasNoHeapsAndGoesAtTheFirstOverlap)
{
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {10, 10, 10, 14});
    ASSERT_EQ(developer.GetZones().size(), 1u);
    Zone* zone = developer.GetZones()[0];
    // A heap needs cells on both sides, so five cells in a single column give no heaps, no
    // capacity and no garbage taken.
    EXPECT_EQ(zone->GetHeapsWide(), 0);
    uint32 available = 0, used = 0, capacity = 0;
    zone->GetCapacity(available, used, capacity);
    EXPECT_EQ(capacity, 0u);
    EXPECT_EQ(TakenInMonth(developer), 0);
    // Just cell 10, 14 is shared, yet the whole zone goes. The loop below stops at row 13 because
    // row 14 is residential now.
    ZoneLandfill(developer, {10, 14, 11, 14}, cIVQMZoneManager::kLowDensityResidential);
    EXPECT_TRUE(developer.GetZones().empty());
    // Every cell of it goes back to unzoned.
    for (int z = 10; z <= 13; ++z)
        EXPECT_EQ(mCity.mZones.GetZoneType(10, z), 0) << z;
}

TEST_F(LandfillDeveloperTest, AMonthTakesWithinTheCityLimitAndTheFundedShare)
{
    VQMLandfillTuning::sCurrent.defaultTileCost = 100;
    struct Case
    {
        float funding;
        int32 taken;
    };
    // The supply of 50,000 exceeds both figures, so the city limit and the funding decide: 40,000
    // in full, 0.5 x 40,000 = 20,000 at half.
    for (const Case& c : {Case{1.0f, 40000}, Case{0.5f, 20000}})
    {
        Developer& developer = NewDeveloper();
        mBudget.GetDepartmentBudget(Developer::kDepartmentID)
            ->SetFundingPercentage(VQMPercentage(c.funding), 0);
        ZoneLandfill(developer, kBigZone);
        TakenInMonth(developer);
        // The cost follows the cell count and not the funding, so both cases expect 25,600.
        EXPECT_EQ(developer.GetMaintenanceCosts(), 256 * 100);
        EXPECT_EQ(LandfillLine()->GetFullExpenses(), 256 * 100);
        // Read after the first month, so that the difference below covers the second month alone.
        const int landfilled = mPollution.mLandfilled;
        EXPECT_EQ(TakenInMonth(developer), c.taken) << c.funding;
        EXPECT_EQ(mPollution.mLandfilled - landfilled, c.taken);
        EXPECT_FLOAT_EQ(developer.GetEfficiency(), c.funding);
        mDevelopers.clear();
    }
}

TEST_F(LandfillDeveloperTest, AZoneSendsOutTrucksWhileTheDepartmentIsFunded)
{
    cFakeAutomataControllerManager controllers;
    mCity.mpAutomataControllerManager = &controllers;
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, kBigZone);
    ASSERT_EQ(developer.GetZones().size(), 1u);
    const cVQMLandfillZone& zone = *developer.GetZones().front();
    EXPECT_EQ(controllers.mEvents, (std::vector<std::string>{"add garbage_out", "add garbage_attract"}));
    ASSERT_NE(zone.GetTruckGenerator(), nullptr);
    ASSERT_NE(zone.GetTruckAttractor(), nullptr);
    auto* generator = static_cast<cFakeAutomataController*>(zone.GetTruckGenerator());
    EXPECT_EQ(generator->mFlags, 0x108u);
    EXPECT_EQ(static_cast<cFakeAutomataController*>(zone.GetTruckAttractor())->mFlags, 0x8u);
    // Checks off, on and off again. The message has to follow the budget change, as it is what
    // makes the developer look at the new funding.
    for (const float funding : {0.0f, 0.5f, 0.0f})
    {
        mBudget.GetDepartmentBudget(Developer::kDepartmentID)
            ->SetFundingPercentage(VQMPercentage(funding), 0);
        Deliver(developer, Developer::kMsgFundsChanged);
        EXPECT_EQ(generator->mActive, funding > 0.0f) << funding;
    }
    controllers.mEvents.clear();
    // The zone takes its controllers out of the manager as it goes, so this must come before the
    // pointer is cleared and the local manager is destroyed.
    mDevelopers.clear();
    EXPECT_EQ(controllers.mEvents,
              (std::vector<std::string>{"remove garbage_out", "remove garbage_attract"}));
    mCity.mpAutomataControllerManager = nullptr;
}

TEST_F(LandfillDeveloperTest, AMonthReportsCapacityAndRecordsBothHistories)
{
    Developer& developer = NewDeveloper();
    // With no zone nothing is taken, so the garbage history is uncollected plus supply: 7 + 5 =
    // 12.
    mPollution.mUncollected = 7;
    mPollution.mSupply = 5;
    developer.DoMonthlySimulation();
    EXPECT_EQ(mPollution.mCapacity, 0);
    auto histories = Histories();
    EXPECT_EQ(histories[Developer::kHistoryCapacity], 0u);
    EXPECT_EQ(histories[Developer::kHistoryGarbage], 12u);

    ZoneLandfill(developer, kBigZone);
    TakenInMonth(developer);
    uint32 used = 0, capacity = 0;
    developer.GetLandfillUsage(used, capacity);
    EXPECT_EQ(used, 40000u);
    // 256 cells of 1,000 over 225 heaps of 1,138.
    EXPECT_EQ(capacity, 225u * 1138u);
    // 256,000 / 225 is 1,137.8, rounded up to 1,138 a heap and 256,050 in total. Pollution is told
    // the free room, 216,050, while the history records the full capacity.
    EXPECT_EQ(mPollution.mCapacity, int(capacity - used));
    histories = Histories();
    EXPECT_EQ(histories[Developer::kHistoryCapacity], capacity);
    EXPECT_EQ(histories[Developer::kHistoryGarbage], 7u + used + uint32(kSupply - 40000));
}

TEST_F(LandfillDeveloperTest, TerrainMessagesOfKindsOneToThreeReachTheZones)
{
    struct Case
    {
        uint64 kind;
        bool handled;
    };
    // Kinds 0 and 4 sit just outside the handled range and must leave the zone alone; 1 and 3 are
    // its ends.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{4, false}})
    {
        // No month runs here, so the cells have no tiles when the message arrives.
        Developer& developer = NewDeveloper();
        ZoneLandfill(developer, {10, 10, 13, 13});
        // Cells 11 to 12 each way; cells without a tile are dezoned.
        Deliver(developer, Developer::kMsgTerrainChanged, (12u << 16) | 12u, (12u << 16) | 12u, c.kind);
        ASSERT_EQ(developer.GetZones().size(), 1u);
        const VQMCellRegion<int>& region = developer.GetZones()[0]->GetRegion();
        EXPECT_EQ(region.IsCellIncluded(11, 11), !c.handled) << c.kind;
        EXPECT_EQ(region.IsCellIncluded(12, 12), !c.handled) << c.kind;
        EXPECT_TRUE(region.IsCellIncluded(13, 12)) << c.kind;
        mDevelopers.clear();
    }
}

TEST_F(LandfillDeveloperTest, ATileMovedLessThanAQuarterStays)
{
    Developer& developer = FilledZone({10, 10, 15, 15});
    cIVQMLandfillOccupant* tile = mOccupants.Tile(12, 12);
    ASSERT_NE(tile, nullptr);
    // The tiles stand at 10.0. A change of 0.2 at 12, 12 is ignored, while a change of 2 at 13, 13
    // moves its tile.
    mTerrain.mHeights[{12, 12}] = 10.2f;
    mTerrain.mHeights[{13, 13}] = 12.0f;
    Deliver(developer, Developer::kMsgTerrainChanged, (13u << 16) | 13u, (13u << 16) | 13u, 1);
    float position[3] = {};
    tile->AsOccupant()->GetPosition(position);
    EXPECT_FLOAT_EQ(position[1], 10.0f);
    mOccupants.Tile(13, 13)->AsOccupant()->GetPosition(position);
    EXPECT_FLOAT_EQ(position[1], 12.0f);
    // Unlike bare cells, cells with a tile stay zoned through the message: 6 x 6 = 36.
    EXPECT_EQ(developer.GetZones()[0]->GetCellCount(), 36);
}

TEST_F(LandfillDeveloperTest, ZoneFromCellMissesTheLastColumnAndRow)
{
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, {10, 10, 13, 13});
    EXPECT_EQ(developer.GetLandfillZoneFromCell(12, 12), developer.GetZones()[0]);
    EXPECT_EQ(developer.GetLandfillZoneFromCell(10, 10), developer.GetZones()[0]);
    // The lookup finds nothing in column 13 or row 13, though the tile count still includes them:
    // 4 x 4 = 16.
    EXPECT_EQ(developer.GetLandfillZoneFromCell(13, 11), nullptr);
    EXPECT_EQ(developer.GetLandfillZoneFromCell(11, 13), nullptr);
    EXPECT_EQ(developer.GetLandfillTileCount(), 16u);
}

TEST_F(LandfillDeveloperTest, ZoningCostPricesTheLevelling)
{
    Developer& developer = NewDeveloper();
    VQMCellRegion<int> region({30, 30, 31, 31});
    region.SetRectInclusion({30, 30, 31, 31}, true);
    // Flat within the tolerance: free.
    mTerrain.mHeights[{30, 30}] = 11.0f;
    EXPECT_EQ(developer.GetZoningCost(&region), 0);
    // Levelled to the mean of 10, 10, 10 and 14: 1 + 1 + 1 + 3.
    mTerrain.mHeights[{30, 30}] = 14.0f;
    EXPECT_EQ(developer.GetZoningCost(&region), 6);
    // Next to a zone the target is the zone's ground.
    ZoneLandfill(developer, {28, 28, 30, 30});
    // The zone also covers the raised cell 30, 30, so its ground is set to 10 explicitly. Against
    // 10 the four cells cost 0 + 0 + 0 + 4.
    developer.GetZones()[0]->SetBaseAltitude(10.0f);
    EXPECT_EQ(developer.GetZoningCost(&region), 4);
    EXPECT_EQ(developer.GetZoningCost(nullptr), 0);
}

namespace
{
// A view at a level a test sets.
class cLevelledView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = 1;
};
} // namespace

TEST_F(LandfillDeveloperTest, SeagullsCircleAboveAZoneAtTheFirstViewLevel)
{
    cFakeEffectsManager effects;
    cLevelledView view;
    // Both objects live on this test's stack, so the global pointers are cleared again at the end.
    WL::spEffectsManager = &effects;
    WL::spView3D = &view;
    Developer& developer = NewDeveloper();
    ZoneLandfill(developer, kBigZone);
    ASSERT_EQ(developer.GetZones().size(), 1u);
    ASSERT_EQ(effects.mMade.size(), 1u);
    const cFakeVisualEffect& seagulls = *effects.mMade[0];
    EXPECT_EQ(seagulls.mName, "flock_of_seagulls");
    EXPECT_TRUE(seagulls.mStarted);
    // The middle cell's centre, 64 metres over the ground.
    float x = 0.0f, z = 0.0f;
    cVQMLandfillZone::CellCentre(17, 17, x, z);
    EXPECT_FLOAT_EQ(seagulls.mSourceTransform.translation.x, x);
    EXPECT_FLOAT_EQ(seagulls.mSourceTransform.translation.y, mTerrain.mGround + 64.0f);
    EXPECT_FLOAT_EQ(seagulls.mSourceTransform.translation.z, z);

    const std::pair<uint32, bool> levels[] = {{2, false}, {3, false}, {1, true}, {1, true}};
    for (const auto& [level, shown] : levels)
    {
        view.mLevel = level;
        Deliver(developer, Developer::kMsgViewLevelChanged);
        EXPECT_EQ(seagulls.mStarted, shown) << level;
    }
    // Starting on zoning, stopping at level 2 and starting again at level 1 make 3; level 3 and
    // the second 1 add none.
    EXPECT_EQ(seagulls.mTransitions.size(), 3u) << "an unchanged state starts or stops nothing";

    // Losing the zone stops the effect with a hard transition. The checks read the effect
    // afterwards, so it must still exist in effects.mMade.
    mDevelopers.clear();
    EXPECT_EQ(seagulls.mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
    EXPECT_FALSE(seagulls.mStarted);
    WL::spView3D = nullptr;
    WL::spEffectsManager = nullptr;
}
