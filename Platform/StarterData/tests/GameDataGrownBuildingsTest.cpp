// The generated data folder's grown buildings, their developers and their
// lots, read the way a new city reads them: growth developers made from
// the developer exemplars in a city of fakes, the building catalogue and
// the lot configuration manager from the resource manager.
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Growth/GrowthDeveloperWorld.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMLotSizesFilter.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Catalogue = cVQMBuildingDevelopmentSimulator;

// A player tells a building's density at a glance: of one purpose and
// wealth, a denser building stands taller and in a darker colour, and no
// two grown buildings share a colour.
TEST(GameDataGrownBuildings, ADenserBuildingIsTallerAndDarkerAndEachHasAColourOfItsOwn)
{
    const auto lightness = [](uint32 bgra)
    { return 299 * (bgra >> 16 & 0xFF) + 587 * (bgra >> 8 & 0xFF) + 114 * (bgra & 0xFF); };
    std::map<std::pair<uint8, uint8>,
             std::map<GameDataFolder::eDensity, const GameDataFolder::GrownBuilding*>>
        byDensity;
    std::set<uint32> colours;
    for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
    {
        EXPECT_TRUE(colours.insert(building.bgra & 0xFFFFFF).second) << building.name;
        auto& ofDeveloper = byDensity[std::pair(building.purpose, building.wealth)];
        EXPECT_TRUE(ofDeveloper.emplace(building.density, &building).second)
            << building.name << ": two of one density";
    }
    for (const auto& [developer, buildings] : byDensity)
    {
        const GameDataFolder::GrownBuilding* lighter = nullptr;
        for (const auto& [density, building] : buildings)
        {
            if (lighter)
            {
                EXPECT_GT(building->height, lighter->height) << building->name;
                EXPECT_LT(lightness(building->bgra), lightness(lighter->bgra)) << building->name;
            }
            lighter = building;
        }
    }
}

// A growth developer made from each developer exemplar of the folder, the
// way a city makes them, in a city with every component it needs. The
// folder is written before the city's fakes take the class registry.
class GameDataDevelopers : public GrowthDeveloperWorld
{
protected:
    static void SetUpTestSuite()
    {
        spData = std::make_unique<cWrittenDataPackage>(
            "-developers",
            std::vector<const char*>{GameDataFolder::kBuildingPackage, GameDataFolder::kLotPackage});
    }
    static void TearDownTestSuite() { spData.reset(); }
    void SetUp() override
    {
        GrowthDeveloperWorld::SetUp();
        ASSERT_TRUE(spData->IsOpen()) << spData->Failure();
        ASSERT_TRUE(spData->ReadExemplars());
        WL::spRM = spData->Manager();
    }
    void TearDown() override
    {
        for (auto& [type, developer] : mDevelopers)
            developer->Shutdown();
        mDevelopers.clear();
        WL::spRM = nullptr;
        GrowthDeveloperWorld::TearDown();
    }
    // A developer from each developer exemplar, by its developer type.
    void MakeDevelopers()
    {
        VQMForEachExemplarOfType(
            Catalogue::kDeveloperExemplarType,
            [this](const cHBPersistResourceKey&, cIKZPropertyHolder* exemplar)
            {
                cJXAutoRefCount<Dev> developer(new Dev());
                ASSERT_TRUE(developer->Init(exemplar));
                EXPECT_TRUE(mDevelopers.emplace(developer->GetSubType(), developer).second)
                    << std::hex << developer->GetSubType() << " twice";
            });
    }
    // What a new city's bare land, worth the land value simulator's base
    // value, means to the developer.
    static int32 BareLandDesirability(Dev& developer)
    {
        const cVQMResponseCurve* landValue = developer.GetCurve(Dev::kCurveLandValue);
        EXPECT_NE(landValue, nullptr);
        return landValue ? developer.GetBaseValue() +
                               int32(landValue->GetOutputValue(float(GameDataFolder::kLandBaseValue)))
                         : 0;
    }
    static inline std::unique_ptr<cWrittenDataPackage> spData;
    std::map<uint32, cJXAutoRefCount<Dev>> mDevelopers;
};

