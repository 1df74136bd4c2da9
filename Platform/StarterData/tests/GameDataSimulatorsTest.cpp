// The generated data folder's simulator exemplars, read by the ordinance's,
// the pollution and the traffic simulator's own readers.
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataZoneMarkings.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// The package open with the game's exemplar factory as the process's
// resource manager, as the game reads it.
class GameDataSimulators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
            cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
        WL::spRM = mData.Manager();
    }
    void TearDown() override { WL::spRM = nullptr; }

    cWrittenDataPackage mData{"-simulators", GameDataFolder::kSimulatorPackage};
};

// Every class of the game's class table that has a creator, as the game
// registers them.
class cGameClassesDirector : public cJXCOMDllDirector
{
public:
    cGameClassesDirector()
    {
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.creator)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D0124; }
};

class cStationedPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    uint32 GetPoliceStationCount() override { return mnStations; }
    uint32 mnStations = 0;
};

uint32 ClassOf(cIVQMOrdinance* ordinance)
{
    cJXAutoRefCount<cIHBSerializable> serializable;
    return ordinance->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam())
               ? serializable->GetHBCLSID()
               : 0;
}
} // namespace

TEST_F(GameDataSimulators, TheOrdinanceIsAStandardOrdinanceOfThePlainClassWithItsNameAndCosts)
{
    const cHBPersistResourceKey key{cIKZResExemplar::kType, GameDataFolder::kOrdinanceExemplarGroup,
                                    GameDataFolder::kOrdinanceClass};
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    ASSERT_TRUE(WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
    uint32 exemplarType = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), 0x10, exemplarType));
    EXPECT_EQ(exemplarType, cVQMOrdinanceSimulator::kOrdinanceExemplarType);
    EXPECT_EQ(key.instance, cVQMOrdinanceSimple::kCLSID) << "made as the plain ordinance class";

    cJXAutoRefCount<cVQMOrdinanceSimple> ordinance(new cVQMOrdinanceSimple);
    ASSERT_TRUE(ordinance->FromData(key));
    EXPECT_EQ(ordinance->GetID(), GameDataFolder::kOrdinanceID);
    EXPECT_STREQ(ordinance->GetName().ToChar(), GameDataFolder::kOrdinanceName);
    EXPECT_EQ(ordinance->GetMonthlyConstantIncome(), GameDataFolder::kOrdinanceMonthlyConstantIncome);
    EXPECT_FLOAT_EQ(ordinance->GetMonthlyIncomeFactor(), GameDataFolder::kOrdinanceMonthlyIncomeFactor);
    EXPECT_FLOAT_EQ(ordinance->GetChanceAvailability().GetFraction(), 1.0f);
}

TEST_F(GameDataSimulators, EachOrdinanceKindIsMadeByTheClassOfItsInstance)
{
    for (const GameDataFolder::OrdinanceKind& kind : GameDataFolder::kOrdinanceKinds)
    {
        SCOPED_TRACE(kind.name);
        const cHBPersistResourceKey key{cIKZResExemplar::kType, GameDataFolder::kOrdinanceExemplarGroup,
                                        kind.classID};
        const auto table = VQMMainClassTable();
        const auto row =
            std::find_if(table.begin(), table.end(),
                         [&](const VQMClassTableEntry& entry) { return entry.classID == key.instance; });
        ASSERT_NE(row, table.end());
        ASSERT_NE(row->creator, nullptr);
        cJXAutoRefCount<cVQMOrdinanceSimple> ordinance;
        cJXAutoRefCount<cIHBUnknown> made(row->creator());
        ASSERT_TRUE(made->QueryInterface(cVQMOrdinanceSimple::kCLSID, ordinance.AsPPVoidParam()));
        ASSERT_TRUE(ordinance->FromData(key));
        EXPECT_EQ(ordinance->GetHBCLSID(), kind.classID);
        EXPECT_EQ(ordinance->GetID(), kind.classID);
        EXPECT_STREQ(ordinance->GetName().ToChar(), kind.name);
        EXPECT_EQ(ordinance->GetMonthlyConstantIncome(), kind.monthlyConstantIncome);
        EXPECT_FLOAT_EQ(ordinance->GetMonthlyIncomeFactor(), kind.monthlyIncomeFactor);
        EXPECT_EQ(ordinance->IsIncomeOrdinance(), kind.monthlyConstantIncome > 0)
            << "the budget lists an earning ordinance with the income";
    }
}

