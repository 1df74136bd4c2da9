// The generated data folder's utilities as a city reads them: each building
// in the building catalogue under its menu's group, priced, placed by its
// lot and funded through its department; the plants' output through the
// power simulator, the pump's draw on the grid, the water the pump and the
// tower give through the plumbing cycle; and the landfill zone in the
// Garbage catalog, its tiles, its upkeep and the garbage that reaches it.
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistDBSegmentMultiPackedFiles.h"
#include "HBFrame/Tools/HBLog/cOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cService.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Interface/GameDataZoneMarkings.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenExemplars.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/tests/Water/WaterFixture.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;
using cCatalogue = cVQMBuildingDevelopmentSimulator;
using cPower = cVQMPowerSimulator;
using cWater = cVQMPlumbingSimulator;

// What a city should find for one utility building. The first test compares a row with the
// catalogue, the lot and the budget; the later fixtures use the types alone, to know which
// exemplars to load.
struct sUtilityBuilding
{
    // Besides naming the building in the catalogue, the type is the instance ID of its exemplar
    // and the ID its lot places, so one value ties the three together.
    uint32 type;
    uint32 menuGroup;
    uint32 lotID;
    int64 cost;
    uint32 department;
    uint32 purpose;
    // Checked twice: as the catalogue profile's monthly total and as the monthly cost of the
    // budget item, which have to agree.
    int64 upkeep;
};

// The types must differ from one another. The fixtures load the exemplars into a map keyed by type
// and compare its size with this table's, so a repeated type would leave the map one short.
const sUtilityBuilding kUtilityBuildings[] = {
    {Folder::kCoalPlantBuildingType, Folder::kPowerPlantGroup, Folder::kCoalPlantLotID,
     Folder::kCoalPlantCost, cPower::kDepartmentID, cPower::kGenerationPurpose, Folder::kCoalPlantUpkeep},
    {Folder::kWindTurbineBuildingType, Folder::kPowerPlantGroup, Folder::kWindTurbineLotID,
     Folder::kWindTurbineCost, cPower::kDepartmentID, cPower::kGenerationPurpose, Folder::kWindTurbineUpkeep},
    {Folder::kWaterPumpBuildingType, Folder::kWaterBuildingGroup, Folder::kWaterPumpLotID,
     Folder::kWaterPumpCost, cWater::kDepartmentID, cWater::kWaterPurpose, Folder::kWaterPumpUpkeep},
    {Folder::kWaterTowerBuildingType, Folder::kWaterBuildingGroup, Folder::kWaterTowerLotID,
     Folder::kWaterTowerCost, cWater::kDepartmentID, cWater::kWaterPurpose, Folder::kWaterTowerUpkeep},
};

