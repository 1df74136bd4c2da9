// The generated data folder's props, read back the way the game reads them:
// through the resource manager with the placement properties' own factory,
// and into the prop manager's catalogue.
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/OnceWrittenDataFolder.h"
#include "Platform/StarterData/tests/StarterDataTestFolders.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cVQMPropPlacementProperties.h"
#include "VQMLib/Properties/cVQMPropPlacementPropertiesFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

TEST(GameDataProps, ThePropExemplarsAndPlacementPropertiesReadThroughTheirFactoriesIntoTheCatalogue)
{
    // The suffix gives this test a folder of its own, so its open package does not meet the files
    // of tests that use another suffix.
    const fs::path parent = fs::path(std::string(kWrittenDataFolder) + "-props");
    std::string failure;
    ASSERT_TRUE(cOnceWrittenDataFolder::CopyInto(parent, failure)) << failure;

    // Declared ahead of the manager and so destroyed after it: the references to the factories and
    // the manager are dropped while the framework object still exists.
    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    ASSERT_TRUE(running.Start(manager));
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    cJXAutoRefCount<cVQMPropPlacementPropertiesFactory> placements(new cVQMPropPlacementPropertiesFactory);
    // Each factory serves one resource type, and both are registered before the first GetResource,
    // which relies on them to turn the stored bytes into objects.
    manager->RegisterObjectFactory(0x453429B3, cIKZResExemplar::kType, exemplars);
    manager->RegisterObjectFactory(cVQMPropPlacementPropertiesFactory::kCLSID,
                                   cVQMPropPlacementProperties::kType, placements);
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = parent / GameDataFolder::kFolderName / GameDataFolder::kPropPackage;
    // The steps depend on each other in this order, and the first one that fails keeps the rest
    // from running.
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    manager->RegisterDBSegment(*package);

    cJXAutoRefCount<cIHBPersistResource> resource;
    ASSERT_TRUE(manager->GetResource({cVQMPropPlacementProperties::kType, GameDataFolder::kPropExemplarGroup,
                                      GameDataFolder::kPlacementPropertiesInstance},
                                     cIHBPersistResource::kIID, resource.AsPPVoidParam(), 0, nullptr));
    // GetResource hands out the general interface; the cast shows that the object really is the
    // placement class. The pointer holds no reference of its own and is good only until resource
    // is cleared near the end.
    const auto* properties = dynamic_cast<cVQMPropPlacementProperties*>(resource.operator->());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->mFirstFlag, GameDataFolder::kPlacementFirstFlag);
    // Index 79 is the eightieth element, so the check shows that the fill reaches at least that
    // far into the block.
    EXPECT_EQ(properties->mBlock[79], GameDataFolder::kPlacementBlockFill);

    // The prop's type number is also the instance of its exemplar's key, so one value serves both
    // for the resource lookup here and for the catalogue below.
    for (const uint32 type : {GameDataFolder::kLampPropType, GameDataFolder::kControllerPropType})
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        ASSERT_TRUE(manager->GetResource({cIKZResExemplar::kType, GameDataFolder::kPropExemplarGroup, type},
                                         cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
        uint32 exemplarType = 0;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), 0x10, exemplarType));
        EXPECT_EQ(exemplarType, GameDataFolder::kPropExemplarType);
        uint8 nightChange = 0;
        // The result is left unchecked on purpose: a prop without the property keeps the 0 set
        // above, which is right for the controller, while the lamp passes only if a 1 was read.
        cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                          cVQMPropDeveloper::kPropertyNightChange, nightChange);
        EXPECT_EQ(nightChange, type == GameDataFolder::kLampPropType ? 1 : 0)
            << "only the lamp lights up at night";
    }

    // The prop manager's catalogue takes both types from the package.
    WL::spRM = manager;
    // A static call that is handed no manager, so the global is set just before it. It fills the
    // catalogue before any prop manager object exists.
    cVQMPropManager::LoadAllStandardPropExemplarData(nullptr);
    cJXAutoRefCount<cVQMPropManager> props(new cVQMPropManager);
    for (const uint32 type : {GameDataFolder::kLampPropType, GameDataFolder::kControllerPropType})
    {
        EXPECT_TRUE(props->IsPropTypeValid(type)) << std::hex << type;
        cHBPersistResourceKey key;
        // The key is compared only when the call has filled it, as the second half is skipped
        // after a failure.
        EXPECT_TRUE(props->GetPropKeyFromType(type, key) && key.group == GameDataFolder::kPropExemplarGroup);
    }
    // The catalogue is static and outlives props, so it is emptied by hand, while the manager and
    // the package are still in place.
    cVQMPropManager::ClearCatalogue();
    WL::spRM = nullptr;

    // The loaded object is let go before its package is unregistered and closed; properties points
    // to nothing usable from here on.
    resource = nullptr;
    manager->UnregisterDBSegment(*package);
    package->Close();
    package->Shutdown();
}
} // namespace