// Every building's developer type has its developer, of the kind of its
// purpose, that grows every grown building: every one needs power, and
// buildings above low density need water too. Bare land suits the lower
// wealths and industry; the highest wealth wants land worth more.
TEST_F(GameDataDevelopers, EachBuildingHasItsDeveloperWhoseCapsAskForPowerAndAboveLowDensityWater)
{
    MakeDevelopers();
    EXPECT_EQ(mDevelopers.size(), GameDataFolder::kDeveloperCount);
    std::set<uint32> buildingTypes;
    for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
        buildingTypes.insert(GameDataFolder::DeveloperTypeOf(building));
    std::set<uint32> developerTypes;
    for (const auto& [type, developer] : mDevelopers)
    {
        SCOPED_TRACE(testing::Message() << std::hex << type);
        developerTypes.insert(type);
        EXPECT_EQ(Catalogue::GetDeveloperType_Static(developer->GetPurpose(), developer->GetWealth()), type);
        const uint32 kind = developer->GetType();
        const int32 purpose = developer->GetPurpose();
        EXPECT_EQ(kind, purpose == 1 ? 1u : purpose <= 3 ? 2u : 3u);
        ASSERT_NE(developer->GetDesirabilityMap(), nullptr);
        EXPECT_EQ(developer->GetDesirabilityMap()->GetTractSize(), GameDataFolder::kDeveloperTractSize);
        EXPECT_EQ(developer->GetDesirabilityThreshold(), GameDataFolder::kDeveloperThreshold);
        const bool industry = kind == 3;
        EXPECT_EQ(BareLandDesirability(*developer) >= developer->GetDesirabilityThreshold(),
                  industry || developer->GetWealth() < 3);
        EXPECT_LT(developer->GetPowerSupplyCap(), GameDataFolder::kLowDensityStage);
        EXPECT_GE(developer->GetWaterSupplyCap(), GameDataFolder::kLowDensityStage);
        EXPECT_LT(developer->GetWaterSupplyCap(), GameDataFolder::kMediumDensityStage);
    }
    EXPECT_EQ(developerTypes, buildingTypes);
}

// Growth follows a developer's source demand: each developer of the folder
// finds its own in the demand simulator that reads the folder's demand
// exemplars, wanting more than a new city has.
TEST_F(GameDataDevelopers, EachDeveloperFollowsADemandOfTheFolderThatWantsGrowth)
{
    cTrafficGridDirector demandClass({cVQMDemand::kCLSID});
    cJoinedDirector joined(&demandClass);
    cJXAutoRefCount<cVQMDemandSimulator> demands(new cVQMDemandSimulator);
    ASSERT_TRUE(demands->Init());
    WL::spDemandSim = demands;
    MakeDevelopers();
    EXPECT_EQ(mDevelopers.size(), GameDataFolder::kDeveloperCount);
    for (const auto& [type, developer] : mDevelopers)
    {
        cIVQMDemand* demand = developer->GetSourceDemand();
        ASSERT_NE(demand, nullptr) << std::hex << type;
        EXPECT_EQ(demand->GetId(), type + GameDataFolder::kActiveDemandOffset);
        demand->SimulationBegin();
        // The building simulator grows only for a demand above 5.
        EXPECT_GT(demand->QueryActiveDemandValue(), 5.0f) << std::hex << type;
    }
    for (auto& [type, developer] : mDevelopers)
        developer->Shutdown();
    mDevelopers.clear();
    WL::spDemandSim = &mDemands;
    demands->Shutdown();
}

// Homes fill what the town wants: a home's capacity, which its type's own
// demand takes as the home opens, lowers the active demand its developer
// follows and the residential bar shows. Shops keep theirs: the commuters
// across a town go by the jobs they offer.
TEST_F(GameDataDevelopers, AHomesCapacityLowersTheActiveDemandOfItsType)
{
    cTrafficGridDirector demandClass({cVQMDemand::kCLSID});
    cJoinedDirector joined(&demandClass);
    cJXAutoRefCount<cVQMDemandSimulator> demands(new cVQMDemandSimulator);
    ASSERT_TRUE(demands->Init());
    constexpr float kCapacity = 100.0f;
    for (const uint32 type : {0x1010u, 0x1030u, 0x3110u})
    {
        SCOPED_TRACE(testing::Message() << std::hex << type);
        cIVQMDemand* active = demands->GetDemand(type, GameDataFolder::kActiveDemandOffset);
        ASSERT_NE(active, nullptr);
        active->SimulationBegin();
        const float before = active->QueryActiveDemandValue();
        cIVQMDemand* own = demands->GetDemand(type, 0);
        if (type >= 0x3000)
        {
            EXPECT_EQ(own, nullptr);
            continue;
        }
        ASSERT_NE(own, nullptr);
        own->AddToSupplyValue(kCapacity);
        demands->DoDemandIndexLinks();
        EXPECT_FLOAT_EQ(active->QueryActiveDemandValue(), before - kCapacity);
    }
    demands->Shutdown();
}

// Homes grow only where their residents find work: the occupants of every
// other building each give a job of their building's wealth, the homes'
// none.
TEST_F(GameDataDevelopers, EveryBuildingButTheHomesGivesAJobOfItsWealthPerOccupant)
{
    cJXAutoRefCount<cVQMDemandSimulator> demands(new cVQMDemandSimulator);
    for (const GameDataFolder::GrownBuilding& building : GameDataFolder::GrownBuildings())
    {
        const uint32 type = GameDataFolder::DeveloperTypeOf(building);
        const float jobs = building.purpose == GameDataFolder::kHousePurpose ? 0.0f : 1.0f;
        float given[4] = {};
        demands->CalculateJobsPerUnitOfDemand(given, type + GameDataFolder::kJobsDemandOffset, 0);
        for (uint8 wealth = 1; wealth <= 3; ++wealth)
            EXPECT_FLOAT_EQ(given[wealth], wealth == building.wealth ? jobs : 0.0f) << building.name;
    }
}