// Each row is followed along three paths: from type to catalogue profile, from lot ID to the
// building placed on the lot, and from the exemplar's own properties to the budget item they
// produce.
TEST(GameDataUtilities, EachIsListedUnderItsMenusGroupPricedPlacedByItsLotAndFundedByItsDepartment)
{
    cWrittenDataPackage data("-utilities",
                             std::vector<const char*>{Folder::kUtilitiesPackage, Folder::kCatalogPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    cFakeMessageServer2 server;
    // The catalogue and the lot manager are made without being handed a resource manager, message
    // server or budget. They reach these through the WL globals, so the globals are set first.
    WL::spRM = data.Manager();
    WL::spMS2 = &server;
    cJXAutoRefCount<cVQMBudgetSimulator> budget(new cVQMBudgetSimulator);
    WL::spBudgetSim = budget;
    cCatalogue::StaticInit();
    cJXAutoRefCount<cCatalogue> catalogue(new cCatalogue);
    cJXAutoRefCount<cVQMLotConfigurationManager> lots(new cVQMLotConfigurationManager);
    lots->Init();
    for (const sUtilityBuilding& building : kUtilityBuildings)
    {
        SCOPED_TRACE(testing::Message() << std::hex << "building " << building.type);
        const cIVQMBuildingOccupant::BuildingProfile& profile = catalogue->GetBuildingProfile(building.type);
        EXPECT_EQ(profile.mExemplarValue64, uint64(building.cost));
        EXPECT_EQ(profile.mMonthlyBudgetTotal, building.upkeep);
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(
            data.Manager(), {cIKZResExemplar::kType, Folder::kUtilityExemplarGroup, building.type});
        ASSERT_TRUE(exemplar);
        cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        std::vector<uint32> groups;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, cCatalogue::kPropOccupantGroups, groups));
        // The whole list is compared, so a second occupant group fails the test just as a wrong
        // one does.
        EXPECT_EQ(groups, std::vector<uint32>{building.menuGroup}) << "in no other utility menu";
        uint32 icon = 0;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, nVQMUI::kCatalogIconProperty, icon));
        // The property holds an instance ID alone. The image type and the icon group are fixed,
        // and the three together make the key that has to exist in the opened packages.
        cHBPersistResourceKey iconKey{Folder::kImageType, Folder::kCatalogIconGroup, icon};
        EXPECT_TRUE(data.Manager()->TestForKey(iconKey));
        // Here it is enough that the model property exists and reads as a list of integers; its
        // contents are not compared.
        std::vector<uint32> model;
        EXPECT_TRUE(
            cKZPropertyHelp::GetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyInstance, model));

        cIVQMLotConfiguration* lot = lots->GetLotConfiguration(building.lotID);
        // A fatal check, because the next line calls through the pointer. The same goes for the
        // placed building below.
        ASSERT_NE(lot, nullptr);
        const cVQMLotConfigurationObject* placed = lot->GetPrimaryBuildingConfigurationObject();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->mIDs, std::vector<uint32>{building.type});

        cIVQMBudgetSimulator::BudgetItem item;
        // The budget item is worked out from the exemplar's properties, without a building in a
        // city. The purpose picks which of the building's costs is wanted, and the department
        // comes back as part of the answer.
        ASSERT_TRUE(budget->GetBudgetItemForPurpose(holder, building.purpose, item));
        EXPECT_EQ(item.departmentID, building.department);
        EXPECT_EQ(item.monthlyCost, building.upkeep);
        EXPECT_EQ(item.lineItemID, 0u) << "the building's type once placed";
    }
    // Taken down in reverse. The lot manager and the catalogue go while the budget, the message
    // server and the resource manager are still reachable, and a static shutdown follows the
    // release of its object. The budget's global is cleared before the last local reference goes,
    // so it never points to a destroyed object.
    lots->Shutdown();
    lots = nullptr;
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    catalogue = nullptr;
    cCatalogue::StaticShutdown();
    WL::spBudgetSim = nullptr;
    budget = nullptr;
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}

// A player's plug-in folder holding a package that a damaged copy of the coal
// plant's exemplar and a lot of a building no exemplar describes came in.
class PlayersUtilities : public TempFolder
{
protected:
    // The log check further down spells this ID and the next one out as text, so a change here has
    // to be made there too. Neither may match an ID of the starter data, or the lot would replace
    // a real one or find its building after all.
    static constexpr uint32 kPlayersLotID = 0x0D4950F0;
    static constexpr uint32 kMissingBuildingType = 0x0D4950F1;
    static constexpr const char* kPlayersPackage = "Players Plants.dat";

    // The lines the building catalogue logs.
    class cCatalogueLines : public nHBLog::cOutputBackEnd
    {
    public:
        // The first two arguments are ignored and the text is copied, so the collected lines can
        // still be read after the call has returned.
        void Output(const char*, int, const char* text) override { mLines.emplace_back(text); }
        // True when a single line contains all the words, in whatever order. With the words "a"
        // and "b", the line "b then a" counts, but "a" and "b" on two separate lines do not. This
        // is how the test ties a file name to the ID it is reported with.
        bool AnyHolds(std::initializer_list<std::string> words) const
        {
            return std::ranges::any_of(mLines,
                                       [&](const std::string& line)
                                       {
                                           return std::ranges::all_of(words,
                                                                      [&](const std::string& word) {
                                                                          return line.find(word) != line.npos;
                                                                      });
                                       });
        }
        std::vector<std::string> mLines;
    };

    // Builds a lot in memory and saves it into the record's properties, so the record has the form
    // the lot manager reads. The ID set here is also the instance in the record's key, and the two
    // have to stay equal.
    static void FillPlayersLot(cKZResExemplar& record)
    {
        cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
        configuration->SetID(kPlayersLotID);
        configuration->SetName(cJXString("Player's solar farm lot"));
        configuration->SetSize(1, 1);
        configuration->GetLotConfigurationObjectArray() = {cVQMLotConfigurationObject::Square(
            cVQMLotConfigurationObject::kBuilding, 8.0f, 8.0f, 4.0f, kMissingBuildingType)};
        configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
    }

