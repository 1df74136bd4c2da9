// The panel's bus stop button places the lot its command names: the
// starter folder's bus stop lot must be that lot, with the bus stop on it.
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenExemplars.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace
{
// The lot item of the view's place-bus-stop command.
constexpr uint32 kBusStopButtonLot = 0x05000001;

TEST(GameDataBusStop, TheBusStopButtonsLotHoldsTheFoldersBusStop)
{
    namespace Folder = GameDataFolder;
    cWrittenDataPackage data("-bus-stop", Folder::kTransitPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.ReadExemplars());
    cFakeMessageServer2 server;
    WL::spRM = data.Manager();
    WL::spMS2 = &server;
    cJXAutoRefCount<cVQMLotConfigurationManager> lots(new cVQMLotConfigurationManager);
    lots->Init();
    cIVQMLotConfiguration* lot = lots->GetLotConfiguration(kBusStopButtonLot);
    ASSERT_NE(lot, nullptr);
    const cVQMLotConfigurationObject* building = lot->GetPrimaryBuildingConfigurationObject();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->mIDs, std::vector<uint32>{Folder::kBusStopBuildingType});
    lots->Shutdown();
    lots = nullptr;
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}

// Without its switch rules, a capacity and an entry cost the stop is a
// shelter no commuter boards at, so no trip goes by bus and no bus comes.
TEST(GameDataBusStop, WalkersBoardBusesAtTheStopAndRidersStepOffOnEveryEdge)
{
    namespace Folder = GameDataFolder;
    using Traffic = cVQMTrafficSimulator;
    const auto copies = ReadWrittenExemplarCopies(
        "-bus-stop-switch",
        {{cIKZResExemplar::kType, Folder::kTransitExemplarGroup, Folder::kBusStopBuildingType}});
    ASSERT_EQ(copies.count(Folder::kBusStopBuildingType), 1u);
    const cIKZPropertyHolder* stop = copies.at(Folder::kBusStopBuildingType);
    std::vector<uint8> bytes;
    ASSERT_TRUE(cKZPropertyHelp::GetPropertyValue(stop, Traffic::kPropTransitSwitchRules, bytes));
    ASSERT_EQ(bytes.size() % 4, 0u);
    // Leaving or not, its edges, from and to.
    using tRule = std::tuple<bool, uint8, uint8, uint8>;
    std::set<tRule> rules;
    for (size_t at = 0; at < bytes.size(); at += 4)
        rules.insert({bytes[at] == Traffic::kLeavingRule, bytes[at + 1], bytes[at + 2], bytes[at + 3]});
    constexpr uint8 kAllEdges = 0xF0, kWalk = Traffic::kTravelTypePedestrian, kBus = Traffic::kTravelTypeBus;
    const std::set<tRule> expected{{false, kAllEdges, kWalk, kBus},
                                   {false, kAllEdges, kBus, kBus},
                                   {true, kAllEdges, kBus, kBus},
                                   {true, kAllEdges, kBus, kWalk}};
    EXPECT_EQ(rules, expected);
    // A switch of no capacity is closed to every traveller.
    constexpr uint32 kEntryCost = 0xE90E25A2, kCapacity = 0xE90E25A3;
    float entryCost = 0.0f, capacity = 0.0f;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(stop, kEntryCost, entryCost));
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(stop, kCapacity, capacity));
    EXPECT_GT(entryCost, 0.0f);
    EXPECT_GT(capacity, 0.0f);
}

// The traffic puts a bus where the commuters' routes ride one, and a
// freight train where freight rides the rails, by drawing a model of the
// layer's group for that layer: a vehicle exemplar that serves no layer is
// never drawn, and none of its kind comes however many ride.
TEST(GameDataBusStop, TheTrafficDrawsTheFoldersBusAndFreightTrainForTheirLayers)
{
    namespace Folder = GameDataFolder;
    cWrittenDataPackage data("-bus-layer", Folder::kTransitPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.ReadExemplars());
    WL::spRM = data.Manager();
    cJXAutoRefCount<cVQMVehicleManager> vehicles(new cVQMVehicleManager);
    cVQMAutomataExemplarCatalog catalog(cVQMVehicleManager::kVehicleExemplarType,
                                        cVQMVehicleManager::kVehicleGroup);
    catalog.ScanExemplars();
    const struct
    {
        const char* kind;
        uint32 layer;
        uint32 layerGroup;
        uint32 drawnGroup;
    } kinds[] = {
        {"bus", Folder::kBusPopulateLayer, Folder::kBusOccupantGroup, Folder::kBusGroup},
        {"freight train", Folder::kFreightTrainPopulateLayer, Folder::kFreightTrainLayerGroup,
         Folder::kTrainEngineGroup},
    };
    for (const auto& kind : kinds)
    {
        EXPECT_EQ(vehicles->GetAutomataGroupForLayer(kind.layer), kind.layerGroup) << kind.kind;
        cJXRandomSuper random;
        const cIVQMAutomataManager::tExemplarData* drawn =
            catalog.ChooseRandomExemplar(kind.layerGroup, kind.layer, 30, 30, random);
        ASSERT_NE(drawn, nullptr) << "no exemplar of the group serves the " << kind.kind << "'s layer";
        EXPECT_EQ(drawn->automataGroup, kind.drawnGroup) << kind.kind;
    }
    catalog.Clear();
    vehicles = nullptr;
    WL::spRM = nullptr;
}
} // namespace
