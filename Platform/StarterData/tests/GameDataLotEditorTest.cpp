/*
 * Builds the lot editor's windows and dialogs from the layouts in the written UserInterface.dat
 * and checks that they hold the controls their classes look up by ID. The fixture opens the
 * package and supplies mMain, the parent window; Build makes one window under it from a layout ID
 * and a window ID. The tests then check the window's class with dynamic_cast and its children by
 * ID, with Has where the control's type matters too. Windows are deleted from mMain once checked,
 * so that later builds under the same parent start without them.
 */
#include "Platform/StarterData/Interface/GameDataLotEditor.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "Platform/StarterData/tests/ChildOfType.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/LotEditor/cVQMLotCompatibilitiesDialog.h"
#include "VQM000App/LotEditor/cVQMLotEditorSelectionDialog.h"
#include "VQM000App/LotEditor/cVQMLotSettingsDialogs.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationChooser.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotChooser.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotEditor.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <gtest/gtest.h>

namespace
{
// Compile-time settings for the fixture template: the suffix that marks this test's data and the
// packages to open.
struct sLotEditorLayouts
{
    static constexpr const char* kSuffix = "-lot-editor";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
// The game's window classes, the editors and choosers among them.
using GameDataLotEditor = tWrittenGameLayouts<sLotEditorLayouts>;

// Makes the window of a layout as a child of parent and returns a counted reference to it. The
// creation call's own result is dropped: the pointer starts null and is set just through the out
// parameter, so callers must test it before use.
cJXAutoRefCount<cIHBWin> Build(cIHBWin* parent, uint32 layout, uint32 id)
{
    cJXAutoRefCount<cIHBWin> window;
    VQMCreateWindowFromScript(layout, parent, id, cIHBWin::kIID, window.AsPPVoidParam());
    return window;
}

} // namespace

// The choosers and editors are made by their classes with every child they
// look for.
TEST_F(GameDataLotEditor, TheLayoutsMakeTheEditorsAndChoosersWithTheirChildren)
{
    const cJXAutoRefCount<cIHBWin> chooser =
        Build(mMain, GameDataFolder::kLotChooserLayout, GameDataFolder::kLotChooserWindowID);
    ASSERT_TRUE(chooser);
    // dynamic_cast needs a raw pointer, hence the explicit call of the conversion operator. A
    // layout that names another window class still builds a window, but the cast then gives null.
    EXPECT_NE(dynamic_cast<cVQMWinLotConfigurationChooser*>(chooser.operator cIHBWin*()), nullptr);
    EXPECT_TRUE(Has<cIHBWinGrid>(*chooser, cVQMWinLotChooserBase::kGridID));
    // Looked up by ID alone at any depth, so these checks prove that the children exist but not
    // what type they are.
    for (uint32 id : {0x091C91BBu, 0x091C91BCu, 0x091C91BDu, 0x0942D1CBu, 0x0942D1CCu})
        EXPECT_NE(chooser->GetChildWindowFromIDRecursive(id), nullptr) << std::hex << id;

    const cJXAutoRefCount<cIHBWin> networkChooser =
        Build(mMain, GameDataFolder::kNetworkLotChooserLayout, GameDataFolder::kNetworkLotChooserWindowID);
    ASSERT_TRUE(networkChooser);
    EXPECT_NE(dynamic_cast<cVQMWinNetworkLotChooser*>(networkChooser.operator cIHBWin*()), nullptr);
    EXPECT_EQ(networkChooser->GetChildWindowFromIDRecursive(0x091C91BD), nullptr) << "it deletes nothing";

    // Both layouts are built under the same window ID, so the editor is deleted at the end of each
    // pass; otherwise mMain would hold two children with one ID.
    for (uint32 layout : {GameDataFolder::kLotEditorLayout, GameDataFolder::kNetworkLotEditorLayout})
    {
        const cJXAutoRefCount<cIHBWin> editor = Build(mMain, layout, cVQMWinLotChooserBase::kEditorWindowID);
        ASSERT_TRUE(editor) << std::hex << layout;
        EXPECT_NE(dynamic_cast<cVQMWinLotConfigurationEditor*>(editor.operator cIHBWin*()), nullptr);
        // Compares two truths, so it works in both directions: the network layout must give the
        // network editor, and the plain layout must not. The cast above has to succeed for both,
        // which holds because the network editor is also a cVQMWinLotConfigurationEditor.
        EXPECT_EQ(dynamic_cast<cVQMWinNetworkLotEditor*>(editor.operator cIHBWin*()) != nullptr,
                  layout == GameDataFolder::kNetworkLotEditorLayout);
        EXPECT_TRUE(Has<cIHBWinBMP>(*editor, cVQMWinLotConfigurationEditor::kCanvasID));
        cIHBWin* canvas = editor->GetChildWindowFromIDRecursive(cVQMWinLotConfigurationEditor::kCanvasID);
        // Ends the test on a missing canvas, since the size checks dereference it.
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetW(), 407);
        EXPECT_EQ(canvas->GetH(), 207);
        EXPECT_NE(editor->GetChildWindowFromIDRecursive(cVQMWinLotConfigurationEditor::kCanvasFrameID),
                  nullptr);
        EXPECT_NE(editor->GetChildWindowFromIDRecursive(cVQMWinLotConfigurationEditor::kStatusLineID),
                  nullptr);
        mMain->ChildDelete(editor);
    }
    mMain->ChildDelete(chooser);
    mMain->ChildDelete(networkChooser);
}