// Every zone type grows buildings of each density and wealth it takes, as
// the tract developer chooses them: a lot of the zone whose growth stage
// the zone allows and the building's developer reaches, for the zone the
// developer asks for, holding a building of the developer's purpose and
// wealth that fits it and that a new city has the construction resources
// for. A denser zone takes the lighter buildings of its kind, and offices
// have no low density.
TEST_F(GameDataDevelopers, EveryZoneTypeGrowsEachOfItsDensitiesAndWealths)
{
    using Stages = std::set<std::pair<uint32, int32>>;
    const Stages lowHomes{{0x1010, 1}, {0x1020, 1}, {0x1030, 1}};
    const Stages mediumHomes{{0x1010, 4}, {0x1020, 4}, {0x1030, 4}};
    const Stages highHomes{{0x1010, 7}, {0x1020, 7}, {0x1030, 7}};
    const Stages lowShops{{0x3110, 1}, {0x3120, 1}, {0x3130, 1}};
    const Stages mediumShops{{0x3110, 4}, {0x3120, 4}, {0x3130, 4}, {0x3320, 4}, {0x3330, 4}};
    const Stages highShops{{0x3110, 7}, {0x3120, 7}, {0x3130, 7}, {0x3320, 7}, {0x3330, 7}};
    const Stages lightIndustry{{0x4200, 1}, {0x4300, 1}, {0x4400, 1}};
    const auto both = [](Stages a, const Stages& b)
    {
        a.insert(b.begin(), b.end());
        return a;
    };
    const std::map<int, Stages> expected{
        {1, lowHomes},
        {2, both(lowHomes, mediumHomes)},
        {3, both(both(lowHomes, mediumHomes), highHomes)},
        {4, lowShops},
        {5, both(lowShops, mediumShops)},
        {6, both(both(lowShops, mediumShops), highShops)},
        {7, {{0x4100, 1}}},
        {8, lightIndustry},
        // Heavy industry is of the same stage as light, on heavy land only.
        {9, lightIndustry},
    };
    MakeDevelopers();
    cJXAutoRefCount<Catalogue> catalogue(new Catalogue);
    cJXAutoRefCount<cVQMLotConfigurationManager> lots(new cVQMLotConfigurationManager);
    WL::spBuildingDevelopmentSim = catalogue;
    WL::spLotConfigurationManager = lots;
    lots->Init();
    Catalogue::StaticInit();
    std::map<int, Stages> grown;
    std::map<int, std::set<uint32>> grownTypes;
    for (const auto& [id, lot] : lots->GetLotConfigurationMap())
    {
        SCOPED_TRACE(testing::Message() << std::hex << "lot " << id);
        const cVQMLotConfigurationObject* object = lot->GetPrimaryBuildingConfigurationObject();
        ASSERT_NE(object, nullptr);
        std::vector<uint32> types;
        catalogue->GetBuildingTypesByFamily(types, object->mIDs.front());
        ASSERT_EQ(types.size(), 1u);
        const auto& profile = catalogue->GetBuildingProfile(types.front());
        const uint32 type = Catalogue::GetDeveloperType_Static(profile.mPurpose, profile.mWealth);
        const auto developer = mDevelopers.find(type);
        ASSERT_NE(developer, mDevelopers.end());
        Dev& grower = *developer->second;
        cVQMLotSizesFilter filter(grower.GetWealth(), grower.GetPurpose());
        EXPECT_TRUE(filter.IsLotConfigurationIncluded(lot));
        EXPECT_GT(profile.mCapacity, 0);
        // A building takes its capacity from the city's construction
        // resources, of which a new city has the least.
        EXPECT_LE(profile.mCapacity, Catalogue::tTuning{}.minConstructionResources);
        cIVQMBuildingDevelopmentSimulator::ConstructionProfile asked{};
        grower.GetConstructionInfo(asked);
        // The stages the developer's ranking hands out in a new city.
        std::vector<float> shares;
        for (const cVQMResponseCurve& curve : grower.GetStageCurves())
            shares.push_back(curve.GetOutputValue(0.0f));
        const std::vector<int32> stages = Dev::StageWalk(shares, 100);
        const int32 stage = lot->GetGrowthStage();
        ASSERT_FALSE(stages.empty());
        EXPECT_GE(*std::max_element(stages.begin(), stages.end()), stage) << "never reached";
        for (int zone = 1; zone <= 15; ++zone)
            if (lot->IsCompatibleWithZoneType(zone) && Catalogue::GrowthStageFitsInZone(stage, zone) &&
                Catalogue::BuildingFitsInZone(asked.mZoneType, zone))
            {
                grown[zone].insert({type, stage});
                grownTypes[zone].insert(types.front());
                EXPECT_GE(catalogue->GetMaxCapacity(zone, profile.mPurpose, profile.mWealth), 1.0f)
                    << "zone " << zone << ": the building does not fit its lot";
            }
    }
    EXPECT_EQ(grown, expected);
    EXPECT_EQ(grownTypes[9].size(), 6u) << "light and heavy industry";
    EXPECT_EQ(grownTypes[8].size(), 3u) << "light industry only";
    lots->Shutdown();
    lots = nullptr;
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    Catalogue::StaticShutdown();
    WL::spLotConfigurationManager = nullptr;
    catalogue = nullptr;
}
} // namespace
