// The generated data folder's lot configurations, read the way a new city
// reads them: the building catalogue and the lot configuration manager take
// them from the resource manager, and the tract developer's filter and zone
// tests decide which lots may grow where.
#include "Platform/StarterData/GameDataLots.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Platform/StarterData/GameDataBuildings.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataProps.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Drawing/cVQMCellTextureModel.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/cKZResExemplarFactory.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMLotSizesFilter.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Catalogue = cVQMBuildingDevelopmentSimulator;
using Manager = cVQMLotConfigurationManager;
using Object = cVQMLotConfigurationObject;

struct LotCase
{
    uint32 lot;
    uint32 building;
    uint8 purpose;
    uint8 wealth;
    // The zone the building's developer asks for, and one of another kind.
    int zone;
    int otherZone;
};

namespace Folder = GameDataFolder;
const LotCase kLotCases[] = {
    {Folder::kHouseLotID, Folder::kHouseBuildingType, Folder::kHousePurpose, Folder::kBuildingWealth, 1, 4},
    {Folder::kShopLotID, Folder::kShopBuildingType, Folder::kShopPurpose, Folder::kBuildingWealth, 4, 7},
    {Folder::kFactoryLotID, Folder::kFactoryBuildingType, Folder::kFactoryPurpose, Folder::kBuildingWealth, 7,
     1},
    // Dirty industry grows on light industry zones, and so on heavy ones
    // too, but not on resource industry's.
    {Folder::kWorksLotID, Folder::kWorksBuildingType, Folder::kWorksPurpose, Folder::kWorksWealth, 8, 7},
};

class GameDataLots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars));
        WL::spRM = mData.Manager();
        WL::spMS2 = &mServer;
        Catalogue::StaticInit();
        mCatalogue = new Catalogue;
        WL::spBuildingDevelopmentSim = mCatalogue;
        mManager->Init();
        // A city's start fills in the capacities of the templates' buildings.
        cJXAutoRefCount<cJXMessage2Standard> started(new cJXMessage2Standard);
        started->SetType(Manager::kPostCityInitMessage);
        mManager->DoMessage(started);
    }
    void TearDown() override
    {
        mManager->Shutdown();
        mManager = nullptr;
        Manager::StaticShutdown(nullptr);
        WL::spBuildingDevelopmentSim = nullptr;
        mCatalogue = nullptr;
        Catalogue::StaticShutdown();
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
    }

    cWrittenDataPackage mData{"-lots", {GameDataFolder::kBuildingPackage, GameDataFolder::kLotPackage}};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<Catalogue> mCatalogue;
    cJXAutoRefCount<Manager> mManager{new Manager};
};

TEST_F(GameDataLots, TheManagerLoadsALotForEachBuildingWithItsLampAndATileOnEveryCell)
{
    EXPECT_EQ(mManager->GetLotConfigurationMap().size(), GameDataFolder::kLotCount);
    for (const LotCase& row : kLotCases)
    {
        SCOPED_TRACE(row.lot);
        cIVQMLotConfiguration* lot = mManager->GetLotConfiguration(row.lot);
        ASSERT_NE(lot, nullptr);
        uint32 x = 0, z = 0;
        lot->GetSize(x, z);
        EXPECT_EQ(x, GameDataFolder::kLotSide);
        EXPECT_EQ(z, GameDataFolder::kLotSide);
        const Object* building = lot->GetPrimaryBuildingConfigurationObject();
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->mIDs, std::vector<uint32>{row.building});
        const uint16 capacity = mCatalogue->GetBuildingProfile(row.building).mCapacity;
        ASSERT_GT(capacity, 0);
        EXPECT_EQ(lot->GetMinBuildingCapacity(), capacity);
        EXPECT_EQ(lot->GetMaxBuildingCapacity(), capacity);
        std::vector<uint32> lamps, tiles;
        for (const Object& object : lot->GetLotConfigurationObjectArray())
        {
            if (object.mKind == Object::kProp)
                lamps.insert(lamps.end(), object.mIDs.begin(), object.mIDs.end());
            if (object.mKind == Object::kLotTexture)
                tiles.insert(tiles.end(), object.mIDs.begin(), object.mIDs.end());
        }
        EXPECT_EQ(lamps, std::vector<uint32>{GameDataFolder::kLampPropType});
        EXPECT_EQ(tiles, std::vector<uint32>(4, GameDataFolder::kLotTextureID));
    }
    // Where a lot's tiles find their texture.
    cHBPersistResourceKey texture{cVQMCellTextureModel::kTextureType, cVQMCellTextureModel::kTextureGroup,
                                  GameDataFolder::kLotTextureID};
    EXPECT_TRUE(mData.Manager()->TestForKey(texture)) << "the tiles would show nothing";
}

// What the tract developer asks of a configuration before it builds on a
// lot of the zone developer's default size: its filter of the developer's
// purpose and wealth takes it, the zone takes its stage, and the building
// it names is one of the developer's.
TEST_F(GameDataLots, EachLotIsACandidateForItsOwnZoneAndNoOther)
{
    for (const LotCase& row : kLotCases)
    {
        SCOPED_TRACE(row.lot);
        cVQMLotSizesFilter filter(row.wealth, row.purpose);
        mManager->RegisterLotConfigurationFilter(&filter);
        Manager::ConfigurationSet candidates;
        EXPECT_EQ(mManager->GetLotConfigurationsByFilter(candidates, &filter), 1u);
        ASSERT_EQ(candidates.size(), 1u);
        cIVQMLotConfiguration* lot = *candidates.begin();
        EXPECT_EQ(lot->GetID(), row.lot);
        EXPECT_TRUE(lot->IsCompatibleWithZoneType(row.zone));
        EXPECT_FALSE(lot->IsCompatibleWithZoneType(row.otherZone));
        EXPECT_TRUE(Catalogue::GrowthStageFitsInZone(lot->GetGrowthStage(), row.zone));
        EXPECT_FALSE(lot->IsCompatibleWithWater());
        // Light and heavy industry starts a block only with an anchor.
        EXPECT_EQ(lot->IsCompatibleWithStyle(Folder::kAnchorOccupantGroup),
                  row.purpose == Folder::kWorksPurpose);
        std::vector<uint32> types;
        mCatalogue->GetBuildingTypesByFamily(types,
                                             lot->GetPrimaryBuildingConfigurationObject()->mIDs.front());
        ASSERT_EQ(types, std::vector<uint32>{row.building});
        const auto& profile = mCatalogue->GetBuildingProfile(types.front());
        EXPECT_EQ(profile.mPurpose, row.purpose);
        EXPECT_EQ(profile.mWealth, row.wealth);
        mManager->ClearLotConfigurationSet(candidates);
        mManager->UnregisterLotConfigurationFilter(&filter);
    }
}
} // namespace
