// The panel's bus stop button places the lot its command names: the
// starter folder's bus stop lot must be that lot, with the bus stop on it.
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataTransit.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/cKZResExemplarFactory.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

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
} // namespace
