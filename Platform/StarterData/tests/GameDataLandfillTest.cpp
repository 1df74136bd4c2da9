// The generated data folder's garbage truck, read back the way the game
// reads it: the truck into the vehicle manager's catalogue with its box
// model, and the landfill's script run as the automata script system runs
// it, its two controller templates imported and linked to the truck's group.
#include "Platform/StarterData/Civic/GameDataLandfill.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/cVQMControllerTemplateStore.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace GameDataFolder;

// The catalogue and the model loader take no resource manager as an argument, so the test points
// WL::spRM at the written package's manager and clears it once both are done. The model key comes
// from the catalogue entry, so the exemplar and the model are proved to fit each other, not just
// to exist.
TEST(GameDataLandfill, TheTruckIsCataloguedAsAVehicleOfItsGroupWearingItsBox)
{
    cWrittenDataPackage written("-landfill", kLandfillPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    WL::spRM = written.Manager();

    cVQMAutomataExemplarCatalog catalog(cVQMVehicleManager::kVehicleExemplarType, 0);
    catalog.ScanExemplars();
    // An assertion that ends the test, because front() on an empty vector is undefined. Exactly
    // one entry also means that no other exemplar in the package passes for a vehicle.
    ASSERT_EQ(catalog.GetExemplarData().size(), 1u);
    const auto& entry = catalog.GetExemplarData().front();
    EXPECT_EQ(entry.automataGroup, kGarbageTruckGroup);
    EXPECT_TRUE(catalog.CanCreateGroup(kGarbageTruckGroup));

    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    ASSERT_TRUE(GetAnimatedModelFromResourceKey(
        entry.modelKey, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())));
    cQ3DBoundingBox bounds;
    model->GetWorldBounds(bounds);
    // Width and depth are taken as differences, so the box may sit anywhere in x and z. Height is
    // checked by its absolute bounds instead: the bottom at 0 and the top at kGarbageTruckHeight.
    EXPECT_FLOAT_EQ(bounds.maximum.x - bounds.minimum.x, kGarbageTruckSide);
    EXPECT_FLOAT_EQ(bounds.maximum.z - bounds.minimum.z, kGarbageTruckSide);
    EXPECT_FLOAT_EQ(bounds.minimum.y, 0.0f) << "standing on the road";
    EXPECT_FLOAT_EQ(bounds.maximum.y, kGarbageTruckHeight);

    // The model and the catalogue's entries go while the resource manager is still set; the global
    // is cleared last, before the package itself leaves scope.
    model = nullptr;
    catalog.Clear();
    WL::spRM = nullptr;
}

// The folder's scripts run in the script system's interpreter, then the
// templates and groups imported in the system's order.
TEST(GameDataLandfill, TheScriptGivesTheLandfillsTruckGeneratorAndAttractorForTheTrucksGroup)
{
    cWrittenDataPackage written("-landfill-script", kLandfillPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    // The interpreter comes back holding what the scripts defined, and the imports below read from
    // it, so it stays open until the stores are cleared.
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);

    cVQMControllerTemplateStore templates;
    templates.ImportAttractorTemplates(lua);
    templates.ImportGeneratorTemplates(lua);
    cVQMOccupantGroupStore groups;
    groups.ImportAutomataGroups(lua);
    // Linking comes after both imports, since it turns the group names in the templates into IDs
    // through the group store. The truck's script group name, for example, comes back as
    // kGarbageTruckGroup, which is then the single entry in automataGroups below. A name the store
    // lacks yields ID 0 and false.
    templates.LinkControllerTemplates(
        [&groups](const cJXString& name, uint32& groupID)
        {
            const cVQMOccupantGroupTemplate* group = groups.GetAutomataGroup(name);
            groupID = group ? group->GetGroupID() : 0;
            return group != nullptr;
        });

    const cVQMOccupantGroupTemplate* truck = groups.GetAutomataGroup(cJXString(kGarbageTruckScriptGroup));
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->GetGroupID(), kGarbageTruckGroup);
    EXPECT_EQ(truck->mClassID, cVQMAutomataScriptSystem::kVehicleClass);

    const tControllerTemplate* generator =
        templates.GetControllerTemplate(cJXString(kGarbageTruckGeneratorTemplate));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->classID, cVQMAutomataGenerator::kCLSID);
    // Comparing the whole vector makes an extra or repeated group fail as well as a missing one.
    EXPECT_EQ(generator->automataGroups, std::vector<uint32>{kGarbageTruckGroup});
    EXPECT_EQ(generator->maxCount, 1u) << "one truck out at a time";
    // Tests a single bit, so the template may carry other flags too.
    EXPECT_NE(generator->flags & uint32(cIVQMAutomataController::kControllerFollowRoads), 0u)
        << "sent out on a road";

    const tControllerTemplate* attractor =
        templates.GetControllerTemplate(cJXString(kGarbageTruckAttractorTemplate));
    ASSERT_NE(attractor, nullptr);
    EXPECT_EQ(attractor->classID, cVQMAutomataAttractor::kCLSID);
    EXPECT_EQ(attractor->automataGroups, std::vector<uint32>{kGarbageTruckGroup});
    EXPECT_FLOAT_EQ(attractor->radius, kGarbageTruckAttractorRadius);

    templates.Clear();
    groups.Clear();
    lua->Close();
    WL::spRM = nullptr;
}
} // namespace