// The settings and selection dialogs hold the controls the editor fills:
// the size boxes list 1 to 16, each list has its sort buttons.
TEST_F(GameDataLotEditor, TheLotSettingsAndSelectionDialogsHoldTheirControls)
{
    using tSettings = cVQMLotSettingsDialogs;
    using tCompatibilities = cVQMLotCompatibilitiesDialog;
    using tSelection = cVQMLotEditorSelectionDialog;
    const cJXAutoRefCount<cIHBWin> size = Build(mMain, tSettings::kSizeLayout, tSettings::kSizeWindow);
    ASSERT_TRUE(size);
    for (uint32 id : {tSettings::kWidthCombo, tSettings::kDepthCombo})
    {
        cJXAutoRefCount<cIHBWinCombo> combo;
        ASSERT_TRUE(size->GetChildAsRecursive(id, cIHBWinCombo::kIID, combo.AsPPVoidParam()));
        cJXString first;
        cJXString last;
        cJXString past;
        // Indexes count from 0, so index 0 holds "1" and index 15 holds "16". Index 16 has to
        // fail, which fixes the list at sixteen entries; the ones between are not read.
        EXPECT_TRUE(combo->GetStringFromIndex(0, first));
        EXPECT_TRUE(combo->GetStringFromIndex(15, last));
        EXPECT_FALSE(combo->GetStringFromIndex(16, past));
        EXPECT_STREQ(first.ToChar(), "1");
        EXPECT_STREQ(last.ToChar(), "16");
    }
    mMain->ChildDelete(size);

    const cJXAutoRefCount<cIHBWin> compatibilities =
        Build(mMain, tCompatibilities::kLayout, tCompatibilities::kWindow);
    ASSERT_TRUE(compatibilities);
    // The road boxes have consecutive IDs from kFirstRoadBox; the first and the fourth are looked
    // up here.
    for (uint32 id :
         {tCompatibilities::kWaterBox, tCompatibilities::kFirstRoadBox, tCompatibilities::kFirstRoadBox + 3})
        EXPECT_TRUE(Has<cIHBWinBtn>(*compatibilities, id)) << std::hex << id;
    for (uint32 id : {tCompatibilities::kSlopeBeforeFoundationSpinner, tCompatibilities::kMaximumSlopeSpinner,
                      tCompatibilities::kMinimumSlopeSpinner, tCompatibilities::kGrowthStageSpinner})
        EXPECT_TRUE(Has<cIHBWinSpinner>(*compatibilities, id)) << std::hex << id;
    for (uint32 id :
         {tCompatibilities::kZoneGrid, tCompatibilities::kWealthGrid, tCompatibilities::kPurposeGrid})
        EXPECT_TRUE(Has<cIHBWinGrid>(*compatibilities, id)) << std::hex << id;
    mMain->ChildDelete(compatibilities);

    // Pairs each selection dialog with the IDs of its sort buttons. The Layout value carries the
    // layout, window and grid IDs together, so one loop serves all four; the base textures have
    // one sort button where the families have two.
    const struct
    {
        tSelection::Layout layout;
        std::vector<uint32> sortButtons;
    } lists[] = {
        {tSelection::kBuildingFamilies, {0xE9432DD7, 0xE9432DD8}},
        {tSelection::kFloraFamilies, {0x69433011, 0x69433012}},
        {tSelection::kPropFamilies, {0x097CEFB2, 0x097CEFB3}},
        {tSelection::kLotBaseTextures, {0x6987B3FA}},
    };
    for (const auto& list : lists)
    {
        const cJXAutoRefCount<cIHBWin> dialog = Build(mMain, list.layout.layout, list.layout.window);
        ASSERT_TRUE(dialog) << std::hex << list.layout.layout;
        EXPECT_TRUE(Has<cIHBWinGrid>(*dialog, list.layout.grid));
        for (uint32 button : list.sortButtons)
            EXPECT_NE(dialog->GetChildWindowFromIDRecursive(button), nullptr) << std::hex << button;
        mMain->ChildDelete(dialog);
    }
}
