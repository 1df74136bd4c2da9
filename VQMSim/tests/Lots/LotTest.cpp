/*
 * Tests a single lot against the fakes that LotWorld installs: its messages, population and
 * capacity sums, cell geometry, road access, configuration lookups and need for power. A test
 * makes a lot, drives it through its setters, then reads the answers from the lot or from the
 * messages gathered in mServer. A building is filled by the time kOccupied is reached from
 * kConstructing, so tests that need people inside take both states in that order. Fakes and
 * configurations local to a test die before the fixture does, so accessors and posted snapshots
 * that refer to them are dropped by the test itself.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Lots/LotWorld.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <cmath>

namespace
{
// A value apart from kRoadNetwork, so the fake's exact comparison of types keeps this piece out of
// a search for roads.
constexpr uint32 kLotTestRail = 0x002;

class Lot : public LotWorld
{
protected:
    // The local reference is released on return, so the pointer is borrowed and good only while
    // mServer.mPosted keeps the message. at() throws when fewer messages were posted than the test
    // expects.
    cIVQMLot* PostedLot(size_t index) const
    {
        cJXAutoRefCount<cIVQMLot> lot;
        mServer.mPosted.at(index)->GetIHBUnknown()->QueryInterface(cIVQMLot::kIID, lot.AsPPVoidParam());
        return lot;
    }
};

TEST_F(Lot, SettingTheCurrentStatePostsNothing)
{
    cJXAutoRefCount<cVQMLot> lot = MakeLot(1, 1, 1, 1);
    // Both values are what a fresh lot already has. The two real changes further down post one
    // message each, in the order of the calls.
    lot->SetState(cIVQMLot::kCreated, 0, cIVQMLot::kUnknownCause);
    lot->SetCondition(cIVQMLot::kNew);
    EXPECT_TRUE(mServer.mPosted.empty());

    lot->SetState(cIVQMLot::kEmpty, 0, cIVQMLot::kUnknownCause);
    lot->SetCondition(cIVQMLot::kAbandoned);
    ASSERT_EQ(mServer.mPosted.size(), 2u);
    EXPECT_EQ(mServer.mPosted[0]->GetType(), cVQMLot::kMsgStateChanged);
    EXPECT_EQ(mServer.mPosted[1]->GetType(), cVQMLot::kMsgConditionChanged);
    EXPECT_EQ(mServer.mPosted[1]->GetData2(), uint64(cIVQMLot::kAbandoned));
}

TEST_F(Lot, FinishingConstructionReleasesResourcesAndFillsTheLotInOneCall)
{
    // MakeHouseLot makes two state changes, so message 0 is the step into kConstructing and
    // message 1 the step from there to kOccupied.
    cJXAutoRefCount<cVQMLot> lot = MakeHouseLot();

    // The 40 released is the profile's mCapacity, while the 40 residents come from its capacity
    // group. The single entry also shows that the release was made once.
    EXPECT_EQ(mBuildings.mReleased, std::vector<uint16>{40});
    EXPECT_EQ(lot->GetPopulation(kResidents), 40);
    EXPECT_EQ(lot->GetOccupantWealth(), 1);
    ASSERT_EQ(mServer.mPosted.size(), 2u);
    const auto& message = mServer.mPosted[1];
    EXPECT_EQ(message->GetData1(), uint64(cIVQMLot::kConstructing));
    EXPECT_EQ(message->GetData2(), uint64(cIVQMLot::kOccupied));
    EXPECT_EQ(message->GetData3(), uint64(kHouse));
    // The message carries a snapshot, not the lot itself.
    cIVQMLot* posted = PostedLot(1);
    EXPECT_NE(posted, static_cast<cIVQMLot*>(lot));
    // The residents are in the snapshot already, so the lot has to be filled before the message is
    // posted.
    EXPECT_EQ(posted->GetPopulation(kResidents), 40);
    EXPECT_EQ(posted->GetState(), cIVQMLot::kOccupied);
}

TEST_F(Lot, LeavingTheCountedStatesZeroesPopulationsAndKeepsTheirKeys)
{
    cJXAutoRefCount<cVQMLot> lot = MakeHouseLot();
    lot->SetState(cIVQMLot::kVacant, 0, cIVQMLot::kTerribleCommute);

    // The entry stays with a count of 0 instead of being erased, so readers of the list still find
    // the type.
    ASSERT_EQ(lot->GetPopulations().size(), 1u);
    EXPECT_EQ(lot->GetPopulations()[0], (cIVQMLot::PopulationGroup{{kResidents, 0}}));
    EXPECT_EQ(lot->GetVacateReason(), cIVQMLot::kTerribleCommute);
    // Leaving the counted states reports the wealth from before.
    EXPECT_EQ(mServer.mPosted.back()->GetData4(), 1u);
    // An unoccupied lot stores no population, yet the type has a place.
    EXPECT_TRUE(lot->SetPopulation(kResidents, 12));
    EXPECT_EQ(lot->GetPopulation(kResidents), 0);
    // No capacity group of the house names 0x2010, so this refusal is about the type and not about
    // the lot's state.
    EXPECT_FALSE(lot->SetPopulation(0x2010, 12));
}

TEST_F(Lot, FacingChoosesTheLocationAndTurnsTheSize)
{
    struct Case
    {
        int facing;
        int x, z;
        int width, depth;
    };
    // Cells (2, 3) to (3, 5), made 2 wide and 3 deep.
    const Case cases[] = {
        {0, 3, 3, 2, 3}, {1, 3, 5, 3, 2}, {2, 2, 5, 2, 3}, {3, 2, 3, 3, 2}, {4, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},
    };
    // The location is a corner that moves round the same six cells: (3, 3), (3, 5), (2, 5) and (2,
    // 3) for facings 0 to 3. At the odd facings width and depth trade places, and a facing outside
    // 0 to 3 gives zeros throughout.
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cVQMLot> lot = MakeLot(2, 3, 2, 3, c.facing);
        // No case expects these start values, so an output left unwritten fails the comparison.
        int x = -1, z = -1;
        uint8 width = 99, depth = 99;
        lot->GetLocation(x, z);
        lot->GetSize(width, depth);
        EXPECT_EQ((std::vector<int>{x, z, width, depth}), (std::vector<int>{c.x, c.z, c.width, c.depth}))
            << "facing " << c.facing;
    }
}

TEST_F(Lot, CentreLiesInTheMiddleOfTheCellsAtTheLotsAltitude)
{
    // A cell is 16 units wide, so the middle of cell 10 is 10 * 16 + 8 = 168 and that of cell 20
    // is 20 * 16 + 8 = 328.
    cJXAutoRefCount<cVQMLot> lot = MakeLot(10, 20, 1, 1);
    lot->SetAltitude(42.5f);
    float center[3];
    lot->GetCenter(center);
    EXPECT_EQ((std::vector<float>{center[0], center[1], center[2]}),
              (std::vector<float>{168.0f, 42.5f, 328.0f}));

    // Changes of a millimetre or less are not taken.
    lot->SetAltitude(42.5005f);
    EXPECT_EQ(lot->GetAltitude(), 42.5f);
}

TEST_F(Lot, LotsOutsideTheCityDoNotInitialise)
{
    // Cells run from 0 to 63 each way. Width 2 from cell 63 reaches cell 64, and width 10 from 250
    // ends at 259, which would read as 3 if cut to eight bits. The last lot fills cells 62 and 63
    // and just fits.
    EXPECT_FALSE(MakeLot(63, 0, 2, 1)->IsInitialized());
    EXPECT_FALSE(MakeLot(-1, 0, 1, 1)->IsInitialized());
    EXPECT_FALSE(MakeLot(250, 0, 10, 1)->IsInitialized());
    EXPECT_TRUE(MakeLot(62, 63, 2, 1)->IsInitialized());
}

TEST_F(Lot, ZonedLotsReachRoadsOnlyThroughTheEdgeTheyFace)
{
    // A road beside the lot's maximum x side, a railway in front of it.
    cFilterTestPiece road(kRoadNetwork), rail(kLotTestRail);
    mOccupants.Put(11, 10, &road);
    mOccupants.Put(10, 9, &rail);
    for (int zone : {1, 6, 0, 7})
    {
        // At facing 0 the front edge is the row z - 1, where only the railway lies. Zones 1 and 6
        // look just there and find no road; 0 and 7 also look at the side and find the one at (11,
        // 10).
        mZones.mZone = zone;
        cJXAutoRefCount<cVQMLot> lot = MakeLot(10, 10, 1, 1, 0);
        EXPECT_EQ(lot->HasRoadAccess(), zone > 6 || zone == 0) << "zone " << zone;
    }
    // The fake adds a reference for each piece it lists, so a count back at 1 shows that the lot
    // gave its lists back.
    EXPECT_EQ(road.mRefCount, 1u);
}

TEST_F(Lot, NeighboursOfTheSamePurposeLendTheirRoadAccess)
{
    cFilterTestPiece road(kRoadNetwork);
    mOccupants.Put(12, 10, &road);
    // inner at (10, 10) touches no road, while outer at (11, 10) has the road on its far side. The
    // zone is 0 here, so it is not the facing that keeps inner from the road.
    cJXAutoRefCount<cVQMLot> inner = MakeHouseLot();
    cJXAutoRefCount<cVQMLot> outer = MakeLot(11, 10, 1, 1);
    outer->SetBuildingType(kHouse);
    // Being under construction is enough for outer to lend its access; it need not be occupied.
    outer->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);

    class cNeighbours : public cLotTestLots
    {
    public:
        // Each lot is the other's neighbour, across opposite edges, so a search from inner can
        // come back to inner and still has to end.
        uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& lots, int mask) override
        {
            if (mask == 2 && lot == mpInner)
                lots.emplace_back(mpOuter);
            if (mask == 8 && lot == mpOuter)
                lots.emplace_back(mpInner);
            return 1;
        }
        cIVQMLot* mpInner = nullptr;
        cIVQMLot* mpOuter = nullptr;
    } neighbours;
    neighbours.mpInner = inner;
    neighbours.mpOuter = outer;
    WL::spLotManager = &neighbours;

    EXPECT_FALSE(inner->HasRoadAccess());
    // The house has purpose 1, so a search for 1 may pass through outer, while a search for 2
    // finds no neighbour to pass through.
    EXPECT_TRUE(inner->HasOrganicRoadAccess(1));
    EXPECT_FALSE(inner->HasOrganicRoadAccess(2));
    // neighbours was declared last and is destroyed before inner and outer, so the accessor has to
    // be back on mLots by then.
    WL::spLotManager = &mLots;
}

TEST_F(Lot, OccupancySkipsEmptyGroupsAndCapacitiesOfZero)
{
    cIVQMBuildingOccupant::BuildingProfile shop;
    shop.mPurpose = 2;
    shop.mWealth = 1;
    shop.mbSharedCapacity = true;
    // One group with a type of capacity 0, one with no types at all, whose mean capacity would be
    // a division by zero, and one plain group.
    shop.mCapacityGroups = {{{0x2010, 10}, {0x2020, 0}}, {}, {{0x2030, 30}}};
    mBuildings.mProfiles[0x2000] = shop;
    cJXAutoRefCount<cVQMLot> lot = MakeLot(1, 1, 1, 1);
    lot->SetBuildingType(0x2000);
    lot->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
    lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
    ASSERT_TRUE(lot->SetPopulation(0x2010, 5));
    ASSERT_TRUE(lot->SetPopulation(0x2030, 30));

    // Group 0 has mean capacity 5 and half its first type filled; group 2
    // is full: (2 + 30) / (5 + 30).
    EXPECT_FLOAT_EQ(lot->GetOccupancy().GetFraction(), 32.0f / 35.0f);
    std::map<uint32, VQMPercentage> byType;
    lot->GetOccupancyByType(byType);
    EXPECT_FALSE(byType.contains(0x2020));
    // Shares by type are measured against the whole 35 and not the type's own 30, so a full type
    // still reads below 1.
    EXPECT_FLOAT_EQ(byType[0x2030].GetFraction(), 30.0f / 35.0f);
    EXPECT_EQ(lot->GetAvailableCapacity(0x2020, false), 0);
}

TEST_F(Lot, OthersOverfillingASharedGroupLeaveNoCapacity)
{
    cIVQMBuildingOccupant::BuildingProfile shop;
    shop.mPurpose = 2;
    shop.mWealth = 1;
    shop.mbSharedCapacity = true;
    shop.mCapacityGroups = {{{0x2010, 10}, {0x2020, 4}}};
    mBuildings.mProfiles[0x2000] = shop;
    cJXAutoRefCount<cVQMLot> lot = MakeLot(1, 1, 1, 1);
    lot->SetBuildingType(0x2000);
    lot->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
    lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
    ASSERT_TRUE(lot->SetPopulation(0x2010, 0));
    EXPECT_EQ(lot->GetAvailableCapacity(0x2020, false), 4);
    ASSERT_TRUE(lot->SetPopulation(0x2010, 5));
    // In a shared group the fraction filled by the others is taken off: 5 / 10 of 0x2010 leaves
    // half of 4, which is 2. A type's own people are not deducted in this call, so 0x2010 still
    // reads 10 with 5 present.
    EXPECT_EQ(lot->GetAvailableCapacity(0x2020, false), 2);
    EXPECT_EQ(lot->GetAvailableCapacity(0x2010, false), 10);
    ASSERT_TRUE(lot->SetPopulation(0x2020, 2));
    EXPECT_EQ(lot->GetAvailableCapacity(0x2010, false), 5);

    // A group overfilled by a save made elsewhere: no room, not a wrap.
    shop.mCapacityGroups = {{{0x2010, 10}, {0x2020, 1}}};
    mBuildings.mProfiles[0x2000] = shop;
    // 2 people in a capacity of 1 fill the group twice over, so 1 - 2 would go below zero and must
    // stop at 0. The lot looks its profile up afresh, so replacing it in the map is enough.
    EXPECT_EQ(lot->GetAvailableCapacity(0x2010, false), 0);
}

TEST_F(Lot, BuildingTypeFallsBackToTheConfigurationUnlessDestroyed)
{
    cLotTestConfiguration configuration(0x7700);
    cJXAutoRefCount<cVQMLot> lot = MakeLot(1, 1, 1, 1);
    EXPECT_EQ(lot->GetBuildingType(true), 0u);
    lot->SetLotConfiguration(&configuration);
    EXPECT_EQ(lot->GetBuildingType(true), 0x7700u);
    // The flag only permits the fallback; with false the lot gives its own type, which is still 0.
    EXPECT_EQ(lot->GetBuildingType(false), 0u);
    lot->SetState(cIVQMLot::kDestroyed, 0, cIVQMLot::kUnknownCause);
    EXPECT_EQ(lot->GetBuildingType(true), 0u);
    // kDestroyed shuts off the fallback alone: a type set on the lot itself is still given.
    lot->SetBuildingType(kHouse);
    EXPECT_EQ(lot->GetBuildingType(true), kHouse);
    // The posted snapshots hold the configuration too.
    mServer.mPosted.clear();
}

TEST_F(Lot, OccupantsFindTheConfigurationObjectTheyStandOn)
{
    // Objects stand at their template position from the lot's corner.
    class cCornerDeveloper : public cUncounted<cNullVQMLotDeveloper>
    {
    public:
        bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*,
                                                  cVQMLotConfigurationObject* object, float* position,
                                                  int& orientation) override
        {
            // The lot stands in cell (1, 1), whose corner is at 16 in x and z, so the two objects
            // stand at (20, 16) and (24, 16).
            position[0] = 16.0f + object->mPosition[0];
            position[1] = 0.0f;
            position[2] = 16.0f + object->mPosition[2];
            orientation = 0;
            return true;
        }
    } developer;
    WL::spLotDeveloper = &developer;
    cLotTestConfiguration configuration(0x7700);
    configuration.mObjects.resize(2);
    configuration.mObjects[0].mPosition[0] = 4.0f;
    configuration.mObjects[1].mPosition[0] = 8.0f;
    cJXAutoRefCount<cVQMLot> lot = MakeLot(1, 1, 1, 1);
    lot->SetLotConfiguration(&configuration);

    cFilterTestPiece occupant(0);
    struct Case
    {
        float x, z;
        int object;
    };
    // A match has to lie closer than a tenth in x and in z: offsets of 0.05 and 0.09 hit, while
    // 24.1 and 15.9, a tenth off, miss.
    const Case cases[] = {{24.05f, 16.0f, 1}, {20.0f, 16.09f, 0}, {24.1f, 16.0f, -1}, {20.0f, 15.9f, -1}};
    for (const Case& c : cases)
    {
        // With equal minimum and maximum the piece is a point, so its middle is exactly the case's
        // position.
        occupant.mMin[0] = occupant.mMax[0] = c.x;
        occupant.mMin[2] = occupant.mMax[2] = c.z;
        cVQMLotConfigurationObject* found = lot->GetLotConfigurationObject(&occupant);
        EXPECT_EQ(found, c.object < 0 ? nullptr : &configuration.mObjects[c.object]) << c.x << ", " << c.z;
    }
    // LotWorld::TearDown does not clear this accessor, and developer is local, so the test has to.
    WL::spLotDeveloper = nullptr;
}
TEST_F(Lot, PowerIsNeededAboveTheDevelopersPowerSupplyCap)
{
    class cGrowth : public cUncounted<cNullVQMGrowthDeveloper>
    {
    public:
        // Stage 3 lies above this cap and needs power; stage 2 equals it and does not.
        uint32 GetPowerSupplyCap() override { return 2; }
    } growth;
    cLotTestConfiguration configuration(0x7700);
    cJXAutoRefCount<cVQMLot> lot = MakeHouseLot();
    lot->SetLotConfiguration(&configuration);
    struct Case
    {
        bool bDeveloper;
        uint8 growthStage;
        cIVQMLot::HabitationState state;
        bool bNeeds;
    };
    const Case cases[] = {
        {true, 3, cIVQMLot::kVacant, true},   {true, 2, cIVQMLot::kVacant, false},
        {false, 3, cIVQMLot::kVacant, false}, {true, 3, cIVQMLot::kDestructing, false},
        {true, 3, cIVQMLot::kOccupied, true},
    };
    for (const Case& c : cases)
    {
        mBuildings.mpDeveloper = c.bDeveloper ? &growth : nullptr;
        configuration.mGrowthStage = c.growthStage;
        // Enters another state first, so that the next call is a real change whatever the case
        // before left behind: the second case would otherwise start in the kVacant it asks for.
        lot->SetState(c.state == cIVQMLot::kVacant ? cIVQMLot::kOccupied : cIVQMLot::kVacant, 0,
                      cIVQMLot::kUnknownCause);
        lot->SetState(c.state, 0, cIVQMLot::kUnknownCause);
        EXPECT_EQ(lot->GetNeedsPower(), c.bNeeds) << int(c.growthStage) << " in state " << c.state;
    }
    // A building without a purpose always needs power once it stands.
    mBuildings.mProfiles[kHouse].mPurpose = 0;
    lot->SetState(cIVQMLot::kVacant, 0, cIVQMLot::kUnknownCause);
    EXPECT_TRUE(lot->GetNeedsPower());
    mServer.mPosted.clear();
}
} // namespace
