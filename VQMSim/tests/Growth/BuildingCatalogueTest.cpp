/*
 * Checks the catalogue that the building simulator reads from exemplars and lot templates: zone
 * capacities, profiles, names, families and type lists. A test first puts fake exemplars and lots
 * in place, then has the catalogue read through StaticInit or the simulator's Init, and then
 * queries it. The catalogue is static and read once, so a test that needs a second reading empties
 * it first, with ForgetCatalogue or StaticShutdown. Queries go through a simulator but answer from
 * this shared data.
 */
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingTypeFilter.h"
#include "VQMSim/tests/Growth/CatalogueWorld.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kHouse = 0x11110001;

class cOddTypes : public cIVQMBuildingTypeFilter
{
public:
    bool IsBuildingTypeIncluded(uint32 type) override { return type % 2 == 1; }
};

// Two monthly budget items for the house's exemplar, none for others.
class cHouseBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    // Finding the wealth property is what tells the house apart; its value is not used. The two
    // items add up to 350, the total expected in the house's profile.
    bool GetBudgetItemInfo(cIKZPropertyHolder* holder, std::vector<BudgetItem>& items) override
    {
        uint32 type = 0;
        if (!cKZPropertyHelp::GetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropWealth, type))
            return false;
        items = {{.monthlyCost = 100}, {.monthlyCost = 250}};
        return true;
    }
};
} // namespace

// Adds nothing to CatalogueWorld; it gives these tests a suite of their own.
class BuildingCatalogue : public CatalogueWorld
{
};

TEST_F(BuildingCatalogue, ZoneCapacityIsCapacityPerCellPlusAHalfAndTruncatesOnQuery)
{
    struct Case
    {
        uint32 capacity;
        float perCell;
        float maxCapacity;
    };
    // The lot has 2 by 2 cells, so capacity 10 gives 10 / 4 + 0.5 = 3.0. With capacity 0 only the
    // half is left, and the query truncates 0.5 to 0.
    const Case cases[] = {{10, 3.0f, 3.0f}, {1, 1.0f, 1.0f}, {0, 0.5f, 0.0f}};
    for (const Case& c : cases)
    {
        // Without this the static catalogue of the previous case would stay, and the new capacity
        // would not be read.
        ForgetCatalogue();
        Building(kHouse, 1, c.capacity);
        Lot(2, 2, kHouse, 16.0f, 16.0f);
        Sim::StaticInit();
        const auto entry = Sim::mZoneCapacityMap.find({1, Sim::BuildingMapKey(1, 1)});
        ASSERT_NE(entry, Sim::mZoneCapacityMap.end()) << c.capacity;
        EXPECT_FLOAT_EQ(entry->second, c.perCell) << c.capacity;
        EXPECT_EQ(mSimulator->GetMaxCapacity(1, 1, 1), c.maxCapacity) << c.capacity;
        // Zones the template does not take and other wealths hold nothing.
        EXPECT_EQ(mSimulator->GetMaxCapacity(2, 1, 1), 0.0f);
        EXPECT_EQ(mSimulator->GetMaxCapacity(1, 1, 2), 0.0f);
    }
}