    // Returns false as soon as one of the two records cannot be written. The first is plain text
    // stored under the coal plant's own exemplar key, so a lookup finds it but reading it as an
    // exemplar fails. The second is a sound lot whose building has no exemplar.
    bool WritePlayersPackage() const
    {
        std::string error;
        return Folder::WritePackage(
            Path(kPlayersPackage), error,
            [](Folder::cPackageWriter& package, std::string&)
            {
                return package.Raw({cIKZResExemplar::kType, Folder::kUtilityExemplarGroup,
                                    Folder::kCoalPlantBuildingType},
                                   "not an exemplar: cut off in a download") &&
                       package.Exemplar({cIKZResExemplar::kType,
                                         cVQMLotConfigurationManager::kLotConfigurationGroup, kPlayersLotID},
                                        FillPlayersLot);
            });
    }
};

// The damaged copy, which the game reads before the starter data's, leaves
// the coal plant out of the catalogue and so out of its menu, the lot
// without its building stays unbuilt, each named in the log with the file
// or lot; the other utilities stay.
TEST_F(PlayersUtilities, ADamagedOrMissingBuildingIsLeftOutAndNamedInTheLog)
{
    // The package has to be on disk before the plug-in folder is opened further down.
    ASSERT_TRUE(WritePlayersPackage());
    cWrittenDataPackage data("-players-utilities", Folder::kUtilitiesPackage);
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    cJXAutoRefCount<nHBLog::cService> log(new nHBLog::cService);
    ASSERT_TRUE(data.Start(log));
    cJXAutoRefCount<cCatalogueLines> lines(new cCatalogueLines);
    // The service's other outputs are removed, so the log text goes to the collector alone.
    log->RemoveAllOutputBackEnds();
    log->AddOutputBackEnd("catalogue", lines);
    cJXAutoRefCount<cHBPersistDBSegmentMultiPackedFiles> plugins(new cHBPersistDBSegmentMultiPackedFiles);
    const cJXString folder(Folder().c_str());
    ASSERT_TRUE(plugins->Init(1, &folder, false) && plugins->Open(true, false));
    // Registered before the catalogue is made, so the catalogue meets two records under the coal
    // plant's key: the damaged one and the starter data's good one.
    ASSERT_TRUE(data.Manager()->RegisterDBSegment(*plugins));

    cFakeMessageServer2 server;
    WL::spRM = data.Manager();
    WL::spMS2 = &server;
    cJXAutoRefCount<cVQMLotConfigurationManager> lots(new cVQMLotConfigurationManager);
    lots->Init();
    // Set before the catalogue is made, because the complaint about the player's lot takes both
    // sides: the lots this manager holds and the buildings the catalogue knows.
    WL::spLotConfigurationManager = lots;
    cCatalogue::StaticInit();
    cJXAutoRefCount<cCatalogue> catalogue(new cCatalogue);
    cHBPersistResourceKey key;
    // The good copy in the starter data does not step in for the damaged one, so the type is
    // unknown. The turbine on the next line shows that the failure stays with that one building.
    EXPECT_FALSE(catalogue->GetBuildingKeyFromType(Folder::kCoalPlantBuildingType, key));
    EXPECT_TRUE(catalogue->GetBuildingKeyFromType(Folder::kWindTurbineBuildingType, key));
    EXPECT_EQ(std::ranges::count_if(lines->mLines, [](const std::string& line)
                                    { return line.find("cannot read") != line.npos; }),
              1)
        << "once, though both packages hold the key\n"
        << ::testing::PrintToString(lines->mLines);
    EXPECT_TRUE(lines->AnyHolds({"cannot read", Path(kPlayersPackage), "0x0D495001"}))
        << ::testing::PrintToString(lines->mLines);
    // The lot's name, its own ID and the ID of the building it lacks must stand on one line, so
    // that a player can tell which lot to remove.
    EXPECT_TRUE(lines->AnyHolds({"Player's solar farm lot", "0x0D4950F0", "0x0D4950F1"}))
        << ::testing::PrintToString(lines->mLines);
    EXPECT_FALSE(lines->AnyHolds({"0x0D495002"})) << "the readable utilities are not named";

    // The catalogue goes first, then the lot manager, whose global is cleared before it shuts
    // down. The plug-in segment is unregistered before it is closed, so the resource manager never
    // holds a closed segment.
    catalogue = nullptr;
    cCatalogue::StaticShutdown();
    WL::spLotConfigurationManager = nullptr;
    lots->Shutdown();
    lots = nullptr;
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    data.Manager()->UnregisterDBSegment(*plugins);
    plugins->Close();
    plugins->Shutdown();
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}

