// The region screen's panels and dialogs as the starter data lays them out,
// built by the UI script service and answered by clicking their buttons.
#include "Platform/StarterData/Region/GameDataRegionPanels.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "Platform/StarterData/tests/WrittenKeyTable.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/CityView/Panel/VQMWindowTree.h"
#include "VQM000App/RegionDialogs/VQMRegionDialogs.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct sRegionPanelLayouts
{
    static constexpr const char* kSuffix = "-region-panels";
    // The dialogs, the main panel and the map modes' legends below are all built from this one
    // package.
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataRegionPanels = tWrittenLayouts<sRegionPanelLayouts>;

TEST_F(GameDataRegionPanels, TheRegionDialogsAnswerTheirButtons)
{
    using namespace GameDataFolder;
    // Variables the import dialog takes by reference. They start at values easy to recognise, and
    // the path must still read "kept" once the dialog has been cancelled.
    cJXString path("kept");
    int32 region = -5, x = -5, y = -5;
    const struct
    {
        const char* name;
        // The dialogs' results are cast to int64 so that one table can hold them all. Cancel does
        // not have one answer for all: it is 0 for deleting a city and for importing, but -1 for a
        // new region and for loading one.
        std::function<int64()> run;
        uint32 click;
        int64 answer;
    } cases[] = {
        {"delete city, OK", [&] { return int64(VQMDisplayDeleteCityDialog(mMain)); }, kRegionDialogOKButtonID,
         1},
        {"delete city, Cancel", [&] { return int64(VQMDisplayDeleteCityDialog(mMain)); },
         kRegionDialogCancelButtonID, 0},
        {"delete region, OK", [&] { return int64(VQMDisplayDeleteRegionDialog(mMain)); },
         kRegionDialogOKButtonID, 1},
        {"new region, Cancel", [&] { return int64(VQMDisplayNewRegionDialog(mMain)); },
         kRegionDialogCancelButtonID, -1},
        {"load region, Cancel", [&] { return int64(VQMDisplayLoadRegionDialog(mMain)); },
         kRegionDialogCancelButtonID, -1},
        {"import, Cancel", [&] { return int64(VQMDisplayImportCityDialog(mMain, 2, 2, region, x, y, path)); },
         kRegionDialogCancelButtonID, 0},
    };
    for (const auto& c : cases)
    {
        // Tells a dialog that was really answered from one that never opened, whose result could
        // happen to equal the expected answer.
        bool shown = false;
        // Has to be set before the dialog is run, since the call below returns only with the
        // answer and the click must come from inside it. It captures this pass's locals by
        // reference, so each pass sets a new one.
        mPlay = [&](cIHBWin& window)
        {
            shown = true;
            // Opened centred across the screen.
            EXPECT_EQ(window.GetL(), (mMain->GetW() - window.GetW()) / 2) << c.name;
            // The last step, as the click ends the dialog and the window should not be used after
            // it.
            Click(window, c.click);
        };
        EXPECT_EQ(c.run(), c.answer) << c.name;
        EXPECT_TRUE(shown) << c.name;
    }
    EXPECT_STREQ(path.ToChar(), "kept");
}

TEST_F(GameDataRegionPanels, TheDialogsHoldTheControlsTheirProceduresLookFor)
{
    // The ids are written as plain numbers instead of the data's own constants, so that changing a
    // constant there does not quietly change what is expected here.
    const struct
    {
        uint32 layout, window, control, iid;
    } cases[] = {
        {0x8A5AB1CB, 0xEA5BA0D1, 0x2000, cIHBWinTextEdit::kIID},
        {0x8A5AB1CB, 0xEA5BA0D1, 0x1001, cIHBWinBtn::kIID},
        {0x8A5AB1CC, 0x4A5BA0E7, 0x1000, 0x4132242B},
        {0x8A5AB1CD, 0x0A5BA192, 0x1000, cIHBWinTreeView::kIID},
        {0x8A5AB1CD, 0x0A5BA192, 0x2002, cIHBWin::kIID},
    };
    // The dialog is built anew for each row, even when two rows check different controls of the
    // same one.
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cIHBWin> dialog;
        ASSERT_TRUE(
            VQMCreateWindowFromScript(c.layout, mMain, c.window, cIHBWin::kIID, dialog.AsPPVoidParam()))
            << std::hex << c.layout;
        cJXAutoRefCount<cIHBUnknown> control;
        EXPECT_TRUE(dialog->GetChildAsRecursive(c.control, c.iid, control.AsPPVoidParam()))
            << std::hex << c.layout << " " << c.control;
        // Removed on each pass, because the next row may create a window with the same id; the
        // first two rows, for example, share 0xEA5BA0D1.
        mMain->ChildDelete(dialog);
    }
}

