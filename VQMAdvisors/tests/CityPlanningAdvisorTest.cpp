/*
 * Feeds the city planning advisor the messages of a running city and checks what it counts,
 * publishes and saves. The fixture puts a building simulator behind a global pointer before an
 * advisor is started and clears it afterwards. Inserted and removed buildings change the advisor's
 * counts at once, but the script table follows only when the queued self-update is delivered. The
 * save tests patch bytes at offsets from the end of a real record, so they depend on its layout
 * and on its holding exactly one landmark.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/Departments/cVQMAdvisorCityPlanning.h"
#include "VQMAdvisors/tests/DepartmentWorld.h"
#include "VQMAdvisors/tests/RecordBytes.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <map>

namespace
{
constexpr uint32 kParkGroup = 0x1006;
constexpr uint32 kLandmarkGroup = 0x150A;

// Knows every building type, with the type as its exemplar's instance.
class cTypeKeyedBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        key = cHBPersistResourceKey{0x6534284A, 0, type};
        return true;
    }
};

// A regional city whose populations and extrapolations a test gives.
class cGrowingRegionalCity : public cTestRegionalCity
{
public:
    // Indexing the map adds a zero for a key it lacks, so groups a test leaves out read as 0.
    int32 GetExtrapolatedPopulation(uint32 key) override { return mExtrapolated[key]; }
    int32 GetPopulation(uint32 key) override { return mPopulation[key]; }

    std::map<uint32, int32> mExtrapolated;
    std::map<uint32, int32> mPopulation;
};

} // namespace

class CityPlanningAdvisorTest : public DepartmentWorld
{
protected:
    void SetUp() override
    {
        DepartmentWorld::SetUp();
        WL::spBuildingDevelopmentSim = &mBuildings;
    }
    // The pointer is cleared after the base has torn down, so whatever goes down there still finds
    // the simulator, and before mBuildings dies with the fixture.
    void TearDown() override
    {
        DepartmentWorld::TearDown();
        WL::spBuildingDevelopmentSim = nullptr;
    }
    // The cast comes before the pointer turns into void*: a building has several base classes, and
    // a receiver can only cast back from the exact type that was put in.
    void Place(cVQMAdvisorCityPlanning* advisor, cAdvisedBuilding& building, bool inserted = true)
    {
        DeliverTo(advisor,
                  inserted ? cVQMAdvisorBase::kMsgOccupantInserted : cVQMAdvisorBase::kMsgOccupantRemoved,
                  static_cast<cIVQMOccupant*>(&building));
    }

    cTypeKeyedBuildings mBuildings;
};

TEST_F(CityPlanningAdvisorTest, BuildingsPlacedInOneTickArePublishedOnceAfterTheSelfUpdate)
{
    cVQMAdvisorCityPlanning* advisor = Start<cVQMAdvisorCityPlanning>();
    ASSERT_NE(advisor, nullptr);
    // house is a building without groups and prop is no building, so three placements give two
    // buildings, one of them a park that also counts as recreation.
    cAdvisedBuilding park, house, prop(cFakeOccupant::kTypeOccupant);
    park.AddOccupantGroup(kParkGroup);
    Place(advisor, park);
    Place(advisor, house);
    Place(advisor, prop);
    EXPECT_EQ(Game("g_num_buildings"), "0") << "nothing before the self-update";
    EXPECT_EQ(DeliverSelfUpdates(advisor), 1u);
    EXPECT_EQ(Game("g_num_buildings"), "2");
    EXPECT_EQ(Game("g_num_parks"), "1");
    EXPECT_EQ(Game("g_num_recreation"), "1");
    Place(advisor, park, false);
    EXPECT_EQ(DeliverSelfUpdates(advisor), 1u);
    EXPECT_EQ(Game("g_num_buildings"), "1");
    EXPECT_EQ(Game("g_num_parks"), "0");
}

TEST_F(CityPlanningAdvisorTest, ALandmarkKeepsItsEntryAfterItsLastBuildingGoes)
{
    cVQMAdvisorCityPlanning* advisor = Start<cVQMAdvisorCityPlanning>();
    cAdvisedBuilding tower(cFakeOccupant::kTypeBuilding, 0x51), unknown(cFakeOccupant::kTypeBuilding, 0x52);
    tower.AddOccupantGroup(kLandmarkGroup);
    unknown.AddOccupantGroup(kLandmarkGroup);
    Place(advisor, tower);
    EXPECT_EQ(advisor->GetLandmarkCount(0x51), 1);
    Place(advisor, tower, false);
    EXPECT_EQ(advisor->GetLandmarkCount(0x51), 0);
    // An entry with count 0 and a missing entry both give a count of 0; only HasLandmark tells
    // them apart.
    EXPECT_TRUE(advisor->HasLandmark(0x51));
    Place(advisor, unknown, false);
    EXPECT_FALSE(advisor->HasLandmark(0x52));
    EXPECT_EQ(advisor->GetLandmarkCount(0x52), 0);
}

TEST_F(CityPlanningAdvisorTest, TheCountsComeBackFromTheSaveAndOlderSavesKeepTheLandmarks)
{
    cVQMAdvisorCityPlanning* advisor = Start<cVQMAdvisorCityPlanning>();
    cAdvisedBuilding park(cFakeOccupant::kTypeBuilding, 0x51);
    park.AddOccupantGroup(kParkGroup);
    park.AddOccupantGroup(kLandmarkGroup);
    Place(advisor, park);
    const std::vector<uint8> saved = Bytes(*advisor);

    cVQMAdvisorCityPlanning copy;
    ASSERT_TRUE(Load(copy, saved));
    EXPECT_EQ(copy.GetBuildingCount(), 1);
    EXPECT_EQ(copy.GetParkCount(), 1);
    EXPECT_EQ(copy.GetRecreationCount(), 1);
    EXPECT_EQ(copy.GetLandmarkCount(0x51), 1);

    // Version 2 ends after the three counts; the landmark map stays.
    std::vector<uint8> older(saved.begin(), saved.end() - 4 * 3);
    // The 12 bytes cut off were a 4-byte entry count and one 8-byte entry. With a 2 in the low
    // byte of the version, the rest passes for an older record.
    older[0] = 2;
    cVQMAdvisorCityPlanning fromOlder;
    // Two placements make both counts 2 before the load; afterwards 1 building and 2 landmarks
    // show which number was replaced and which was kept.
    Place(&fromOlder, park);
    Place(&fromOlder, park);
    ASSERT_TRUE(Load(fromOlder, older));
    EXPECT_EQ(fromOlder.GetBuildingCount(), 1);
    EXPECT_EQ(fromOlder.GetLandmarkCount(0x51), 2);
}

TEST_F(CityPlanningAdvisorTest, ABadRecordIsRefusedAndChangesNothing)
{
    cVQMAdvisorCityPlanning* advisor = Start<cVQMAdvisorCityPlanning>();
    cAdvisedBuilding tower(cFakeOccupant::kTypeBuilding, 0x51);
    tower.AddOccupantGroup(kLandmarkGroup);
    Place(advisor, tower);
    // If the saved ID or name were empty, the checks on the refused copies below would pass
    // without proving anything.
    ASSERT_EQ(advisor->GetID(), kAdvisorID);
    ASSERT_NE(advisor->GetPersonalName().Strlen(), 0u);
    const std::vector<uint8> saved = Bytes(*advisor);
    std::vector<uint8> newer = saved;
    newer[0] = 4;
    std::vector<uint8> tooMany = saved;
    // Sixteen entries of 8 bytes would need 128 bytes, but only 8 follow the count.
    tooMany[tooMany.size() - 12] = 0x10; // sixteen entries claimed, one there
    std::vector<uint8> cut(saved.begin(), saved.end() - 2);
    // The tail after the advisor's own part ends inside the three counts.
    std::vector<uint8> cutCounts(saved.begin(), saved.end() - 8 - 4 - 6);
    // cutCounts loses the 8-byte entry, the 4-byte entry count and 6 of the 12 bytes of the three
    // counts. A fresh copy for each record keeps one load from hiding what another left behind.
    for (const std::vector<uint8>* bytes : {&newer, &tooMany, &cut, &cutCounts})
    {
        SCOPED_TRACE(bytes->size());
        cVQMAdvisorCityPlanning copy;
        EXPECT_FALSE(Load(copy, *bytes));
        EXPECT_EQ(copy.GetBuildingCount(), 0);
        EXPECT_FALSE(copy.HasLandmark(0x51));
        // Nor is the advisor's part of it taken.
        EXPECT_EQ(copy.GetID(), 0);
        EXPECT_EQ(copy.GetPersonalName().Strlen(), 0u);
    }
}

TEST_F(CityPlanningAdvisorTest, NoNeighboursPublishZerosAndExtrapolationsSumAsIntegers)
{
    cFakeNeighborsSimulator neighbours;
    WL::spNeighborsSim = &neighbours;
    cJXAutoRefCount<cGrowingRegionalCity> region(new cGrowingRegionalCity);
    // Extrapolated minus present population gives 2000000000, -3 and 5, which sum to 2000000002. A
    // 32-bit float cannot hold that sum exactly, so a detour through float would show.
    region->mExtrapolated = {{0x1010, 2000000001}, {0x1020, 7}, {0x1030, 5}};
    region->mPopulation = {{0x1010, 1}, {0x1020, 10}, {0x1030, 0}};
    mApp.mpRegionalCity = region;
    DeliverTo(Start<cVQMAdvisorCityPlanning>(), cVQMAdvisorBase::kMsgPostCityInit);
    for (const char* name :
         {"g_num_rail_neighbors", "g_num_road_neighbors", "g_num_avenue_neighbors", "g_num_cities_connected",
          "g_num_cities_adjacent", "g_num_cities_connected_indirectly"})
        EXPECT_EQ(Game(name), "0") << name;
    EXPECT_EQ(Game("g_r1_demand_extrap"), "2000000000");
    EXPECT_EQ(Game("g_r2_demand_extrap"), "-3");
    EXPECT_EQ(Game("g_r_demand_extrap"), "2000000002");
    // neighbours is a local and TearDown runs after it is gone, so the global has to let go of it
    // here.
    mApp.mpRegionalCity = nullptr;
    WL::spNeighborsSim = nullptr;
}

TEST_F(CityPlanningAdvisorTest, WithoutARegionalCityTheExtrapolationsAreZero)
{
    DeliverTo(Start<cVQMAdvisorCityPlanning>(), cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("g_r_demand_extrap"), "0");
    EXPECT_EQ(Game("g_i_demand_extrap"), "0");
    EXPECT_EQ(Game("g_num_buildings"), "0");
}