// The utilities' exemplars, read once from a written folder.
std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> ReadUtilityExemplars(const char* suffix)
{
    // The keys come from the table, so a building added there is loaded here too. The suffix gives
    // each calling suite a written folder of its own.
    std::vector<cHBPersistResourceKey> keys;
    for (const sUtilityBuilding& building : kUtilityBuildings)
        keys.push_back({cIKZResExemplar::kType, Folder::kUtilityExemplarGroup, building.type});
    return ReadWrittenExemplarCopies(suffix, keys);
}

// The pollution of a building's properties as the pollution simulator takes
// it.
class cEmissionReader : public cVQMPollutionSimulator
{
public:
    using cVQMPollutionSimulator::ReadEmission;
};

// The power simulator of a small city with the real treasury, which funds
// the plants, given buildings of the folder's utilities.
class StarterPowerPlants : public PowerTest
{
protected:
    // Writing and reading a data folder is slow next to the tests themselves, so it is done once
    // for the suite and the tests share the result.
    static void SetUpTestSuite() { sExemplars = ReadUtilityExemplars("-power-plants"); }
    // The map is static, so without this the exemplars would live on until the program ends.
    static void TearDownTestSuite() { sExemplars.clear(); }
    void SetUp() override
    {
        // A missing exemplar is reported here as a failed count rather than later as an exception
        // from at() in Place.
        ASSERT_EQ(sExemplars.size(), std::size(kUtilityBuildings));
        PowerTest::SetUp();
        // The treasury is put in place after the base fixture's set-up and before Start, so the
        // power simulator has it from its first moment and can fund the plants.
        WL::spBudgetSim = mBudget;
        Start();
    }
    void TearDown() override
    {
        // The base fixture is taken down while the treasury is still reachable, and the global is
        // cleared afterwards.
        PowerTest::TearDown();
        WL::spBudgetSim = nullptr;
    }
    // The building of the type over cells x to x + side - 1 across and down.
    cPowerBuilding& Place(uint32 type, int x, int z, int side)
    {
        // The corners are inclusive, hence the minus one: a side of 3 at x = 2 covers cells 2, 3
        // and 4.
        cPowerBuilding& building = Make<cPowerBuilding>(x, z, x + side - 1, z + side - 1);
        // The properties go on before Insert, so the building already has its output and
        // consumption when the city learns of it. They go onto the building's own holder, which is
        // where a test then sets wear.
        CopyPropertiesOnto(*sExemplars.at(type), building.mProperties);
        Insert(&building);
        return building;
    }

    static inline std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> sExemplars;
    cJXAutoRefCount<cVQMBudgetSimulator> mBudget{new cVQMBudgetSimulator};
};