TEST_F(GameDataRegionPanels, ThePanelsButtonsLieWhereTheScenarioClicksThem)
{
    using namespace GameDataFolder;
    cJXAutoRefCount<cIHBWin> panel;
    // Makes more than the main panel: the panels it opens are found on mMain below without another
    // create call, and therefore have to be deleted one by one at the end.
    ASSERT_TRUE(VQMCreateWindowFromScript(kRegionMainPanelLayout, mMain, kRegionMainPanelID, cIHBWin::kIID,
                                          panel.AsPPVoidParam()));
    const cJXRect area = RegionMainPanelArea(mMain->GetW(), mMain->GetH());
    // The test positions the panel itself, using only the left and top of the area. The comparison
    // of the whole rectangle that follows therefore checks the layout's width and height, and the
    // buttons' absolute areas are right only after this move.
    panel->HBWinMoveTo(area.left, area.top);
    EXPECT_EQ(panel->GetAreaAbsolute(), area);
    for (uint32 id : kRegionPanelButtonIDs)
    {
        cIHBWin* button = panel->GetChildWindowFromIDRecursive(id);
        ASSERT_NE(button, nullptr) << std::hex << id;
        EXPECT_EQ(button->GetAreaAbsolute(), RegionPanelButtonArea(id, mMain->GetW(), mMain->GetH()));
    }
    // The map's panel carries the map modes, the names and the grid.
    cIHBWin* map = mMain->GetChildWindowFromID(kRegionPanelIDs[1]);
    ASSERT_NE(map, nullptr);
    for (uint32 id : {kRegionMapModeButtonIDs[1], kRegionLabelsButtonID, kRegionGridButtonID})
        EXPECT_NE(map->GetChildWindowFromID(id), nullptr) << std::hex << id;
    // The regions panel, the tallest, carries the picked tile's city
    // buttons and the whole region's in a row below the regions' own, where
    // the scenario clicks them once the panel stands on the main panel.
    cIHBWin* regions = mMain->GetChildWindowFromID(kRegionPanelIDs[0]);
    ASSERT_NE(regions, nullptr);
    const cJXRect panels = RegionPanelsArea(mMain->GetW(), mMain->GetH());
    // The panel must exactly fill the space between its top and the main panel: with tops at 300
    // and 500 it has to be 200 high.
    EXPECT_EQ(regions->GetH(), area.top - panels.top);
    for (uint32 id : {kNewRegionButtonID, kImportCityButtonID, kDeleteCityButtonID, kMakeRegionButtonID})
    {
        cIHBWin* button = regions->GetChildWindowFromID(id);
        ASSERT_NE(button, nullptr) << std::hex << id;
        const cJXRect clicked = RegionPanelButtonArea(id, mMain->GetW(), mMain->GetH());
        // The regions panel has not been moved, so its button's place is worked out from where the
        // panel will stand. With panels.left at 10, a button at 20 and 30 wide spans 30 to 60.
        EXPECT_EQ((cJXRect{panels.left + button->GetL(), panels.top + button->GetT(),
                           panels.left + button->GetL() + button->GetW(),
                           panels.top + button->GetT() + button->GetH()}),
                  clicked)
            << std::hex << id;
    }
    // The opened panels are children of mMain, not of the main panel, so each is deleted on its
    // own.
    for (uint32 id : kRegionPanelIDs)
        mMain->ChildDelete(mMain->GetChildWindowFromID(id));
    mMain->ChildDelete(panel);
}

