#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMSim/tests/LotDevelopment/LotConstructionFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace LotConstructionTesting;

namespace
{
constexpr uint32 kResidence = 100;
constexpr uint32 kFarmBuilding = 500;
// Not registered in SetUp, so a construction that asks for it fails after the lot has been
// prepared.
constexpr uint32 kUnknownBuilding = 99;
constexpr int32 kResidencePurpose = 1;
constexpr int32 kFarmPurpose = 5;
using States = std::vector<cIVQMLot::HabitationState>;

class LotBuildingTest : public LotConstructionTest
{
protected:
    void SetUp() override
    {
        LotConstructionTest::SetUp();
        mBuildingTypes.AddType(kResidence, kResidencePurpose, 1, 1);
        mBuildingTypes.AddType(kFarmBuilding, kFarmPurpose, 1, 1);
    }
    // Leaves the lots, the configuration and the builder's limits as the previous case set them.
    // gtest makes a new fixture for each test, so this carry-over matters only between the cases
    // of one table.
    void Reset()
    {
        mGround.Raise(0, 0, kGroundCells, kGroundCells, 0.0f);
        mDemolition.mTerrainChanges.clear();
        mBuilder->mLotFoundations.clear();
        mBuilder->mBuildingFoundations.clear();
        mBuildingTypes.mPlaced.clear();
    }
    // Changes over more than one vertex.
    size_t AreaLevellings() const { return mDemolition.mTerrainChanges.size() - InteriorChanges(); }
};
} // namespace

// Cells 2 to 4 have corners 2 to 5, so the hump at vertex (3, 3) is strictly inside and the lot's
// border stays flat. With a tolerated slope of 0 the foundation is tried all the same, and only
// its refusal leads to the interior being cut.
TEST_F(LotBuildingTest, AWaterLotThatToleratesNoSlopeStandsOnALotFoundationEvenWhenFlat)
{
    struct Case
    {
        const char* name;
        bool foundationTakes;
        size_t interiorChanges;
    };
    const Case cases[] = {
        {"the foundation takes: the ground stays", true, 0},
        {"the foundation is refused: the interior is cut", false, 1},
    };
    mConfiguration.mbWater = true;
    mConfiguration.mMaxSlopeBeforeFoundation = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        mGround.Raise(3, 3, 3, 3, 3.0f);
        mBuilder->mbLotFoundationTakes = c.foundationTakes;
        cConstructionTestLot& lot = Lot(2, 2, 4, 4);
        EXPECT_TRUE(mBuilder->StartConstruction(&lot, &mConfiguration, kResidence, false));
        EXPECT_EQ(mBuilder->mLotFoundations, std::vector<cIVQMLot*>{&lot});
        EXPECT_EQ(InteriorChanges(), c.interiorChanges);
        EXPECT_EQ(mDemolition.mTerrainChanges.size(), c.interiorChanges);
        EXPECT_EQ(mBuildingTypes.mPlaced.size(), 1u);
        EXPECT_EQ(lot.mStates, (States{cIVQMLot::kConstructing, cIVQMLot::kOccupied}));
    }
}