namespace
{
// A new city on the folder, its classes made by the game's class table and
// its police as many stations strong as the test sets.
class GameDataOrdinances : public GameDataSimulators
{
protected:
    void SetUp() override
    {
        GameDataSimulators::SetUp();
        ASSERT_TRUE(mRegistry->RealInit());
        mCity.mpSimulator = &mClock;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spPoliceSim = &mPolice;
    }
    void TearDown() override
    {
        mServer.mPosted.clear();
        WL::spPoliceSim = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        mRegistry->RealShutdown();
        GameDataSimulators::TearDown();
    }

    cGameClassesDirector mClasses;
    cJoinedDirector mClassesJoined{&mClasses};
    cIHBCOM* mRegistry = cHBFramework::FrameWork()->GetCOMObject();
    cFakeSimulator mClock;
    cFakeCity mCity;
    cFakeMessageServer2 mServer;
    cStationedPolice mPolice;
};
} // namespace

// The city's ordinance simulator, made by its class, makes the folder's
// ordinances by the classes of their instances; they start unavailable and
// the first month offers those whose conditions hold: the watch only where
// a police station stands.
TEST_F(GameDataOrdinances, ANewCityMakesEachOrdinanceKindByItsClassAndOffersItByItsConditions)
{
    constexpr uint32 kNeighborhoodWatch = 0x62BF1DB9;
    for (uint32 stations : {0u, 1u})
    {
        SCOPED_TRACE(stations);
        mPolice.mnStations = stations;
        cJXAutoRefCount<cIVQMOrdinanceSimulator> made;
        ASSERT_TRUE(mRegistry->GetClassObject(cVQMOrdinanceSimulator::kCLSID, cIVQMOrdinanceSimulator::kIID,
                                              made.AsPPVoidParam()));
        auto* ordinances = dynamic_cast<cVQMOrdinanceSimulator*>(static_cast<cIVQMOrdinanceSimulator*>(made));
        ASSERT_NE(ordinances, nullptr);
        ASSERT_TRUE(ordinances->Init());
        for (const GameDataFolder::OrdinanceKind& kind : GameDataFolder::kOrdinanceKinds)
        {
            cIVQMOrdinance* ordinance = ordinances->GetOrdinanceByID(kind.classID);
            ASSERT_NE(ordinance, nullptr) << kind.name;
            EXPECT_EQ(ClassOf(ordinance), kind.classID) << kind.name;
            EXPECT_FALSE(ordinance->IsAvailable()) << kind.name;
        }
        ordinances->DoMonthlySimulation();
        for (const GameDataFolder::OrdinanceKind& kind : GameDataFolder::kOrdinanceKinds)
            EXPECT_EQ(ordinances->IsOrdinanceAvailable(kind.classID),
                      kind.classID != kNeighborhoodWatch || stations > 0)
                << kind.name;
        EXPECT_TRUE(ordinances->IsOrdinanceAvailable(GameDataFolder::kOrdinanceID));
        ordinances->Shutdown();
    }
}

TEST_F(GameDataSimulators, ThePollutionTuningIsFoundUnderTheSimulatorsKey)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    ASSERT_TRUE(
        WL::spRM->GetResource({cVQMPollutionSimulator::kTuningType, cVQMPollutionSimulator::kTuningGroup,
                               cVQMPollutionSimulator::kTuningInstance},
                              cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
    float trafficAir = 0.0f;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), 0x69501944, trafficAir));
    cJXAutoRefCount<cVQMPollutionSimulator> simulator(new cVQMPollutionSimulator);
    simulator->ReadSimulatorTunableValues();
    EXPECT_FLOAT_EQ(simulator->GetTuning().mTrafficAirFactor, GameDataFolder::kTrafficAirFactor);
    EXPECT_EQ(simulator->GetTuning().kMaxWaterPollutionDelta, GameDataFolder::kMaxPollutionDelta);
    EXPECT_EQ(simulator->GetTuning().kAirPollutedThreshold, GameDataFolder::kPollutedThreshold);
}

