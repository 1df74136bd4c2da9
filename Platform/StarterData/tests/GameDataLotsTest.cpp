// The generated data folder's lot configurations, read the way a new city
// reads them: the building catalogue and the lot configuration manager take
// them from the resource manager, and the tract developer's filter and zone
// tests decide which lots may grow where.
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Drawing/cVQMCellTextureModel.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMLotSizesFilter.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Catalogue = cVQMBuildingDevelopmentSimulator;
using Manager = cVQMLotConfigurationManager;
using Object = cVQMLotConfigurationObject;

namespace Folder = GameDataFolder;

// Stands up the parts of a city that lots depend on: the resource manager over the written
// packages, the building catalogue and the lot configuration manager. They find one another
// through the WL globals, so the order of setting and clearing those matters. A new fixture is
// made for each test, so nothing carries over.
class GameDataLots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and the test body is then not run.
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        // Registered before the catalogue and the manager start, because the resource manager
        // needs this factory to turn exemplar records into objects.
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars));
        WL::spRM = mData.Manager();
        WL::spMS2 = &mServer;
        Catalogue::StaticInit();
        mCatalogue = new Catalogue;
        // Published before the manager's Init and the message below, neither of which is handed
        // the catalogue.
        WL::spBuildingDevelopmentSim = mCatalogue;
        mManager->Init();
        // A city's start fills in the capacities of the templates' buildings.
        cJXAutoRefCount<cJXMessage2Standard> started(new cJXMessage2Standard);
        // Handed straight to the manager instead of being sent through the message server. The
        // capacity checks in the first test depend on this step.
        started->SetType(Manager::kPostCityInitMessage);
        mManager->DoMessage(started);
    }
    // Undoes SetUp in reverse. The manager shuts down while the catalogue, message server and
    // resource manager can still be reached, and each global is cleared before the object behind
    // it goes.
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

    // Both packages share one resource manager because the lots name buildings by type. As the
    // first member it is destroyed last, after the catalogue and the manager that read from it.
    cWrittenDataPackage mData{"-lots", {GameDataFolder::kBuildingPackage, GameDataFolder::kLotPackage}};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<Catalogue> mCatalogue;
    cJXAutoRefCount<Manager> mManager{new Manager};
    // Object instances seen so far, gathered over all the lots of a test so that a repeat between
    // two lots shows as well as one within a lot.
    std::set<uint32> mInstances;
};

TEST_F(GameDataLots, TheManagerLoadsALotForEachBuildingWithItsLampAndATileOnEveryCell)
{
    // The loop below looks up just the lots it expects; the total catches any extra one.
    EXPECT_EQ(mManager->GetLotConfigurationMap().size(), Folder::kLotCount);
    for (const Folder::GrownBuilding& grown : Folder::GrownBuildings())
    {
        SCOPED_TRACE(grown.name);
        cIVQMLotConfiguration* lot = mManager->GetLotConfiguration(grown.lot);
        ASSERT_NE(lot, nullptr);
        uint32 x = 0, z = 0;
        lot->GetSize(x, z);
        EXPECT_EQ(x, Folder::kLotSide);
        EXPECT_EQ(z, Folder::kLotSide);
        const Object* building = lot->GetPrimaryBuildingConfigurationObject();
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->mIDs, std::vector<uint32>{grown.type});
        const uint16 capacity = mCatalogue->GetBuildingProfile(grown.type).mCapacity;
        // Without this, capacities that were never filled in would pass the next two checks as 0
        // equal to 0.
        ASSERT_GT(capacity, 0);
        // A lot with a single building has the same least and greatest capacity, that of the
        // building.
        EXPECT_EQ(lot->GetMinBuildingCapacity(), capacity);
        EXPECT_EQ(lot->GetMaxBuildingCapacity(), capacity);
        std::vector<uint32> lamps, tiles;
        for (const Object& object : lot->GetLotConfigurationObjectArray())
        {
            if (object.mKind == Object::kProp)
                lamps.insert(lamps.end(), object.mIDs.begin(), object.mIDs.end());
            if (object.mKind == Object::kLotTexture)
                tiles.insert(tiles.end(), object.mIDs.begin(), object.mIDs.end());
            // insert reports false in second when the value is already in the set, so the second
            // use of an instance fails here.
            EXPECT_TRUE(mInstances.insert(object.mObjectInstance).second) << "an instance twice";
        }
        EXPECT_EQ(lamps, std::vector<uint32>{Folder::kLampPropType});
        // The parentheses matter: they make four copies of the texture ID, where braces would make
        // a two-element list of 4 and the ID. The number of tiles is checked, not their positions.
        EXPECT_EQ(tiles, std::vector<uint32>(4, Folder::kLotTextureID));
    }
    // Where a lot's tiles find their texture.
    cHBPersistResourceKey texture{cVQMCellTextureModel::kTextureType, cVQMCellTextureModel::kTextureGroup,
                                  Folder::kLotTextureID};
    EXPECT_TRUE(mData.Manager()->TestForKey(texture)) << "the tiles would show nothing";
}