TEST_F(LotBuildingTest, OnlyANonFarmLotOfThreeByThreeCellsHasItsInteriorCut)
{
    struct Case
    {
        const char* name;
        // Cells x1, z1, x2, z2 with both ends included: {2, 2, 4, 4} is three by three, {2, 2, 3,
        // 4} is two wide and three deep.
        VQMRect<int> cells;
        uint32 buildingType;
        bool cutInterior;
        size_t interiorChanges;
    };
    // The hump at vertex (3, 3) lies inside every one of these lots.
    const Case cases[] = {
        {"three by three", {2, 2, 4, 4}, kResidence, true, 1},
        {"two wide", {2, 2, 3, 4}, kResidence, true, 0},
        {"two deep", {2, 2, 4, 3}, kResidence, true, 0},
        {"a farm", {2, 2, 4, 4}, kFarmBuilding, true, 0},
        {"cutting tuned off", {2, 2, 4, 4}, kResidence, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        mGround.Raise(3, 3, 3, 3, 2.0f);
        mBuilder->mbCutInterior = c.cutInterior;
        cConstructionTestLot& lot = Lot(c.cells.x1, c.cells.z1, c.cells.x2, c.cells.z2);
        EXPECT_TRUE(mBuilder->StartConstruction(&lot, &mConfiguration, c.buildingType, false));
        EXPECT_EQ(InteriorChanges(), c.interiorChanges);
    }
}

// A slope of 3 is beyond a limit of 2 and within one of 5. Beyond it, a residence is levelled if
// the levelling limit allows and gets a lot foundation otherwise, while a farm goes straight to
// the foundation. A farm within its limit keeps its slope and so needs a building foundation.
TEST_F(LotBuildingTest, ASteepFarmIsNeverLevelledAndGetsALotFoundationOnlyBeyondItsLimit)
{
    struct Case
    {
        const char* name;
        uint32 buildingType;
        float maxSlopeBeforeFoundation;
        float levellingLimit;
        size_t lotFoundations;
        size_t areaLevellings;
        size_t buildingFoundations;
    };
    // The lot's slope is 3.
    const Case cases[] = {
        {"a farm beyond its limit", kFarmBuilding, 2.0f, 1000.0f, 1, 0, 0},
        {"a farm within its limit", kFarmBuilding, 5.0f, 0.0f, 0, 0, 1},
        {"a residence beyond its limit is levelled instead", kResidence, 2.0f, 1000.0f, 0, 1, 0},
        {"a residence that may not be levelled", kResidence, 2.0f, 0.0f, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Ramp(3.0f);
        mConfiguration.mMaxSlopeBeforeFoundation = c.maxSlopeBeforeFoundation;
        mBuilder->mLevellingSlopeLimit = c.levellingLimit;
        cConstructionTestLot& lot = Lot(2, 2, 4, 4);
        EXPECT_TRUE(mBuilder->StartConstruction(&lot, &mConfiguration, c.buildingType, false));
        EXPECT_EQ(mBuilder->mLotFoundations.size(), c.lotFoundations);
        EXPECT_EQ(AreaLevellings(), c.areaLevellings);
        EXPECT_EQ(mBuilder->mBuildingFoundations.size(), c.buildingFoundations);
        // Says more than the zero from AreaLevellings, which leaves out interior cuts: a farm's
        // ground is not changed at all.
        if (c.buildingType == kFarmBuilding)
        {
            EXPECT_TRUE(mDemolition.mTerrainChanges.empty());
        }
    }
}

// The one cell has its corners at vertices 2 and 3. Either exactly those are brought to 5 m and no
// foundation is needed, or the ground stays and the building gets one.
TEST_F(LotBuildingTest, ASteepBuildingLevelsItsCellsOrStandsOnABuildingFoundation)
{
    struct Case
    {
        const char* name;
        float levellingLimit;
        std::vector<cLotGroundDemolition::TerrainChange> changes;
        size_t buildingFoundations;
    };
    // Made before the table because the expected change holds the lot's address. Both cases share
    // it, so its recorded states are cleared by hand.
    cConstructionTestLot& lot = Lot(2, 2, 2, 2);
    // The ground rises 2 m across the building's one cell.
    const Case cases[] = {
        {"levelling refused", 0.0f, {}, 1},
        {"levelling allowed", 1000.0f, {{false, 2, 2, 3, 3, 5.0f, &lot, 5}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Ramp(2.0f);
        mBuilder->mLevellingSlopeLimit = c.levellingLimit;
        lot.mStates.clear();
        EXPECT_TRUE(mBuilder->StartConstruction(&lot, &mConfiguration, kResidence, false));
        EXPECT_EQ(mDemolition.mTerrainChanges, c.changes);
        EXPECT_EQ(mBuilder->mBuildingFoundations.size(), c.buildingFoundations);
        EXPECT_TRUE(mBuilder->mLotFoundations.empty());
    }
}

// With an unregistered type no building can be placed and the call returns false, yet the
// preparation is kept: configuration, type, condition, flags and locked vertices. Whether
// construction was to be shown decides if the lot still moves on to kOccupied.
TEST_F(LotBuildingTest, AFailedConstructionLeavesThePreparedLot)
{
    struct Case
    {
        const char* name;
        bool showConstruction;
        States states;
    };
    const Case cases[] = {
        {"shown: still under construction", true, {cIVQMLot::kConstructing}},
        {"not shown: occupied all the same", false, {cIVQMLot::kConstructing, cIVQMLot::kOccupied}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cConstructionTestLot& lot = Lot(2, 2, 3, 3);
        lot.mFlags = 0xFF;
        EXPECT_FALSE(
            mBuilder->StartConstruction(&lot, &mConfiguration, kUnknownBuilding, c.showConstruction));
        EXPECT_EQ(lot.mStates, c.states);
        EXPECT_EQ(lot.mpConfiguration, &mConfiguration);
        EXPECT_EQ(lot.mBuildingType, kUnknownBuilding);
        EXPECT_EQ(lot.mCondition, cIVQMLot::kUnpowered);
        // 0xFF becomes 0xF8: the three lowest bits are cleared and the others kept. Bit value 2,
        // which marks a lot foundation for ChangeBuilding, is among those cleared.
        EXPECT_EQ(lot.mFlags, 0xF8);
        EXPECT_TRUE(lot.mbVerticesLocked);
        EXPECT_TRUE(mStanding.mInserted.empty());
    }
}

// A shown construction leaves the lot in kConstructing with a site standing on it. The plant, at
// 40 to 44 m on both axes, lies inside cells 2 and 3, which cover 32 to 64 m.
TEST_F(LotBuildingTest, AShownConstructionPutsASiteOnTheLotAndClearsItsPlants)
{
    cConstructionTestLot& lot = Lot(2, 2, 3, 3);
    cStandingOccupant plant(cIVQMOccupant::kTypeFlora, {40.0f, 40.0f, 44.0f, 44.0f});
    mStanding.mStanding = {&plant};
    EXPECT_TRUE(mBuilder->StartConstruction(&lot, &mConfiguration, kResidence, true));
    EXPECT_EQ(lot.mStates, States{cIVQMLot::kConstructing});
    ASSERT_EQ(mStanding.mInserted.size(), 1u);
    EXPECT_EQ(mStanding.mInsertExtras, std::vector<uint32>{0});
    EXPECT_EQ(mStanding.mInserted[0]->GetType(), kSiteOccupantType);
    EXPECT_EQ(static_cast<cRecordingSite*>(static_cast<cIVQMOccupant*>(mStanding.mInserted[0]))->mpLot, &lot);
    ASSERT_EQ(mDemolition.mDemolished.size(), 1u);
    EXPECT_EQ(mDemolition.mDemolished[0].occupant, &plant);
}

// The builder looks for a site class through the COM director and falls back on
// cVQMConstructionOccupant when none is registered there.
TEST_F(LotBuildingTest, WithoutASiteClassInTheRegistryTheBuiltInSiteIsMade)
{
    JXGetCOMDllDirector()->RemoveDirector(&mSiteDirector);
    cConstructionTestLot& lot = Lot(2, 2, 3, 3);
    EXPECT_TRUE(mBuilder->StartConstruction(&lot, &mConfiguration, kResidence, true));
    ASSERT_EQ(mStanding.mInserted.size(), 1u);
    EXPECT_EQ(mStanding.mInserted[0]->GetType(), cVQMConstructionOccupant::kOccupantType);
    JXGetCOMDllDirector()->AddDirector(&mSiteDirector);
}

// Boxes are min x, min z, max x, max z in metres, and the lot covers 32 to 64 m on both axes.
// Overlap is enough, so the plant from 30 to 33 m is taken; one that starts at 64 m merely touches
// the border and stays.
TEST_F(LotBuildingTest, ClearingALotTakesThePlantsInItsVolumeOnly)
{
    cConstructionTestLot& lot = Lot(2, 2, 3, 3);
    // The hill's top at 50 m puts the volume's ceiling at 82 m.
    mGround.Raise(3, 3, 3, 3, 50.0f);
    cStandingOccupant inside(cIVQMOccupant::kTypeFlora, {40.0f, 40.0f, 44.0f, 44.0f});
    cStandingOccupant acrossTheEdge(cIVQMOccupant::kTypeFlora, {30.0f, 40.0f, 33.0f, 44.0f});
    cStandingOccupant onTheNeighbour(cIVQMOccupant::kTypeFlora, {64.0f, 40.0f, 70.0f, 44.0f});
    cStandingOccupant onTheHill(cIVQMOccupant::kTypeFlora, {48.0f, 48.0f, 50.0f, 50.0f});
    // From 78 to 85 m the plant straddles the ceiling of 82 m and is taken for the part below it.
    // The next one starts at 83 m, above the volume.
    onTheHill.mMin[1] = 78.0f;
    onTheHill.mMax[1] = 85.0f;
    cStandingOccupant aboveTheHill(cIVQMOccupant::kTypeFlora, {48.0f, 48.0f, 50.0f, 50.0f});
    aboveTheHill.mMin[1] = 83.0f;
    aboveTheHill.mMax[1] = 90.0f;
    cStandingOccupant building(cIVQMOccupant::kTypeBuilding, {40.0f, 40.0f, 44.0f, 44.0f});
    mStanding.mStanding = {&inside, &acrossTheEdge, &onTheNeighbour, &onTheHill, &aboveTheHill, &building};

    mBuilder->ClearLotBlockingObjects(&lot, &mConfiguration, 0, false);
    using Demolished = cLotGroundDemolition::Demolished;
    EXPECT_EQ(mDemolition.mDemolished,
              (std::vector<Demolished>{{&inside, cIVQMDemolition::kPrivilegeSystem, 1},
                                       {&acrossTheEdge, cIVQMDemolition::kPrivilegeSystem, 1},
                                       {&onTheHill, cIVQMDemolition::kPrivilegeSystem, 1}}));
}

// Types 30 and 20 belong to family 70, and 25 to none. IDs {70, 25} thus offer 30, 20 and 25, and
// 20 wins though it was neither named nor registered first. A given type of 25 is built even where
// family 70 would have offered 20.
TEST_F(LotBuildingTest, TheDefaultLotBuildsTheLowestTypeItsBuildingObjectNames)
{
    struct Case
    {
        const char* name;
        std::vector<uint32> ids;
        bool hasPrimary;
        uint32 givenType;
        uint32 builtType;
    };
    const Case cases[] = {
        {"a family without types builds nothing", {77}, true, 0, 0},
        {"types named and those of their families", {70, 25}, true, 0, 20},
        {"no IDs", {}, true, 0, 0},
        {"no building object", {25}, false, 0, 0},
        {"a given type stands", {70}, true, 25, 25},
    };
    mBuildingTypes.AddType(30, kResidencePurpose, 1, 1, 70);
    mBuildingTypes.AddType(20, kResidencePurpose, 1, 1, 70);
    mBuildingTypes.AddType(25, kResidencePurpose, 1, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        mConfiguration.mPrimary.mIDs = c.ids;
        mConfiguration.mbHasPrimary = c.hasPrimary;
        cConstructionTestLot& lot = Lot(2, 2, 3, 3);
        EXPECT_TRUE(mBuilder->ConstructDefaultLot(&lot, &mConfiguration, c.givenType, false));
        EXPECT_EQ(lot.mBuildingType, c.builtType);
        ASSERT_EQ(mBuildingTypes.mPlaced.size(), c.builtType ? 1u : 0u);
        if (c.builtType)
        {
            EXPECT_EQ(mBuildingTypes.mPlaced[0]->mTag, c.builtType);
        }
        EXPECT_EQ(lot.mStates, (States{cIVQMLot::kConstructing, cIVQMLot::kOccupied}));
    }
}

// Without a configuration the lot is left as it was. Otherwise the building is placed and gets its
// own foundation on the slope, unless flag 2 says that the lot already stands on one.
TEST_F(LotBuildingTest, ChangingTheBuildingNeedsAConfigurationAndSparesALotFoundation)
{
    struct Case
    {
        const char* name;
        bool configured;
        int flags;
        size_t placed;
        States states;
        size_t buildingFoundations;
    };
    const Case cases[] = {
        {"no configuration: nothing at all", false, 0, 0, {}, 0},
        {"on steep ground", true, 0, 1, {cIVQMLot::kEmpty, cIVQMLot::kOccupied}, 1},
        {"on a lot foundation", true, 2, 1, {cIVQMLot::kEmpty, cIVQMLot::kOccupied}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Ramp(2.0f);
        cConstructionTestLot& lot = Lot(2, 2, 2, 2);
        lot.mpConfiguration = c.configured ? &mConfiguration : nullptr;
        lot.mFlags = c.flags;
        mBuilder->ChangeBuilding(&lot, kResidence);
        EXPECT_EQ(mBuildingTypes.mPlaced.size(), c.placed);
        EXPECT_EQ(lot.mStates, c.states);
        EXPECT_EQ(mBuilder->mBuildingFoundations.size(), c.buildingFoundations);
    }
}

// The plant is passed over for its type, the building at 80 m because the cells end at 64 m, and
// the second building because it comes later in the list. With no building on the cells the answer
// is null.
TEST_F(LotBuildingTest, TheFirstBuildingOnTheLotsCellsIsFound)
{
    cConstructionTestLot& lot = Lot(2, 2, 3, 3);
    cStandingOccupant plant(cIVQMOccupant::kTypeFlora, {40.0f, 40.0f, 44.0f, 44.0f});
    cLitBuilding& elsewhere = Building();
    cLitBuilding& first = Building();
    cLitBuilding& second = Building();
    const float boxes[][4] = {
        {80.0f, 80.0f, 90.0f, 90.0f}, {40.0f, 40.0f, 44.0f, 44.0f}, {50.0f, 50.0f, 60.0f, 60.0f}};
    cLitBuilding* buildings[] = {&elsewhere, &first, &second};
    // A row holds min x, min z, max x, max z, while the occupant's arrays run x, height, z; hence
    // the jump from index 0 to 2.
    for (size_t i = 0; i < 3; ++i)
    {
        buildings[i]->mType = cIVQMOccupant::kTypeBuilding;
        buildings[i]->mMin[0] = boxes[i][0];
        buildings[i]->mMin[2] = boxes[i][1];
        buildings[i]->mMax[0] = boxes[i][2];
        buildings[i]->mMax[1] = 10.0f;
        buildings[i]->mMax[2] = boxes[i][3];
    }
    mStanding.mStanding = {&plant, &elsewhere};
    EXPECT_EQ(mBuilder->GetFirstBuilding(&lot), nullptr);
    mStanding.mStanding = {&plant, &elsewhere, &first, &second};
    EXPECT_EQ(mBuilder->GetFirstBuilding(&lot), static_cast<cIVQMBuildingOccupant*>(&first));
}
