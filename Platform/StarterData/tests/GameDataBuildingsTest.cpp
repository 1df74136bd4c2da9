// The generated data folder's buildings, read the way a new city reads them:
// through the resource manager into the building catalogue.
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Advisors/GameDataRewards.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/tests/Growth/GrowthDeveloperWorld.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace
{
using Catalogue = cVQMBuildingDevelopmentSimulator;

// The catalogue is given no arguments: it finds its resources and its message server through the
// WL globals. Both must therefore be set before StaticInit, and must stay set until the catalogue
// is gone.
TEST(GameDataBuildings, TheCatalogueReadsTheBuildingsFoundationAndWallAndAnnouncesTheCount)
{
    cWrittenDataPackage data("-buildings", GameDataFolder::kBuildingPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    cIHBPersistResourceManager* manager = data.Manager();
    // Exemplar records become objects through this factory, so it is registered before the
    // catalogue first reads the folder.
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    ASSERT_TRUE(manager->RegisterObjectFactory(GameDataFolder::cPackageWriter::kExemplarFactoryClass,
                                               cIKZResExemplar::kType, exemplars));
    cFakeMessageServer2 server;
    WL::spRM = manager;
    WL::spMS2 = &server;
    Catalogue::StaticInit();
    {
        // The inner scope releases the catalogue before StaticShutdown runs and the globals are
        // cleared.
        cJXAutoRefCount<Catalogue> catalogue(new Catalogue);
        std::vector<uint32> types;
        catalogue->GetAllBuildingTypes(types);
        EXPECT_EQ(types.size(), GameDataFolder::kBuildingTypeCount);
        // The same count as the whole catalogue's, so the folder's buildings must all be of the
        // one family.
        EXPECT_EQ(catalogue->GetBuildingTypesByFamily(types, GameDataFolder::kBuildingFamily),
                  GameDataFolder::kBuildingTypeCount);
        const auto& house = catalogue->GetBuildingProfile(GameDataFolder::kHouseBuildingType);
        EXPECT_EQ(house.mPurpose, 1);
        EXPECT_EQ(house.mWealth, 1);
        EXPECT_EQ(house.mCapacity, GameDataFolder::kHouseCapacity);
        // Shows that a size was read, without tying the test to the house's measurements.
        EXPECT_GT(house.mSize[0], 0.0f);
        EXPECT_STREQ(catalogue->GetBuildingName(GameDataFolder::kShopBuildingType).ToChar(),
                     "Generated shop");
        // This capacity is a plain number, unlike the house's, so a change to the factory's
        // capacity in the folder must be made here as well.
        EXPECT_EQ(catalogue->GetBuildingProfile(GameDataFolder::kFactoryBuildingType).mCapacity, 20u);
        // The same vector is passed again and then compared whole, so the call has to replace the
        // earlier list of building types, not add to it.
        EXPECT_EQ(catalogue->GetAllFoundationTypes(types), 1u);
        EXPECT_EQ(types, std::vector<uint32>{GameDataFolder::kFoundationType});
        EXPECT_EQ(catalogue->GetAllLotRetainingWallTypes(types), 1u);
        EXPECT_EQ(types, std::vector<uint32>{GameDataFolder::kRetainingWallType});
    }
    const auto posted = server.Posted(Catalogue::kMsgBuildingTypesUpdated);
    // One message for the whole reading, not one for each type. The assertion also guards the
    // index on the next line.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetData2(), GameDataFolder::kBuildingTypeCount);
    Catalogue::StaticShutdown();
    // The server is a local of this test; a pointer left in the global would dangle for whichever
    // test runs next.
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}

// A building without a model stands unseen: each building of the folder,
// grown, civic or emergency, and the lamp post names a model for every view
// that its package holds, and the grown buildings each have their own.
std::vector<uint32> ModelsOfBuildings(cIHBPersistResourceManager& manager, uint32 group,
                                      const std::vector<uint32>& types)
{
    // A building whose exemplar, model key or key length is wrong adds nothing, so callers also
    // compare the list's size with the number of types they asked for. Repeated models are kept,
    // which lets a caller look for buildings that share one.
    std::vector<uint32> models;
    for (const uint32 type : types)
    {
        SCOPED_TRACE(testing::Message() << std::hex << "building " << group << ", " << type);
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(manager.GetResource({cIKZResExemplar::kType, group, type}, cIKZResExemplar::kIID,
                                        exemplar.AsPPVoidParam(), 0, nullptr));
        std::vector<uint32> key;
        // The null test comes first, so a building without an exemplar never has its properties
        // asked for.
        if (!exemplar || !cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                            cVQMModelMakerUtility::kModelKeyInstance, key))
        {
            ADD_FAILURE() << "no model";
            continue;
        }
        // The box is one model for every view: a model made for one view
        // would face the camera in all of them.
        EXPECT_TRUE(exemplar->AsIKZPropertyHolder()->HasProperty(cVQMModelMakerUtility::kWorldModelProperty));
        EXPECT_EQ(key.size(), 3u);
        // The expectation above reports a wrong length but doesn't stop, so this keeps the three
        // indexes below within the vector.
        if (key.size() != 3u)
            continue;
        // The property holds type, group and instance in that order, as the key takes them.
        cHBPersistResourceKey model{key[0], key[1], key[2]};
        EXPECT_TRUE(manager.TestForKey(model));
        // A model that no package holds has been reported by now but still counts. Just the
        // instance is kept, so models that differ in type or group alone would look the same to
        // the caller.
        models.push_back(key[2]);
    }
    return models;
}

// The grown buildings come from the folder's own table, while the other types are listed by hand
// against the folder's counts. A new school, for instance, raises kSchoolBuildingTypeCount and
// fails here until its type joins the list.
TEST(GameDataBuildings, EachBuildingNamesAModelThatItsPackageHolds)
{
    namespace Folder = GameDataFolder;
    // Exemplars and models are looked up through one manager, so the packages that hold either
    // have to be open together.
    cWrittenDataPackage data(
        "-building-models",
        std::vector<const char*>{Folder::kBuildingPackage, Folder::kCivicPackage, Folder::kEmergencyPackage,
                                 Folder::kSchoolPackage, Folder::kParkPackage, Folder::kLandmarkPackage,
                                 Folder::kRewardPackage, Folder::kPropPackage, Folder::kPropModelPackage});
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    cIHBPersistResourceManager* manager = data.Manager();
    ASSERT_TRUE(
        manager->RegisterObjectFactory(Folder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                       cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    std::vector<uint32> grownTypes;
    for (const Folder::GrownBuilding& building : Folder::GrownBuildings())
        grownTypes.push_back(building.type);
    const std::vector<uint32> grown = ModelsOfBuildings(*manager, Folder::kBuildingExemplarGroup, grownTypes);
    // The set drops repeats: with five building types, two of which shared a model, it would hold
    // four and the check would fail.
    EXPECT_EQ(std::set<uint32>(grown.begin(), grown.end()).size(), Folder::kBuildingTypeCount)
        << "each in a colour of its own";
    // The folder has two fire station types. This one is filed in the civic group, the other among
    // the emergency buildings below.
    EXPECT_EQ(
        ModelsOfBuildings(*manager, Folder::kCivicExemplarGroup, {Folder::kCivicFireStationBuildingType})
            .size(),
        1u);
    // The lots' and roads' lamp post too.
    EXPECT_EQ(ModelsOfBuildings(*manager, Folder::kPropExemplarGroup, {Folder::kLampPropType}).size(), 1u);
    EXPECT_EQ(ModelsOfBuildings(*manager, Folder::kEmergencyBuildingGroup,
                                {Folder::kFireStationBuildingType, Folder::kHospitalBuildingType,
                                 Folder::kClinicBuildingType, Folder::kPoliceStationBuildingType})
                  .size(),
              Folder::kEmergencyBuildingTypeCount);
    EXPECT_EQ(ModelsOfBuildings(*manager, Folder::kSchoolExemplarGroup,
                                {Folder::kElementarySchoolBuildingType, Folder::kHighSchoolBuildingType})
                  .size(),
              Folder::kSchoolBuildingTypeCount);
    EXPECT_EQ(ModelsOfBuildings(*manager, Folder::kParkExemplarGroup,
                                {Folder::kSmallParkBuildingType, Folder::kPlazaBuildingType})
                  .size(),
              Folder::kParkBuildingTypeCount);
    EXPECT_EQ(
        ModelsOfBuildings(*manager, Folder::kLandmarkExemplarGroup, {Folder::kClockTowerBuildingType}).size(),
        Folder::kLandmarkBuildingTypeCount);
    EXPECT_EQ(
        ModelsOfBuildings(*manager, Folder::kRewardExemplarGroup, {Folder::kTownHallBuildingType}).size(),
        Folder::kRewardBuildingTypeCount);
}

// A new city grows in the style panel's four styles and turns to the next
// every forty years; each of them in force must leave the homes, shops and
// offices something to grow, so every one of those buildings carries all
// four.
TEST(GameDataBuildings, TheTuningPutsThePanelsStylesInForceAndTheHomesShopsAndOfficesCarryThemAll)
{
    namespace Folder = GameDataFolder;
    using Tract = cVQMTractDeveloper;
    cWrittenDataPackage data("-styles-tuning", Folder::kBuildingPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    cIHBPersistResourceManager* manager = data.Manager();
    ASSERT_TRUE(
        manager->RegisterObjectFactory(Folder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                       cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    // The tuning is compared with this as a whole vector, so the order and the number of styles
    // count too. The buildings further down need only contain the four, in whatever order and
    // beside other groups.
    const std::vector<uint32> panelStyles = {0x2000, 0x2001, 0x2002, 0x2003};
    cJXAutoRefCount<cIKZResExemplar> tuning;
    ASSERT_TRUE(manager->GetResource({Tract::kTuningType, Tract::kTuningGroup, Tract::kTuningInstance},
                                     cIKZResExemplar::kIID, tuning.AsPPVoidParam(), 0, nullptr) &&
                tuning);
    std::vector<uint32> styles;
    // Stays zero if the tuning lacks the property, so a missing value can't pass for the default
    // of forty.
    int32 years = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(tuning->AsIKZPropertyHolder(), Tract::kPropStyles, styles));
    EXPECT_EQ(styles, panelStyles);
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(tuning->AsIKZPropertyHolder(),
                                                  Tract::kPropYearsBetweenStyleChanges, years));
    EXPECT_EQ(years, Tract::kDefaultYearsBetweenStyleChanges);

    for (const Folder::GrownBuilding& building : Folder::GrownBuildings())
    {
        // Purposes 1 to 3 are the homes, shops and offices. A building of purpose 5, say, is
        // passed over and need not carry the styles.
        if (building.purpose < 1 || building.purpose > 3)
            continue;
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        ASSERT_TRUE(
            manager->GetResource({cIKZResExemplar::kType, Folder::kBuildingExemplarGroup, building.type},
                                 cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
            exemplar)
            << building.name;
        std::vector<uint32> groups;
        // The result can be ignored: without the property the vector stays empty, and the loop
        // below then reports the building once for each of the four styles.
        cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), Catalogue::kPropOccupantGroups,
                                          groups);
        for (const uint32 style : panelStyles)
            EXPECT_NE(std::find(groups.begin(), groups.end(), style), groups.end())
                << building.name << " is not of style " << std::hex << style;
    }
}

// The building menus list a building by its occupant group and place it by
// its lot: each listed building carries its menu's group beside its own, a
// description and an icon the folder holds, and its lot is the one whose
// building it is.
TEST(GameDataBuildings, TheBuildingsTheMenusListCarryTheirGroupAndPlaceThemselvesByTheirLot)
{
    namespace Folder = GameDataFolder;
    // No package is named here; OpenAllPackages opens them instead, because the menus list
    // buildings of many kinds, and their icons and lots must be found as well. It runs only if the
    // folder itself opened.
    cWrittenDataPackage data("-building-menus", std::vector<const char*>{});
    ASSERT_TRUE(data.IsOpen() && data.OpenAllPackages()) << data.Failure();
    cIHBPersistResourceManager* manager = data.Manager();
    ASSERT_TRUE(
        manager->RegisterObjectFactory(Folder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                       cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    cFakeMessageServer2 server;
    WL::spRM = manager;
    WL::spMS2 = &server;
    Catalogue::StaticInit();
    // Made after the globals are set, and initialised before a lot is asked for.
    cJXAutoRefCount<cVQMLotConfigurationManager> lots(new cVQMLotConfigurationManager);
    lots->Init();
    cJXAutoRefCount<Catalogue> catalogue(new Catalogue);
    for (const Folder::sBuildingMenuItem& item : Folder::BuildingMenuItems())
    {
        SCOPED_TRACE(testing::Message() << std::hex << "building " << item.buildingType);
        cHBPersistResourceKey key;
        // A menu item gives just the type, so the catalogue supplies the full key, group included.
        ASSERT_TRUE(catalogue->GetBuildingKeyFromType(item.buildingType, key));
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        ASSERT_TRUE(manager->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
        const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        std::vector<uint32> groups;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, Catalogue::kPropOccupantGroups, groups));
        // Exactly one: a group written twice fails just as a missing one does.
        EXPECT_EQ(std::ranges::count(groups, item.occupantGroup), 1);
        cJXString description;
        EXPECT_TRUE(
            cKZPropertyHelp::GetPropertyValue(holder, nVQMUI::kCatalogDescriptionProperty, description));
        // A description that is present but empty would pass the read above, so its length is
        // checked as well.
        EXPECT_GT(description.Strlen(), 0u);
        uint32 icon = 0;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, nVQMUI::kCatalogIconProperty, icon));
        // The property stores an instance alone; the image type and the icon group are fixed, and
        // an icon filed under another group isn't found.
        cHBPersistResourceKey iconKey{Folder::kImageType, Folder::kCatalogIconGroup, icon};
        EXPECT_TRUE(manager->TestForKey(iconKey));
        // A plain pointer that this test doesn't release, used only while the lot manager is
        // alive.
        cIVQMLotConfiguration* lot = lots->GetLotConfiguration(item.lotID);
        ASSERT_NE(lot, nullptr);
        const cVQMLotConfigurationObject* building = lot->GetPrimaryBuildingConfigurationObject();
        ASSERT_NE(building, nullptr);
        // The whole list is compared, so a lot that named a second building beside the right one
        // would fail.
        EXPECT_EQ(building->mIDs, std::vector<uint32>{item.buildingType});
    }
    // Taken down in the reverse order of use: the catalogue and the lots go while the globals
    // still point at the manager and the server, then their static parts, and the globals last.
    catalogue = nullptr;
    lots->Shutdown();
    lots = nullptr;
    cVQMLotConfigurationManager::StaticShutdown(nullptr);
    Catalogue::StaticShutdown();
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}

// A construction site draws its scaffold with the textures of its rows,
// one per zoom; a missing one draws that part a plain white.
TEST(GameDataBuildings, TheScaffoldHasEachOfItsTexturesAtEveryZoom)
{
    using cSite = cVQMConstructionOccupant;
    cWrittenDataPackage data("-scaffold", GameDataFolder::kBuildingPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    for (int row = 0; row < cSite::kTextureRows; ++row)
        for (int zoom = 0; zoom < cSite::kZoomCount; ++zoom)
        {
            // A row's textures have consecutive instances, starting from the row's own id at zoom
            // 0. With a base of 0x100, zoom 3 looks for 0x103, so the folder must fill the whole
            // run without a gap.
            cHBPersistResourceKey texture(GameDataFolder::kTextureType, GameDataFolder::kBindingTextureGroup,
                                          cSite::kScaffoldTextureResId[row] + uint32(zoom));
            EXPECT_TRUE(data.Manager()->TestForKey(texture)) << "row " << row << ", zoom " << zoom;
        }
}
} // namespace