// Funded in full and unworn, each plant gives its whole output, and the coal
// plant still most of it once worn through; the pump draws power from the
// grid as a consumer, the tower none.
TEST_F(StarterPowerPlants, EachPlantGivesItsOutputAndOnlyThePumpDrawsPower)
{
    // The four buildings start at 2 or 10 in each direction, which leaves eight cells per
    // building, 2 to 9 for the first. A lot side above 8 would make them overlap.
    cPowerBuilding& coal = Place(Folder::kCoalPlantBuildingType, 2, 2, Folder::kCoalPlantLotSide);
    cPowerBuilding& wind = Place(Folder::kWindTurbineBuildingType, 10, 2, Folder::kSmallUtilityLotSide);
    Place(Folder::kWaterPumpBuildingType, 2, 10, Folder::kSmallUtilityLotSide);
    Place(Folder::kWaterTowerBuildingType, 10, 10, Folder::kSmallUtilityLotSide);

    // Four buildings stand in the city, but just two count as plants. With one for each source
    // type, the total leaves no room for a plant of another kind.
    EXPECT_EQ(mSimulator->GetPowerPlantCount(), 2);
    EXPECT_EQ(mSimulator->GetPowerPlantCount(cIVQMPowerSimulator::PowerSourceType(Folder::kCoalSourceType)),
              1);
    EXPECT_EQ(mSimulator->GetPowerPlantCount(cIVQMPowerSimulator::PowerSourceType(Folder::kWindSourceType)),
              1);
    EXPECT_EQ(mSimulator->GetCurrentPowerProduced(&coal), int32(Folder::kCoalPlantCapacity));
    EXPECT_EQ(mSimulator->GetCurrentPowerProduced(&wind), int32(Folder::kWindTurbineCapacity));
    EXPECT_GT(Folder::kCoalPlantCapacity, Folder::kWindTurbineCapacity) << "the clean plant gives less";
    // A count of 1 rules out the tower and both plants as consumers, and the requirement below,
    // equal to the pump's own draw, shows which building is counted.
    EXPECT_EQ(mSimulator->mnConsumerCount, 1);
    EXPECT_EQ(mSimulator->mnTotalRequirement, int32(Folder::kWaterPumpPowerConsumption));

    // Wear is changed after the start and the output asked for again with no simulation step
    // between, so the answer has to come from the property as it now stands. The bounds are
    // strict: a worn plant gives less than its capacity but more than half of it.
    cKZPropertyHelp::SetPropertyValue(&coal.mProperties, cPower::kPropWear, 1.0f);
    const int32 worn = mSimulator->GetCurrentPowerProduced(&coal);
    EXPECT_LT(worn, int32(Folder::kCoalPlantCapacity));
    EXPECT_GT(worn, int32(Folder::kCoalPlantCapacity) / 2);
}

// The coal plant fouls the air around it; the turbine nothing.
TEST_F(StarterPowerPlants, OnlyTheCoalPlantPollutesTheAir)
{
    // Emission values come as arrays with one entry per kind of pollution, and air is entry 0.
    constexpr size_t kAir = 0;
    // Read straight from the exemplar, so no plant has to be placed and the fixture serves for its
    // loaded exemplars alone.
    const auto coal = cEmissionReader::ReadEmission(sExemplars.at(Folder::kCoalPlantBuildingType));
    EXPECT_GT(coal.centre[kAir], 0);
    EXPECT_GT(coal.radius[kAir], 1.0f) << "beyond its own tract";
    // The property must be absent altogether; a turbine with a pollution of zero would fail here.
    EXPECT_FALSE(sExemplars.at(Folder::kWindTurbineBuildingType)
                     ->HasProperty(cVQMPollutionSimulator::kPropPollutionAtCentre));
}

// The plumbing simulator of a small city with a lake's shore, given
// producers of the folder's water buildings.
class StarterWaterProducers : public WaterTest
{
protected:
    static void SetUpTestSuite() { sExemplars = ReadUtilityExemplars("-water-producers"); }
    static void TearDownTestSuite() { sExemplars.clear(); }
    cWaterBuilding& Place(uint32 type, int x, int z)
    {
        // One cell, whatever the size of the building's real lot, so its distance to the water
        // follows from x and z alone.
        cWaterBuilding& building = Building(x, z, x, z);
        CopyPropertiesOnto(*sExemplars.at(type), building.mProperties);
        Insert(&building);
        return building;
    }

    static inline std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> sExemplars;
};