TEST_F(BuildingCatalogue, ABuildingCountsOnlyOnTemplatesItFitsWithinAMillimetre)
{
    struct Case
    {
        float x;
        uint8 orientation;
        std::vector<float> size;
        bool fits;
    };
    // One-cell lots, 16 m wide; the building sits at (x, 8).
    const Case cases[] = {
        {8.0f, 0, {16.0f, 10.0f, 16.0f}, true},
        {7.9995f, 0, {16.0f, 10.0f, 16.0f}, true},
        {7.99f, 0, {16.0f, 10.0f, 16.0f}, false},
        {8.01f, 0, {16.0f, 10.0f, 16.0f}, false},
        // 4 m wide and 16 m deep at x = 2: turned, its depth runs along x.
        {2.0f, 0, {4.0f, 10.0f, 16.0f}, true},
        {2.0f, 1, {4.0f, 10.0f, 16.0f}, false},
        {2.0f, 3, {4.0f, 10.0f, 16.0f}, false},
        {8.0f, 1, {4.0f, 10.0f, 16.0f}, true},
        {2.0f, 2, {4.0f, 10.0f, 16.0f}, true},
    };
    // The footprint is centred on x, so 16 m at x = 8 fills the lot exactly from 0 to 16. At
    // 7.9995 it sticks out by 0.5 mm and still fits; at 7.99 it sticks out by 10 mm and does not.
    // Turned by orientation 1 or 3, the 16 m depth at x = 2 would reach from -6 to 10.
    for (const Case& c : cases)
    {
        ForgetCatalogue();
        Building(kHouse, 1, 4, c.size);
        Lot(1, 1, kHouse, c.x, 8.0f, c.orientation);
        Sim::StaticInit();
        EXPECT_EQ(mSimulator->GetMaxCapacity(1, 1, 1), c.fits ? 4.0f : 0.0f)
            << c.x << " orientation " << int(c.orientation);
    }
}

TEST_F(BuildingCatalogue, TheLargestPerCellCapacityOfAFamilyOnItsTemplatesWins)
{
    // Over the lot's four cells the two family members give 2 and 5. The query below returns the
    // larger, with its added half cut off.
    cKZPropertyHelp::SetPropertyValue(&Building(kHouse, 2, 8), Sim::kPropFamilies,
                                      std::vector<uint32>{0x5000});
    cKZPropertyHelp::SetPropertyValue(&Building(kHouse + 1, 2, 20), Sim::kPropFamilies,
                                      std::vector<uint32>{0x5000});
    // A purpose-less building and an unknown ID add nothing.
    cKZPropertyHelp::SetPropertyValue(&Building(kHouse + 2, 2, 90), Sim::kPropPurpose, uint8(0));
    auto& lot = Lot(2, 2, 0x5000, 16.0f, 16.0f);
    // If it counted, this building would win with 90 / 4, which is 22 per cell.
    lot.mBuilding.mIDs.push_back(kHouse + 2);
    lot.mBuilding.mIDs.push_back(0xDEAD);
    lot.mZones = {1, 2, 3};
    mSimulator->Init();
    for (const int zone : {1, 2, 3})
        EXPECT_EQ(mSimulator->GetMaxCapacity(zone, 1, 2), 5.0f) << zone;
    EXPECT_EQ(mSimulator->GetMaxCapacity(4, 1, 2), 0.0f);
}

