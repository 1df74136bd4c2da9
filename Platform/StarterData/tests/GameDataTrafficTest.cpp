// The generated data folder's car and pedestrian, read back the way the
// vehicle and pedestrian managers read them: each exemplar into its
// manager's catalogue under the manager's own group, its model through the
// model factory.
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataCatalogItems.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <gtest/gtest.h>

namespace
{
using namespace GameDataFolder;

TEST(GameDataTraffic, TheCarAndThePedestrianAreCataloguedInTheirManagersGroupsAndTheirModelsLoad)
{
    cWrittenDataPackage written("-traffic", kTrafficPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    WL::spRM = written.Manager();

    struct tKind
    {
        uint32 exemplarType;
        uint32 group;
        float length;
        // Listed in the Vehicles menu once the city earns it.
        bool earned;
    };
    // The groups the automata scripts make by default and the managers
    // people the network with.
    static_assert(kCarGroup == cVQMAutomataScriptSystem::kVehicleGroup);
    static_assert(kPedestrianGroup == cVQMAutomataScriptSystem::kPedestrianGroup);
    const tKind kinds[] = {
        {cVQMVehicleManager::kVehicleExemplarType, cVQMVehicleManager::kVehicleGroup, kCarModelLength, true},
        {cVQMPedestrianManager::kExemplarKind, cVQMPedestrianManager::kDefaultGroup, kPedestrianModelLength,
         false}};
    for (const tKind& kind : kinds)
    {
        cVQMAutomataExemplarCatalog catalog(kind.exemplarType, kind.group);
        catalog.ScanExemplars();
        ASSERT_EQ(catalog.GetExemplarData().size(), 1u) << std::hex << kind.group;
        const auto& entry = catalog.GetExemplarData().front();
        EXPECT_EQ(entry.automataGroup, kind.group);
        EXPECT_TRUE(catalog.CanCreateGroup(kind.group)) << std::hex << kind.group;
        cIKZPropertyHolder* holder = entry.exemplar->AsIKZPropertyHolder();
        EXPECT_EQ(holder->HasProperty(kEarnedVehicleProperty), kind.earned) << std::hex << kind.group;
        EXPECT_EQ(holder->HasProperty(kVehicleMenuNameProperty), kind.earned) << std::hex << kind.group;
        for (const uint32 iconProperty : kVehicleMenuIconProperties)
        {
            uint32 icon = 0;
            EXPECT_EQ(cKZPropertyHelp::GetPropertyValue(holder, iconProperty, icon), kind.earned);
            cHBPersistResourceKey iconKey{kImageType, kCatalogIconGroup, icon};
            EXPECT_EQ(written.Manager()->TestForKey(iconKey), kind.earned) << std::hex << iconProperty;
        }
        // The managers spawn a kind on a layer only when it serves it.
        cJXRandomSuper random;
        for (uint32 layer : {1u, 7u})
            EXPECT_EQ(catalog.ChooseRandomExemplar(kind.group, layer, 30, 30, random), &entry)
                << std::hex << kind.group << " layer " << layer;

        cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
        ASSERT_TRUE(GetAnimatedModelFromResourceKey(
            entry.modelKey, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())))
            << std::hex << kind.group;
        cQ3DBoundingBox bounds;
        model->GetWorldBounds(bounds);
        EXPECT_FLOAT_EQ(bounds.maximum.z - bounds.minimum.z, kind.length) << std::hex << kind.group;
        model = nullptr;
        catalog.Clear();
    }
    WL::spRM = nullptr;
}
} // namespace