// The pump gives all its water beside the lake and none far from it; the
// tower gives its smaller share anywhere.
TEST_F(StarterWaterProducers, ThePumpWantsFreshWaterBesideItAndTheTowerNone)
{
    ASSERT_EQ(sExemplars.size(), std::size(kUtilityBuildings));
    // The water cell touches the first pump at (4, 4), one cell away, while the second pump at
    // (20, 20) lies 15 cells off in one direction and 16 in the other.
    mCity.mWaterTerrain.mWater.insert({5, 4});
    cWaterBuilding& shore = Place(Folder::kWaterPumpBuildingType, 4, 4);
    cWaterBuilding& dry = Place(Folder::kWaterPumpBuildingType, 20, 20);
    cWaterBuilding& tower = Place(Folder::kWaterTowerBuildingType, 12, 24);
    Start();
    // RunCycle makes checks of its own, and a fatal failure in a helper does not end the calling
    // test by itself. This wrapper stops here instead of comparing the output of a cycle that did
    // not finish.
    ASSERT_NO_FATAL_FAILURE(RunCycle());
    // The pump without water still counts as a source; it simply gives 0, as the check on it below
    // shows.
    EXPECT_EQ(mSimulator->GetNumWaterSources(), 3u);
    EXPECT_EQ(mSimulator->GetWaterProduction(&shore), Folder::kWaterPumpCapacity);
    EXPECT_EQ(mSimulator->GetWaterProduction(&dry), 0u);
    EXPECT_EQ(mSimulator->GetWaterProduction(&tower), Folder::kWaterTowerCapacity);
    EXPECT_LT(Folder::kWaterTowerCapacity, Folder::kWaterPumpCapacity);
}

// The Garbage catalog lists the landfill zone, which starts the zoning tool
// for landfill; its empty cells show dirt and every filled tile a model of
// the folder; a landfill cell costs its upkeep a month, and the trucks take
// garbage towards a landfill as its cells grow.
TEST(GameDataUtilities, TheGarbageCatalogZonesALandfillWhoseTilesUpkeepAndTransportTheFolderGives)
{
    cWrittenDataPackage data("-landfill-zone",
                             std::vector<const char*>{Folder::kUtilitiesPackage, Folder::kCatalogPackage,
                                                      Folder::kSimulatorPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    // The tile exemplars are loaded through the manager directly, but the landfill tuning and the
    // pollution simulator below are given none when they read, so the global has to be set first.
    WL::spRM = data.Manager();

    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, Folder::kCatalogItemGroup, 0, 0, Folder::kGarbageMenu);
    // Fatal, because the next line dereferences begin(), which an empty list does not allow.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.begin()->second->GetItemID(), uint32(cVQMLandfillZone::kLandfillZone));

    // Masks 1 to 15 are the four-bit patterns with at least one bit set. Mask 0 is left out; the
    // dirt of the empty cells is a texture and is checked after the loop.
    for (uint32 mask = 1; mask < 16; ++mask)
    {
        const uint32 tile = cVQMLandfillZone::TileRuleForMask(mask).tile;
        SCOPED_TRACE(testing::Message() << std::hex << "tile " << tile);
        const cJXAutoRefCount<cIKZResExemplar> exemplar =
            VQMLoadExemplar(data.Manager(), {cIKZResExemplar::kType, cVQMLandfillZone::kTileGroup, tile});
        ASSERT_TRUE(exemplar);
        std::vector<uint32> model;
        ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                      cVQMModelMakerUtility::kModelKeyInstance, model));
        // The three values are the type, group and instance of the model's key, in that order. The
        // size is checked first because they are then read by index.
        ASSERT_EQ(model.size(), 3u);
        cHBPersistResourceKey modelKey{model[0], model[1], model[2]};
        EXPECT_TRUE(data.Manager()->TestForKey(modelKey));
    }

    cHBPersistResourceKey ground{Folder::kTextureType, Folder::kZoneMarkingTextureGroup,
                                 Folder::kLandfillGroundTexture};
    EXPECT_TRUE(data.Manager()->TestForKey(ground)) << "the empty cells' dirt";

    VQMLandfillTuning tuning;
    tuning.Read();
    EXPECT_EQ(tuning.defaultTileCost, Folder::kLandfillCellUpkeep);

    cJXAutoRefCount<cVQMPollutionSimulator> pollution(new cVQMPollutionSimulator);
    pollution->ReadSimulatorTunableValues();
    // A reference into the simulator, so it may not be used once the simulator is released below.
    const cVQMResponseCurve& transport =
        pollution->GetCurve(cVQMPollutionSimulator::kGarbageTransportCapacityCurve);
    EXPECT_FLOAT_EQ(transport.GetOutputValue(0.0f), 0.0f) << "none without a landfill";
    // The curve gives nothing at 0 cells and 16 times the rate per cell at 16, which is a straight
    // line through the origin as far as these two points show.
    EXPECT_FLOAT_EQ(transport.GetOutputValue(16.0f), 16.0f * Folder::kGarbageTransportPerLandfillCell);
    pollution = nullptr;
    WL::spRM = nullptr;
}
} // namespace