TEST_F(BuildingCatalogue, ProfilesNamesAndFamiliesComeFromTheBuildingExemplars)
{
    cKZPropertyHolder& house = Building(kHouse, 4, 7, {12.0f, 9.0f, 14.0f});
    cKZPropertyHelp::SetPropertyValue(&house, Sim::kPropExemplarName, cJXString("R$ house"));
    cKZPropertyHelp::SetPropertyValue(&house, Sim::kPropBuildingName, cJXString("Small house"));
    cKZPropertyHelp::SetPropertyValue(&house, Sim::kPropFamilies,
                                      std::vector<uint32>{0x5000, 0x5001, 0x5000});
    cKZPropertyHelp::SetPropertyValue(&house, Sim::kPropOccupantGroups,
                                      std::vector<uint32>{0x1001, 0x3002, 0x9999});
    cKZPropertyHelp::SetPropertyValue(&house, Sim::kPropSharedCapacity, true);
    cKZPropertyHelp::SetPropertyValue(&house, Sim::kPropValue64, int64(0x123456789));
    // Has no building properties set here, which brings out the fallback names and the empty
    // capacity list below.
    Exemplar(kGroup, kHouse + 1, Sim::kBuildingExemplarType);
    cKZPropertyHelp::SetPropertyValue(&Exemplar(kGroup, kHouse + 2, Sim::kBuildingExemplarType),
                                      Sim::kPropFamilies, std::vector<uint32>{0x5000});
    Exemplar(kGroup, 0xF0, Sim::kFoundationExemplarType);
    Exemplar(kGroup, 0xA0, Sim::kLotRetainingWallExemplarType);
    // Neither a building, a foundation nor a retaining wall, so the lists and lookups below must
    // not know it.
    Exemplar(kGroup, 0xB0, 9);
    cHouseBudget budget;
    // The budget is read during Init and its total is kept in the profile. The pointer is cleared
    // right after, because it refers to a local object.
    WL::spBudgetSim = &budget;
    mSimulator->Init();
    WL::spBudgetSim = nullptr;

    const auto& profile = mSimulator->GetBuildingProfile(kHouse);
    // Wealth 4 is no wealth; the capacity is the one of wealth 0's type.
    EXPECT_EQ(profile.mWealth, 0);
    EXPECT_EQ(profile.mPurpose, 1);
    EXPECT_EQ(profile.mConstructionDays, 30);
    EXPECT_TRUE(profile.mbSharedCapacity);
    EXPECT_EQ(profile.mCategoryFlags, (1u << 1) | (1u << 30));
    EXPECT_EQ(profile.mSize[2], 14.0f);
    EXPECT_EQ(profile.mExemplarValue64, 0x123456789u);
    EXPECT_EQ(profile.mMonthlyBudgetTotal, 350);
    EXPECT_EQ(mSimulator->GetBuildingProfile(kHouse + 1).mMonthlyBudgetTotal, 0);
    ASSERT_EQ(profile.mCapacityGroups.size(), 1u);
    EXPECT_STREQ(mSimulator->GetExemplarName(kHouse).ToChar(), "R$ house");
    EXPECT_STREQ(mSimulator->GetBuildingName(kHouse).ToChar(), "Small house");
    // Without names or capacities: "Building", capacity 0, no capacity list.
    EXPECT_STREQ(mSimulator->GetBuildingName(kHouse + 1).ToChar(), "Building");
    EXPECT_STREQ(mSimulator->GetExemplarName(kHouse + 1).ToChar(), "Building");
    EXPECT_TRUE(mSimulator->GetBuildingProfile(kHouse + 1).mCapacityGroups.empty());

    std::vector<uint32> members;
    EXPECT_EQ(mSimulator->GetBuildingTypesByFamily(members, 0x5000), 2u);
    EXPECT_EQ(members, (std::vector<uint32>{kHouse, kHouse + 2}));
    EXPECT_TRUE(mSimulator->IsBuildingInFamily(kHouse, 0x5001));
    EXPECT_FALSE(mSimulator->IsBuildingInFamily(kHouse + 2, 0x5001));
    EXPECT_TRUE(mSimulator->IsBuildingFamilyTypeValid(0x5001));
    // A building with no families is a valid family by its own ID.
    EXPECT_TRUE(mSimulator->IsBuildingFamilyTypeValid(kHouse + 1));
    EXPECT_FALSE(mSimulator->IsBuildingFamilyTypeValid(0xB0));

    std::vector<uint32> types;
    EXPECT_EQ(mSimulator->GetAllFoundationTypes(types), 1u);
    EXPECT_EQ(types, std::vector<uint32>{0xF0});
    // The vector still holds the foundation, so the next check shows that the call replaces the
    // old content.
    EXPECT_EQ(mSimulator->GetAllLotRetainingWallTypes(types), 1u);
    EXPECT_EQ(types, std::vector<uint32>{0xA0});
    cHBPersistResourceKey key;
    EXPECT_TRUE(mSimulator->GetBuildingKeyFromType(kHouse + 2, key));
    EXPECT_EQ(key, (cHBPersistResourceKey{cIKZResExemplar::kType, kGroup, kHouse + 2}));
    EXPECT_FALSE(mSimulator->GetBuildingKeyFromType(0xB0, key));

    // The load is announced once, with the number of building types.
    const auto posted = mServer.Posted(Sim::kMsgBuildingTypesUpdated);
    ASSERT_EQ(posted.size(), 1u);
    // Counts the three buildings only, not the foundation, the wall or the exemplar of type 9.
    EXPECT_EQ(posted[0]->GetData2(), 3u);
}