TEST_F(GameDataSimulators, TheLandValueSimulatorReadsTheBaseValueOfBareLand)
{
    cJXAutoRefCount<cVQMLandValueSimulator> simulator(new cVQMLandValueSimulator);
    simulator->ReadSimulatorTunableValues();
    EXPECT_EQ(simulator->GetTuning().mnLandBaseValue, GameDataFolder::kLandBaseValue);
}

// A city of the game's 16 m cells, for the speeds in cells per minute.
class cSixteenMetreCity : public cFakeCity
{
public:
    float CellWidthX() const override { return 16.0f; }
};

TEST_F(GameDataSimulators, TheTrafficTuningLetsCarsDriveRoadsAndKeepsWalkersOffHighways)
{
    cSixteenMetreCity city;
    WL::OnCityCreate(&city);
    cVQMTrafficSimulator::ResetStatics();
    cJXAutoRefCount<cVQMTrafficSimulator> simulator(new cVQMTrafficSimulator(1));
    simulator->ReadSimulatorTunableValues();
    using Traffic = cVQMTrafficSimulator;
    const float carCellsPerMinute = GameDataFolder::kCarSpeedOnRoads * 1000.0f / 60.0f / 16.0f;
    EXPECT_FLOAT_EQ(Traffic::GetInverseMaximumSpeed(Traffic::kTravelTypeCar, cIVQMNetworkManager::kRoad),
                    1.0f / carCellsPerMinute);
    EXPECT_LT(Traffic::GetInverseMaximumSpeed(Traffic::kTravelTypePedestrian, cIVQMNetworkManager::kStreet),
              1.0f);
    EXPECT_EQ(Traffic::GetInverseMaximumSpeed(Traffic::kTravelTypePedestrian, cIVQMNetworkManager::kHighway),
              FLT_MAX);
    EXPECT_GT(simulator->GetTuning().mfCapacity[cIVQMNetworkManager::kRoad], 0.0f);
    std::vector<VQMPercentage> strategies;
    simulator->GetTravelStrategyPercentages(3, strategies);
    ASSERT_EQ(strategies.size(), 3u);
    EXPECT_FLOAT_EQ(strategies[0].GetFraction() + strategies[1].GetFraction() + strategies[2].GetFraction(),
                    1.0f);
    cVQMTrafficSimulator::ResetStatics();
    WL::OnCityDestroy(&city);
}

TEST_F(GameDataSimulators, ANewCityStartsWithFundsAndTaxesAtEveryDifficulty)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    ASSERT_TRUE(WL::spRM->GetResource(
        {cIKZResExemplar::kType, cVQMBudgetSimulator::kTuningGroup, cVQMBudgetSimulator::kTuningInstance},
        cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
    std::vector<int64> funds;
    std::vector<float> rates;
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                  cVQMBudgetSimulator::kPropStartingFunds, funds));
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                  cVQMBudgetSimulator::kPropDefaultTaxRates, rates));
    ASSERT_EQ(funds.size(), 3u);
    ASSERT_EQ(rates.size(), 3u);
    for (size_t difficulty = 0; difficulty < 3; ++difficulty)
    {
        EXPECT_GT(funds[difficulty], 0) << difficulty;
        EXPECT_GT(rates[difficulty], 0.0f) << difficulty;
        EXPECT_LE(rates[difficulty], 20.0f) << difficulty;
    }
}

