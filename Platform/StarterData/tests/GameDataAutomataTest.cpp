// The generated data folder's automaton, read back the way a base automata
// manager reads it: its exemplar into the manager's catalogue, its model
// through the model factory.
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Advisors/GameDataSituations.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace GameDataFolder;

TEST(GameDataAutomata, TheAutomatonIsCataloguedForItsExemplarTypeAndItsModelLoads)
{
    cWrittenDataPackage written("-automata", kAutomataPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    // The catalogue's scan and the model loader take no manager as an argument, so the global one
    // has to point at the written data before either is called.
    WL::spRM = written.Manager();

    cVQMAutomataExemplarCatalog catalog(kAutomatonExemplarType, 0);
    catalog.ScanExemplars();
    ASSERT_EQ(catalog.GetExemplarData().size(), 1u);
    // The entry is a reference into the catalogue's own data, so it must not be used after the
    // catalogue is cleared. The size asserted above makes front() valid.
    const auto& entry = catalog.GetExemplarData().front();
    EXPECT_EQ(entry.automataGroup, kAutomatonGroup);
    EXPECT_EQ(entry.modelKey,
              (cHBPersistResourceKey{kModelType, kAutomatonModelGroup, kAutomatonModelInstance}));
    EXPECT_TRUE(catalog.CanCreateGroup(kAutomatonGroup));
    // A catalogue for another exemplar type, scanning the same data, must stay empty. This shows
    // that the entry above was found by its type and not merely because it is in the package.
    cVQMAutomataExemplarCatalog otherType(kAutomatonExemplarType + 1, 0);
    otherType.ScanExemplars();
    EXPECT_TRUE(otherType.GetExemplarData().empty()) << "no game manager makes it";

    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    // The loader writes the model through the address of the smart pointer, which then holds the
    // reference until it is set to null below.
    ASSERT_TRUE(GetAnimatedModelFromResourceKey(
        entry.modelKey, reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())));
    cQ3DBoundingBox bounds;
    model->GetWorldBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.maximum.x - bounds.minimum.x, kAutomatonModelSide);
    // The height is measured as well as the width, since a model lying flat would have the right
    // width but no such height.
    EXPECT_FLOAT_EQ(bounds.maximum.y - bounds.minimum.y, kAutomatonModelSide) << "standing upright";

    // The model and the catalogue's entries are let go while the written data is still there. The
    // global pointer is cleared last, so it does not outlive the manager it points to.
    model = nullptr;
    catalog.Clear();
    WL::spRM = nullptr;
}

// The road crews' worker, as the pedestrian manager catalogues its kind,
// and the crews' vehicle model, as the vehicle manager loads it by key.
TEST(GameDataAutomata, TheRoadCrewsWorkerIsCataloguedAndTheirVehicleModelLoads)
{
    cWrittenDataPackage written("-automata-crew", kAutomataPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    WL::spRM = written.Manager();

    cVQMAutomataExemplarCatalog workers(kWorkerExemplarType, 0);
    workers.ScanExemplars();
    // The package also holds the automaton of the test above, so a count of one shows that the
    // scan leaves out exemplars of other types.
    ASSERT_EQ(workers.GetExemplarData().size(), 1u);
    EXPECT_EQ(workers.GetExemplarData().front().automataGroup, kWorkerGroup);
    EXPECT_TRUE(workers.CanCreateGroup(kWorkerGroup));

    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    // The crews' vehicle is loaded straight from its key, with no catalogue entry in between, so
    // this checks the model and its key only.
    ASSERT_TRUE(GetAnimatedModelFromResourceKey(
        {kModelType, kCrewVehicleModelGroup, kCrewVehicleModelInstance},
        reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())));
    cQ3DBoundingBox bounds;
    model->GetWorldBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.maximum.x - bounds.minimum.x, kCrewVehicleModelSide);

    model = nullptr;
    workers.Clear();
    WL::spRM = nullptr;
}

// Run as the script system runs it: the package scripts of the group in the
// sandboxed interpreter, then the groups imported from what they leave.
TEST(GameDataAutomata, TheAutomataScriptMakesTheAutomatonGroupAndNamesItsControllers)
{
    cWrittenDataPackage written("-automata-script", kAutomataPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(written, failed);
    // A missing interpreter ends the test before the number of failed scripts is looked at,
    // because a count of 0 says nothing if none could run.
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);

    for (const auto& [table, name] :
         {std::pair{"attractor", kScriptedAttractor}, {"generator", kScriptedGenerator}})
    {
        // GetGlobal leaves the table on top of the Lua stack, and GetField looks the name up in
        // the table at that index. Emptying the stack afterwards lets the second table start from
        // the same state.
        ASSERT_TRUE(KZLuaHelp::GetGlobal(lua, table)) << table;
        EXPECT_TRUE(KZLuaHelp::GetField(lua, name, lua->GetTop())) << name;
        lua->SetTop(0);
    }
    cVQMOccupantGroupStore groups;
    groups.ImportAutomataGroups(lua);
    groups.ImportOccupantGroups(lua);
    // Linking comes after both imports, so that the groups of both kinds are already in the store.
    groups.LinkOccupantGroups(lua);
    // Automata groups are found by name and occupant groups by number, so the ID checked next
    // shows that the script gave the name the same group as the exemplar has.
    const cVQMOccupantGroupTemplate* walker = groups.GetAutomataGroup(cJXString(kScriptedAutomataGroup));
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetGroupID(), kAutomatonGroup);
    EXPECT_EQ(walker->mClassID, cVQMAutomataScriptSystem::kVehicleClass);
    const cVQMOccupantGroupTemplate* lot = groups.GetOccupantGroup(kScriptedOccupantGroupID);
    ASSERT_NE(lot, nullptr);
    // The occupant group's name must not turn up among the automata groups, which shows that the
    // store keeps the two kinds apart.
    EXPECT_EQ(groups.GetAutomataGroup(cJXString(kScriptedOccupantGroup)), nullptr) << "no automata group";

    // The store is cleared before the interpreter it was filled from is closed, and the global
    // pointer is cleared before the written data goes away.
    groups.Clear();
    lua->Close();
    WL::spRM = nullptr;
}

// A mission's car is made beside one of the town's grown buildings, whose
// count the managers keep, which also earns the car for the Vehicles menu.
TEST(GameDataAutomata, TheCarsComeFromTheTownsBuildingsWhichTheManagersCount)
{
    // This is the advisors' package, run by the same script runner as the automata's.
    cWrittenDataPackage written("-car-sources", kAdvisorPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);
    cVQMOccupantGroupStore groups;
    groups.ImportAutomataGroups(lua);
    groups.ImportTrackBuildingGroups(lua);
    const cVQMOccupantGroupTemplate* cars = groups.GetAutomataGroup(cJXString("vehicle"));
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->GetGroupID(), kCarGroup);
    // The group the cars come from and the only group counted are checked against the same
    // constant. If the script changed one without the other, cars would be sought beside buildings
    // that nobody counts.
    EXPECT_EQ(cars->mSourceBuildingGroup, kCarSourceBuildings);
    // The whole list is compared, so a further counted group would fail as well.
    EXPECT_EQ(groups.GetTrackBuildingGroups(), std::vector<uint32>{kCarSourceBuildings});
    groups.Clear();
    lua->Close();
    WL::spRM = nullptr;
}
} // namespace