TEST_F(GameDataLots, EveryGroundOfALotUnderConstructionHasItsTexture)
{
    using Site = cVQMConstructionOccupant;
    for (uint32 k = 0; k < Site::kGroundTextureCount; ++k)
    {
        // The instances are evenly spaced: k = 0 gives the base itself, and k = 2 the base plus
        // two steps.
        cHBPersistResourceKey texture{cVQMCellTextureModel::kTextureType, cVQMCellTextureModel::kTextureGroup,
                                      Site::kGroundTextureBase + k * Site::kGroundTextureStep};
        EXPECT_TRUE(mData.Manager()->TestForKey(texture)) << std::hex << texture.instance;
    }
}

// What the tract developer asks of a configuration before it builds on a
// lot of the zone developer's default size: its filter of the developer's
// purpose and wealth takes the lots of that purpose and wealth, one a
// density, and their buildings are the developer's. Industry but the farm
// starts a block with an anchor; no lot stands in water.
TEST_F(GameDataLots, TheFilterOfEachPurposeAndWealthTakesItsLotsOfEachDensity)
{
    // Keyed by purpose, then wealth. The expected lots come from the same table the folder is
    // generated from, and the filter's answer is compared with them.
    std::map<std::pair<uint8, uint8>, std::set<uint32>> lotsOf;
    for (const Folder::GrownBuilding& grown : Folder::GrownBuildings())
        lotsOf[{grown.purpose, grown.wealth}].insert(grown.lot);
    for (const auto& [developer, expected] : lotsOf)
    {
        const auto [purpose, wealth] = developer;
        // The casts to int make the values print as numbers; a uint8 would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message() << "purpose " << int(purpose) << ", wealth " << int(wealth));
        // The filter takes wealth first, the reverse of the map's key. Both are uint8, so swapping
        // them would compile without complaint.
        cVQMLotSizesFilter filter(wealth, purpose);
        mManager->RegisterLotConfigurationFilter(&filter);
        Manager::ConfigurationSet candidates;
        EXPECT_EQ(mManager->GetLotConfigurationsByFilter(candidates, &filter), expected.size());
        std::set<uint32> found;
        // One zone list for each different set of zones. Lots that accept the same zones collapse
        // into one entry, so three lots of which two share a list give a size of 2 and fail the
        // check against 3.
        std::set<std::vector<int>> zoneLists;
        for (cIVQMLotConfiguration* lot : candidates)
        {
            found.insert(lot->GetID());
            std::vector<int> zones;
            for (int zone = 1; zone <= 9; ++zone)
                if (lot->IsCompatibleWithZoneType(zone))
                    zones.push_back(zone);
            zoneLists.insert(zones);
            EXPECT_FALSE(lot->IsCompatibleWithWater());
            // Checked both ways: purposes from kWorksPurpose upward must have the anchor style,
            // and those below it must not.
            EXPECT_EQ(lot->IsCompatibleWithStyle(Folder::kAnchorOccupantGroup),
                      purpose >= Folder::kWorksPurpose);
            std::vector<uint32> types;
            // The lot's building ID is looked up as a family and must resolve to exactly one type,
            // whose profile is then compared with the developer's purpose and wealth.
            mCatalogue->GetBuildingTypesByFamily(types,
                                                 lot->GetPrimaryBuildingConfigurationObject()->mIDs.front());
            ASSERT_EQ(types.size(), 1u);
            const auto& profile = mCatalogue->GetBuildingProfile(types.front());
            EXPECT_EQ(profile.mPurpose, purpose);
            EXPECT_EQ(profile.mWealth, wealth);
        }
        // The count above could match with the wrong lots; comparing the IDs shows that they are
        // the right ones.
        EXPECT_EQ(found, expected);
        EXPECT_EQ(zoneLists.size(), expected.size()) << "two lots of one density";
        mManager->ClearLotConfigurationSet(candidates);
        // The manager was given the address of a local, so the filter must be unregistered before
        // the pass ends and destroys it.
        mManager->UnregisterLotConfigurationFilter(&filter);
    }
}
} // namespace
