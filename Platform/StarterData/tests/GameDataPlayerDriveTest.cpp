// The generated folder's driving: the arrows bound to the drive commands,
// the driving panel's exemplar, and the car group's drive parameters once
// the car group's script and the driving script have run in package order.
#include "Platform/StarterData/Transport/GameDataPlayerDrive.h"

#include "HBFrame/HBWin/Input/cHBWinKeyAcceleratorResFactory.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Interface/GameDataKeys.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Windows/cIHBWinKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace GameDataFolder;

// Passed as a type to the fixture template; both members are static constants, so nothing ever
// makes an object of it.
struct sDrivingPanelLayouts
{
    static constexpr const char* kSuffix = "-driving-panel";
    static constexpr const char* kPackages[] = {"Automata.dat"};
};
using GameDataDrivingPanel = tWrittenGameLayouts<sDrivingPanelLayouts>;

TEST(GameDataPlayerDrive, TheArrowsDriveAndTheDefaultPanelNamesItsLayouts)
{
    cWrittenDataPackage written("-player-drive", kAutomataPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    // The accelerator resource needs its factory in place before the load below, as the manager
    // makes objects through the factory registered for their type.
    ASSERT_TRUE(written.Manager()->RegisterObjectFactory(
        cHBWinKeyAcceleratorResFactory::kCLSID, kKeyAcceleratorType,
        cJXAutoRefCount<cHBWinKeyAcceleratorResFactory>(new cHBWinKeyAcceleratorResFactory)));
    ASSERT_TRUE(written.ReadExemplarsAndModels());
    // The load below is given only a resource id and no manager, so the global has to point at
    // this package's manager first.
    WL::spRM = written.Manager();
    const cJXAutoRefCount<cIHBWinKeyAccelerator> keys =
        VQMLoadKeyAccelerator(cVQMAutomataScriptSystem::kDriveKeysResource);
    ASSERT_TRUE(keys);
    // Up, down, left and right arrows.
    const uint32 arrows[] = {0x26, 0x28, 0x25, 0x27};
    // The command number doubles as the index into arrows: command 2, for example, must be bound
    // to 0x25, the left arrow.
    for (uint32 command = 0; command < 4; ++command)
    {
        uint32 bound[8] = {};
        // Goes in as the room in bound and comes back as the number of keys found, so it is set to
        // 8 again on each pass; otherwise the second command would be offered room for one key
        // only.
        uint32 count = 8;
        keys->GetKeysForAccelerator(command, bound, count);
        // Exactly one key is wanted, so a second key bound to the same command fails as well as a
        // missing one.
        ASSERT_EQ(count, 1u) << command;
        EXPECT_EQ(bound[0], arrows[command]) << command;
    }
    cJXAutoRefCount<cIKZResExemplar> panel;
    // Type and group come from the panel's class and the instance from the data folder, so the
    // lookup succeeds only if the exemplar was written where the game's class expects it.
    ASSERT_TRUE(written.Manager()->GetResource(
        {cVQMPlayerDrivePanel::kExemplarType, cVQMPlayerDrivePanel::kExemplarGroup, kDrivingPanelExemplar},
        cIKZResExemplar::kIID, panel.AsPPVoidParam(), 0, nullptr));
    uint32 layout = 0, status = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(panel->AsIKZPropertyHolder(),
                                                  cVQMPlayerDrivePanel::kPropLayout, layout));
    EXPECT_EQ(layout, kDrivingPanelLayout);
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(panel->AsIKZPropertyHolder(),
                                                  cVQMPlayerDrivePanel::kPropStatusPanel, status));
    EXPECT_EQ(status, kMissionStatusLayout);
    // The global must not outlast the package object whose manager it points to, and that object
    // goes at the end of this test.
    WL::spRM = nullptr;
}

TEST(GameDataPlayerDrive, TheCarGroupDrivesWithItsParameters)
{
    cWrittenDataPackage written("-player-drive-script", {kAdvisorPackage, kAutomataPackage});
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    // Reports in two ways: without an interpreter there is nothing to import from and the test
    // stops, while a count of failed scripts only marks it as failed.
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);
    cVQMOccupantGroupStore groups;
    // The groups are read out of the interpreter's state, so the import has to follow the scripts'
    // run.
    groups.ImportAutomataGroups(lua);
    // Found by its name, with the id checked separately below. The plain pointer holds no
    // reference, so it is read only before the store is cleared.
    const cVQMOccupantGroupTemplate* car = groups.GetAutomataGroup(cJXString("vehicle"));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetGroupID(), kCarGroup);
    ASSERT_NE(car->mpPlayerDriveParams, nullptr);
    // This comparison allows a few units in the last place, enough for rounding on the way through
    // the script.
    EXPECT_FLOAT_EQ(car->mpPlayerDriveParams->mMaxSpeed, kCarTopSpeed);
    EXPECT_GT(car->mpPlayerDriveParams->mAccelPerSecond, 0.0f);
    // The store is emptied before the interpreter it was filled from closes.
    groups.Clear();
    lua->Close();
    // The test never sets this global itself but clears it all the same, so that no later test in
    // the process finds this package's manager.
    WL::spRM = nullptr;
}
} // namespace

// The interpreter builds the knob and the buttons the driving control fills.
TEST_F(GameDataDrivingPanel, ThePanelHoldsTheSpeedKnobAndItsButtons)
{
    cJXAutoRefCount<cIHBWin> panel;
    ASSERT_TRUE(VQMCreateWindowFromScript(kDrivingPanelLayout, mMain, cVQMPlayerDrivePanel::kPanelID,
                                          cIHBWin::kIID, panel.AsPPVoidParam()));
    cJXAutoRefCount<cIHBWinKnob> knob;
    // Asks for the id and the knob interface together, so a control of another kind under that id
    // fails too.
    EXPECT_TRUE(panel->GetChildAs(cVQMPlayerDrivePanel::kSpeedKnob, cIHBWinKnob::kIID, knob.AsPPVoidParam()));
    for (uint32 button : {cVQMPlayerDrivePanel::kZoomInButton, cVQMPlayerDrivePanel::kZoomOutButton,
                          cVQMPlayerDrivePanel::kMinimizeButton})
        EXPECT_NE(panel->GetChildWindowFromID(button), nullptr) << std::hex << button;
    cJXAutoRefCount<cIHBWin> minimised;
    // The minimised form is a layout and a window of its own, not a state of the first panel, so
    // both stand under mMain at once with different ids.
    ASSERT_TRUE(VQMCreateWindowFromScript(kMinimizedDrivingPanelLayout, mMain,
                                          cVQMPlayerDrivePanel::kMinimizedPanelID, cIHBWin::kIID,
                                          minimised.AsPPVoidParam()));
    EXPECT_NE(minimised->GetChildWindowFromID(cVQMPlayerDrivePanel::kMaximizeButton), nullptr);
    // Both windows were made as children of mMain and are removed there; letting go of the local
    // references does not take them off their parent.
    mMain->ChildDelete(panel);
    mMain->ChildDelete(minimised);
}
