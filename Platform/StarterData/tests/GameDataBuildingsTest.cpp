// The generated data folder's buildings, read the way a new city reads them:
// through the resource manager into the building catalogue.
#include "Platform/StarterData/GameDataBuildings.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/cKZResExemplarFactory.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

#include <gtest/gtest.h>

namespace
{
using Catalogue = cVQMBuildingDevelopmentSimulator;

TEST(GameDataBuildings, TheCatalogueReadsTheBuildingsFoundationAndWallAndAnnouncesTheCount)
{
    cWrittenDataPackage data("-buildings", GameDataFolder::kBuildingPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    cIHBPersistResourceManager* manager = data.Manager();
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    ASSERT_TRUE(manager->RegisterObjectFactory(GameDataFolder::cPackageWriter::kExemplarFactoryClass,
                                               cIKZResExemplar::kType, exemplars));
    cFakeMessageServer2 server;
    WL::spRM = manager;
    WL::spMS2 = &server;
    Catalogue::StaticInit();
    {
        cJXAutoRefCount<Catalogue> catalogue(new Catalogue);
        std::vector<uint32> types;
        catalogue->GetAllBuildingTypes(types);
        EXPECT_EQ(types.size(), GameDataFolder::kBuildingTypeCount);
        EXPECT_EQ(catalogue->GetBuildingTypesByFamily(types, GameDataFolder::kBuildingFamily),
                  GameDataFolder::kBuildingTypeCount);
        const auto& house = catalogue->GetBuildingProfile(GameDataFolder::kHouseBuildingType);
        EXPECT_EQ(house.mPurpose, 1);
        EXPECT_EQ(house.mWealth, 1);
        EXPECT_EQ(house.mCapacity, GameDataFolder::kHouseCapacity);
        EXPECT_GT(house.mSize[0], 0.0f);
        EXPECT_STREQ(catalogue->GetBuildingName(GameDataFolder::kShopBuildingType).ToChar(),
                     "Generated shop");
        EXPECT_EQ(catalogue->GetBuildingProfile(GameDataFolder::kFactoryBuildingType).mCapacity, 20u);
        EXPECT_EQ(catalogue->GetAllFoundationTypes(types), 1u);
        EXPECT_EQ(types, std::vector<uint32>{GameDataFolder::kFoundationType});
        EXPECT_EQ(catalogue->GetAllLotRetainingWallTypes(types), 1u);
        EXPECT_EQ(types, std::vector<uint32>{GameDataFolder::kRetainingWallType});
    }
    const auto posted = server.Posted(Catalogue::kMsgBuildingTypesUpdated);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetData2(), GameDataFolder::kBuildingTypeCount);
    Catalogue::StaticShutdown();
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}
} // namespace