// Every button of the main panel, of the three panels it opens and of the
// map modes' legends names what it does in its tip.
TEST_F(GameDataRegionPanels, EveryPanelButtonHasATip)
{
    using namespace GameDataFolder;
    cJXAutoRefCount<cIHBWin> main;
    ASSERT_TRUE(VQMCreateWindowFromScript(kRegionMainPanelLayout, mMain, kRegionMainPanelID, cIHBWin::kIID,
                                          main.AsPPVoidParam()));
    cJXAutoRefCount<cIHBWin> legends;
    ASSERT_TRUE(VQMCreateWindowFromScript(kRegionLegendLayout, mMain, 0x0BB0F5E7, cIHBWin::kIID,
                                          legends.AsPPVoidParam()));
    // The two local references and the windows fetched by id go into one list of plain pointers,
    // which stay usable because nothing is deleted until the walk is over.
    std::vector<cIHBWin*> panels{main, legends, mMain->GetChildWindowFromID(0x6BB92BCA)};
    for (uint32 id : kRegionPanelIDs)
        panels.push_back(mMain->GetChildWindowFromID(id));
    size_t buttons = 0;
    // Called for the windows of each panel's tree; the count is captured by reference so that it
    // adds up over all the panels.
    auto visit = [&buttons](cIHBWin& child)
    {
        cJXAutoRefCount<cIHBWinBtn> button;
        // A window that is not a button leaves here, uncounted and without a check of its tip.
        if (!child.QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam()))
            return;
        ++buttons;
        cJXString tip;
        button->GetTipText(tip);
        // At least nine characters, so an empty tip fails and so does a bare word such as "Close".
        EXPECT_GT(tip.Strlen(), 8u) << std::hex << child.GetID();
    };
    for (cIHBWin* panel : panels)
    {
        // A panel looked up by id may be null, and the walk below dereferences it.
        ASSERT_NE(panel, nullptr);
        VQMForEachWindowInTree(*panel, visit);
    }
    // An exact count, so a walk that met no buttons cannot pass for lack of anything to check.
    // Adding or removing a button in one of these layouts means changing this number.
    EXPECT_EQ(buttons, 19u);
    for (uint32 id : kRegionPanelIDs)
        mMain->ChildDelete(mMain->GetChildWindowFromID(id));
    mMain->ChildDelete(mMain->GetChildWindowFromID(0x6BB92BCA));
    mMain->ChildDelete(legends);
    mMain->ChildDelete(main);
}

// The region's keys are the city view's for the commands the region runs:
// the arrows scroll it, Escape leaves the selection, Ctrl+Q quits, Ctrl+X
// opens the cheat box; the city's tools have no key there.
TEST(GameDataRegionKeys, TheArrowsEscapeAndQuitRunTheRegionsCommands)
{
    // Each case gives a key, its modifiers, a flag and the command expected. The flag matters: the
    // left arrow, 0x25, runs one command with true and another with false. A command of 0 stands
    // for a key that runs nothing, as with B and Ctrl+S.
    const sWrittenKeyCase cases[] = {
        {0x25, 0, true, 0x6A935CD8},
        {0x25, 0, false, 0x2A948275},
        {0x28, 0, true, 0x6A935CE2},
        {0x1B, 0, true, 0x6A935CF1},
        {'Q', cHBMessage::kControl, true, 0x6A935E3C},
        {'X', cHBMessage::kControl, true, 0x2A9496C9},
        {'B', 0, true, 0},
        {'S', cHBMessage::kControl, true, 0},
    };
    // Names the region's own accelerator table, so the cases are looked up there and not in the
    // city view's.
    ExpectWrittenKeyCommands("-region-keys", GameDataFolder::kRegionKeyAcceleratorInstance, cases);
}
} // namespace