TEST_F(GameDataSimulators, ResidentsLiveAndWorkByTheResidentialTuning)
{
    cJXAutoRefCount<cVQMResidentialSimulator> residents(new cVQMResidentialSimulator);
    // A city without residents has the life expectancy of no health.
    EXPECT_EQ(residents->GetGlobalLE(), uint8(GameDataFolder::kLifeExpectancyAtNoHealth));
    EXPECT_GT(residents->GetGlobalWorkforcePercent(), 0.0f);
    EXPECT_LT(residents->GetGlobalWorkforcePercent(), 1.0f);
}

// A player's drag over the new city: a row of a few cells zones, a square
// past the largest side does not.
TEST_F(GameDataSimulators, TheZoneTuningLetsAPlayersDragOfAFewCellsZone)
{
    cSizedCity city(64, 64);
    cJXAutoRefCount<cVQMZoneManager> zones(new cVQMZoneManager);
    ASSERT_TRUE(zones->Init());
    const struct
    {
        VQMRect<int> cells;
        bool zoned;
    } kDrags[] = {{{3, 3, 3, 3}, true}, {{3, 3, 8, 3}, true}, {{0, 0, 63, 63}, true}, {{0, 0, 64, 3}, false}};
    for (const auto& [cells, zoned] : kDrags)
    {
        VQMCellRegion<int> region(cells);
        region.SetRectInclusion(cells, true);
        int64 cost = 0;
        int reason = -1;
        // Free: this city has no treasury to pay from.
        EXPECT_EQ(zones->PlaceZone(region, cIVQMZoneManager::kLowDensityResidential, false, true, true, false,
                                   true, &cost, &reason, nullptr),
                  zoned)
            << cells.x2 << " by " << cells.z2 << ": reason " << reason;
    }
    // Zoning draws on the treasury; dezoning is free.
    EXPECT_GT(zones->GetZoningCost(cIVQMZoneManager::kLowDensityResidential), 0);
    EXPECT_EQ(zones->GetZoningCost(cIVQMZoneManager::kUnzoned), 0);
    zones->Shutdown();
}

// Zoned land shows: the zone manager reads a colour for each growth zone,
// none like another, laid over the ground so that both show, and a texture
// for every zone type that the folder holds (without it the cells the zone
// tool dezones, or zones as landfill, show no mark); the outlines the empty
// lots are drawn with are there at every view zoom.
TEST_F(GameDataSimulators, ZonedLandShowsEachGrowthZoneInAColourOfItsOwn)
{
    cSizedCity city(64, 64);
    cJXAutoRefCount<cVQMZoneManager> zones(new cVQMZoneManager);
    ASSERT_TRUE(zones->Init());
    std::set<uint32> colours;
    for (int zone = cIVQMZoneManager::kLowDensityResidential; zone <= cIVQMZoneManager::kHeavyIndustrial;
         ++zone)
        colours.insert(zones->GetZoneDragColor(zone) >> 8);
    EXPECT_EQ(colours.size(), 9u);
    EXPECT_EQ(colours.count(0), 0u) << "a black zone";
    EXPECT_GT(zones->GetZoneDisplayAlpha(), 0);
    EXPECT_LT(zones->GetZoneDisplayAlpha(), 255);
    for (int zone = 0; zone < int(cIVQMZoneManager::kZoneTypeCount); ++zone)
    {
        cHBPersistResourceKey texture;
        ASSERT_TRUE(zones->GetTextureForZone(zone, texture));
        EXPECT_TRUE(WL::spRM->TestForKey(texture)) << "zone " << zone << std::hex << ": " << texture.instance;
    }
    zones->Shutdown();

    for (uint32 texture : GameDataFolder::kZoneMarkingTextures)
        for (uint32 zoom = 0; zoom < GameDataFolder::kZoneMarkingZoomCount; ++zoom)
        {
            cHBPersistResourceKey key{GameDataFolder::kTextureType, GameDataFolder::kZoneMarkingTextureGroup,
                                      texture + zoom};
            EXPECT_TRUE(WL::spRM->TestForKey(key)) << std::hex << key.instance;
        }
}
