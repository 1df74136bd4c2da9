// The treasury on the generated data folder's tuning: a young town of the
// folder's grown buildings earns a few Crendals a resident a month at the
// default rates, whatever the difficulty, and a town whose civic buildings
// earn nothing runs below the least funds within a couple of years.
#include "Platform/StarterData/Advisors/GameDataRewards.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/FolderTownFixture.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"
#include "VQMSim/tests/Budget/TaxWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace
{
using GameDataFolder::GrownBuilding;

const GrownBuilding& Grown(uint32 type)
{
    const std::span<const GrownBuilding> buildings = GameDataFolder::GrownBuildings();
    return *std::find_if(buildings.begin(), buildings.end(),
                         [type](const GrownBuilding& building) { return building.type == type; });
}

// How many of each building a young town of the growth scenario holds: a
// row of homes, shops across the road, a farm and some works.
struct tTownPart
{
    uint32 type;
    int count;
};
constexpr tTownPart kYoungTown[] = {
    {GameDataFolder::kHouseBuildingType, 24},
    {GameDataFolder::kShopBuildingType, 8},
    {GameDataFolder::kFactoryBuildingType, 1},
    {GameDataFolder::kWorksBuildingType, 4},
};

// The monthly upkeep of one of each of the folder's civic buildings and of
// a plant and a pump to serve them.

constexpr int64 kOneOfEachUpkeep =
    GameDataFolder::kCivicFireStationUpkeep + GameDataFolder::kPoliceStationUpkeep +
    GameDataFolder::kClinicStaffCost + GameDataFolder::kHospitalStaffCost +
    GameDataFolder::kHospitalAmbulanceCost + GameDataFolder::kElementarySchoolUpkeep +
    GameDataFolder::kHighSchoolUpkeep + GameDataFolder::kSmallParkUpkeep + GameDataFolder::kPlazaUpkeep +
    GameDataFolder::kClockTowerUpkeep + GameDataFolder::kTownHallUpkeep + GameDataFolder::kCoalPlantUpkeep +
    GameDataFolder::kWaterPumpUpkeep;

class GameDataTreasury : public BudgetTest
{
protected:
    // The folder's treasury tuning, copied out of its package before the
    // budget's framework runs.
    static void SetUpTestSuite()
    {
        std::string failure;
        const nFolderTown::tExemplars simulators =
            nFolderTown::FolderExemplars({GameDataFolder::kSimulatorPackage}, failure);
        if (const auto tuning = simulators.find(nFolderTown::kBudgetTuningKey); tuning != simulators.end())
            sTuning = tuning->second;
    }
    static void TearDownTestSuite() { sTuning = nullptr; }

    void SetUp() override
    {
        ASSERT_TRUE(sTuning) << "the folder's treasury tuning does not load";
        BudgetTest::SetUp();
        mTuning.mProperties.RemoveAllProperties(false);
        nFolderTown::CopyProperties(sTuning->AsIKZPropertyHolder(), &mTuning.mProperties);
        mWorld.emplace();
        mWorld->mLandValue.mValue = GameDataFolder::kLandBaseValue;
    }
    void TearDown() override
    {
        WL::spBudgetSim = nullptr;
        mServer.mPosted.clear();
        Drop(mBudget);
        mWorld.reset();
        BudgetTest::TearDown();
    }

    // The young town's lots, each full; returns its residents.
    int64 BuildYoungTown()
    {
        int64 residents = 0;
        int x = 0;
        for (const tTownPart& part : kYoungTown)
        {
            const GrownBuilding& building = Grown(part.type);
            for (int count = 0; count < part.count; ++count, x += 2)
            {
                cTaxedLot& lot = mWorld->Lots().Add(x, 0, building.purpose, building.wealth,
                                                    GameDataFolder::BuildingValueOf(building));
                lot.mWealth = building.wealth;
                lot.mPopulations = {{{GameDataFolder::DeveloperTypeOf(building), uint16(building.capacity)}}};
                residents += building.purpose == GameDataFolder::kHousePurpose ? building.capacity : 0;
            }
        }
        return residents;
    }

    static inline cJXAutoRefCount<cKZResExemplar> sTuning;
    std::optional<cTaxWorld> mWorld;
};
} // namespace

// What the treasury and the garbage pass read of each written building.
TEST(GameDataGrownBuildingValues, EveryGrownBuildingIsWorthATaxAndGivesOffGarbage)
{
    cWrittenDataPackage data("-building-values", GameDataFolder::kBuildingPackage);
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    for (const GrownBuilding& building : GameDataFolder::GrownBuildings())
    {
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(
            data.Manager(), {cIKZResExemplar::kType, GameDataFolder::kBuildingExemplarGroup, building.type});
        ASSERT_TRUE(exemplar) << building.name;
        const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        int64 value = 0;
        EXPECT_TRUE(
            cKZPropertyHelp::GetPropertyValue(holder, cVQMBudgetSimulator::kPropBuildingValue, value));
        EXPECT_EQ(value, GameDataFolder::BuildingValueOf(building)) << building.name;
        EXPECT_GE(value, int64(building.capacity) * GameDataFolder::PurposeOf(building).valuePerOccupant)
            << building.name;
        std::vector<uint32> pollution;
        ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, cVQMPollutionSimulator::kPropPollutionAtCentre,
                                                      pollution))
            << building.name;
        ASSERT_EQ(pollution.size(), 4u) << building.name;
        EXPECT_GE(pollution[cVQMPollutionSimulator::kGarbageSource], building.capacity) << building.name;
    }
}

TEST_F(GameDataTreasury, AYoungTownEarnsAFewCrendalsAResidentAMonthAtEveryDifficulty)
{
    for (uint32 difficulty = 0; difficulty < 3; ++difficulty)
    {
        mCity.mDifficulty = difficulty;
        Drop(mBudget);
        mBudget = NewBudget();
        WL::spBudgetSim = mBudget;
        mWorld->NewLots();
        const int64 residents = BuildYoungTown();
        Start();
        EXPECT_EQ(mBudget->GetTotalFunds(), GameDataFolder::kStartingFunds[difficulty]);
        const double perResident = double(mBudget->ComputeTax()) / double(residents);
        EXPECT_GE(perResident, 0.05) << "difficulty " << difficulty;
        EXPECT_LE(perResident, 2.0) << "difficulty " << difficulty;
        // Homes are the larger part of it.
        EXPECT_GT(mBudget->GetTaxIncome(0), mBudget->GetTaxIncome(3)) << "difficulty " << difficulty;
    }
    // The town earns less than one of each civic building costs: services
    // are paid for by a town of some thousands.
    EXPECT_LT(mBudget->GetTaxIncome(0) + mBudget->GetTaxIncome(3), kOneOfEachUpkeep);
}

TEST_F(GameDataTreasury, ATownOfCivicBuildingsWithoutEarningsRunsBelowTheLeastFundsWithinTwoYears)
{
    Start();
    Line(kFire, 1, kOneOfEachUpkeep);
    int month = 0;
    while (month < 24 && Posted(cVQMBudgetSimulator::kMsgFundsBelowMinimum) == 0)
        BookMonthBeginning(1 + (3 + month++) % 12);
    EXPECT_GT(month, 12) << "the starting funds last a year of its upkeep";
    EXPECT_EQ(Posted(cVQMBudgetSimulator::kMsgFundsBelowMinimum), 1u) << "below the least funds in " << month;
    EXPECT_LE(mBudget->GetTotalFunds(), GameDataFolder::kMinAllowableFunds);
}