TEST_F(BuildingCatalogue, TypeQueriesCountListAndFilter)
{
    for (uint32 type = 1; type <= 5; ++type)
        Exemplar(kGroup, type, Sim::kBuildingExemplarType);
    mSimulator->Init();

    uint32 out[5] = {};
    uint32 count = 3;
    // The return value is the number of types known. The count goes in as the room and comes out
    // as the number written, here 3 of 5.
    EXPECT_EQ(mSimulator->GetAllBuildingTypes(out, count), 5u);
    EXPECT_EQ(count, 3u);
    // With more room than types, the count is lowered to 5. The array has just five slots, so this
    // relies on no more than five types being registered.
    count = 9;
    EXPECT_EQ(mSimulator->GetAllBuildingTypes(out, count), 5u);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(std::set<uint32>(out, out + 5), (std::set<uint32>{1, 2, 3, 4, 5}));
    count = 9;
    EXPECT_EQ(mSimulator->GetAllBuildingTypes(nullptr, count), 5u);

    std::set<uint32> types = {1, 40};
    // The filter query adds to the set: 40 stays, and 1 is counted among the three matches though
    // it was there already.
    cOddTypes odd;
    EXPECT_EQ(mSimulator->GetBuildingTypesByFilter(types, &odd), 3u);
    EXPECT_EQ(types, (std::set<uint32>{1, 3, 5, 40}));
    // A null filter takes every type.
    EXPECT_EQ(mSimulator->GetBuildingTypesByFilter(types, nullptr), 5u);

    // A building type asked for as a family is itself, counted as 0.
    std::vector<uint32> members = {9, 9};
    EXPECT_EQ(mSimulator->GetBuildingTypesByFamily(members, 4), 0u);
    EXPECT_EQ(members, std::vector<uint32>{4});
    // An unknown ID leaves the list from the call before untouched.
    EXPECT_EQ(mSimulator->GetBuildingTypesByFamily(members, 77), 0u);
    EXPECT_EQ(members, std::vector<uint32>{4});
    std::set<uint32> set;
    EXPECT_EQ(mSimulator->GetBuildingTypesByFamily(set, 2), 0u);
    EXPECT_EQ(set, std::set<uint32>{2});
}

TEST_F(BuildingCatalogue, TheCatalogueIsReadOncePerRunAndSurvivesTheSimulator)
{
    Exemplar(kGroup, 1, Sim::kBuildingExemplarType);
    mSimulator->Init();
    Drop(mSimulator);
    // Added after the first reading, so the second simulator must not know this type: its Init
    // finds the catalogue already read.
    Exemplar(kGroup, 2, Sim::kBuildingExemplarType);
    mSimulator = New();
    mSimulator->Init();
    EXPECT_TRUE(mSimulator->IsBuildingTypeValid(1));
    EXPECT_FALSE(mSimulator->IsBuildingTypeValid(2));
    EXPECT_EQ(mServer.Posted(Sim::kMsgBuildingTypesUpdated).size(), 1u);
    // The application's shutdown empties it; the next simulator reads again.
    Sim::StaticShutdown();
    // The simulator is still alive, yet its answer changes, because it looks in the static
    // catalogue.
    EXPECT_FALSE(mSimulator->IsBuildingTypeValid(1));
    Drop(mSimulator);
    mSimulator = New();
    mSimulator->Init();
    EXPECT_TRUE(mSimulator->IsBuildingTypeValid(2));
}
