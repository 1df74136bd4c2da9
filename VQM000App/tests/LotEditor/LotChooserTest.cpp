/*
 * Drives the lot chooser and the network lot editor against the windows, message boxes and lot
 * table of LotEditorBed. The chooser tests send command messages, then read the count of open
 * editors and the texts the boxes noted. Its editors come from the bed through an overridden
 * factory method, so the chooser must be given the bed before a command opens one. The network
 * editor tests call the editor directly and hand it a dialog assembled in the test.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQM000App/LotEditor/cVQMLotEditorDialog.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationChooser.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotEditor.h"
#include "VQM000App/tests/LotEditor/LotEditorBed.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// A chooser whose editors are built in place of their layout, over the bed's
// view.
class cBedLotChooser : public cVQMWinLotConfigurationChooser
{
public:
    // Not owned. SetUp points it at the fixture, which outlives the chooser, and
    // MakeEditorWindow() uses it without a null check.
    LotEditorBed* mpBed = nullptr;

protected:
    cIHBWin* MakeEditorWindow() override
    {
        cJXAutoRefCount<cVQMWinLotConfigurationEditor> editor =
            mpBed->AddEditor<cVQMWinLotConfigurationEditor>();
        // The local holder drops its reference on return, so this extra one is what the caller
        // receives with the raw pointer.
        editor->AddRef();
        return editor;
    }
    ~cBedLotChooser() override = default;
};

struct LotChooserTest : LotEditorBed
{
    void SetUp() override
    {
        LotEditorBed::SetUp();
        chooser = new cBedLotChooser;
        chooser->mpBed = this;
        chooser->SetArea(0, 300, 300, 460);
        ASSERT_TRUE(main->ChildAdd(chooser));
        // The grid is added under kGridID because the layout that would normally bring it is not
        // loaded. The two lots follow before Deliver(), so they are in the table when the
        // chooser's pending work runs.
        cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid);
        AddChild(chooser, grid, cVQMWinLotChooserBase::kGridID, 0, 20, 300, 120);
        lots.Add(0x1111, "Corner Shop", 1, 1);
        lots.Add(0x2222, "Farm House", 2, 2);
        Deliver();
    }
    void TearDown() override
    {
        // The chooser leaves its parent before the base TearDown() takes down the view that holds
        // its editors.
        main->ChildDelete(chooser);
        chooser = nullptr;
        LotEditorBed::TearDown();
    }
    // Selects the row whose text is the ID as eight hex digits: 0x2222 is looked up as
    // "0x00002222", ten characters that fit the buffer with their terminator. A lot that is not
    // listed fails the test here.
    void Select(uint32 id)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08x", id);
        int32 column = 0;
        int32 row = 0;
        cIHBWinGrid* grid = chooser->GetGrid();
        ASSERT_TRUE(grid->FindCellText(text, uint32(-1), 0, 1, 0, 0x7FFFFFFF, column, row, true)) << text;
        grid->SetSelection(0, row);
    }
    // Hands the message straight to the chooser, so a box it raises has been answered and noted by
    // the time this returns.
    void Command(uint32 control)
    {
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 0};
        chooser->DoMessage(command);
    }

    cJXAutoRefCount<cBedLotChooser> chooser;
};

TEST_F(LotChooserTest, ALotOpensInOneEditorOnly)
{
    // The table's lots are listed; nothing is open yet.
    cJXRect used;
    ASSERT_TRUE(chooser->GetGrid()->GetCellUsedRange(used));
    // The used range includes both its ends, hence the + 1: two lots give a bottom one above the
    // top.
    EXPECT_EQ(used.bottom - used.top + 1, 2);
    // Without a loose-file folder the lot cannot be opened for editing.
    Select(0x2222);
    Command(cVQMWinLotChooserBase::kEditCommand);
    ASSERT_FALSE(boxes->mTexts.empty());
    EXPECT_EQ(boxes->mTexts.back(), "Unable to open the lot for editing.");
    EXPECT_EQ(boxes->mCaptions.back(), "No can do");
    EXPECT_EQ(chooser->GetOpenEditorCount(), 0u);

    Command(cVQMWinLotChooserBase::kNewCommand);
    Command(cVQMWinLotChooserBase::kNewCommand);
    EXPECT_EQ(chooser->GetOpenEditorCount(), 2u) << "new lots open whatever is selected";
    // The selected row is still 0x2222, while both open editors hold new lots with ID 0.
    EXPECT_FALSE(chooser->IsSelectedLotBeingEdited());
}

TEST_F(LotChooserTest, ClosingAsksForEachModifiedEditorAndCancelKeepsThem)
{
    Command(cVQMWinLotChooserBase::kNewCommand);
    Command(cVQMWinLotChooserBase::kNewCommand);
    ASSERT_EQ(chooser->GetOpenEditorCount(), 2u);
    // A single cancel for two modified editors. Exactly one noted text then proves that the first
    // refusal stops the round before the second editor asks.
    boxes->mAnswers = {0x53018147};
    boxes->mTexts.clear();
    Command(cVQMWinLotChooserBase::kCloseCommand);
    Deliver();
    EXPECT_EQ(boxes->mTexts, std::vector<std::string>{"Do you want to save this lot configuration?"});
    EXPECT_EQ(chooser->GetOpenEditorCount(), 2u);
    EXPECT_EQ(chooser->GetParentWin(), main) << "a refused close leaves the chooser open";
    // One "no" for each editor. Both close unsaved, and the chooser then leaves its parent; the
    // fixture's own reference keeps it valid for the check.
    boxes->mAnswers = {0x53018149, 0x53018149};
    Command(cVQMWinLotChooserBase::kCloseCommand);
    Deliver();
    EXPECT_EQ(chooser->GetOpenEditorCount(), 0u);
    EXPECT_EQ(chooser->GetParentWin(), nullptr) << "the chooser stays once its editors closed";
}

TEST_F(LotChooserTest, AnOpenLotCannotBeOpenedAgainNorDeleted)
{
    Command(cVQMWinLotChooserBase::kNewCommand);
    ASSERT_EQ(chooser->GetOpenEditorCount(), 1u);
    // A lot of the new lot's ID, 0 until it is saved.
    lots.Add(0, "New Lot", 1, 1);
    // The table grew after the list was filled, so the list is built again; otherwise Select(0)
    // would find no row.
    chooser->SetupLotConfigurationList();
    Select(0);
    boxes->mTexts.clear();
    Command(cVQMWinLotChooserBase::kEditCommand);
    EXPECT_EQ(boxes->mTexts,
              std::vector<std::string>{"The lot you are trying to edit is already open for editing."});
    // back() on an empty vector is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(boxes->mTexts.empty());
    Command(cVQMWinLotConfigurationChooser::kDeleteCommand);
    EXPECT_EQ(boxes->mTexts.back(), "The lot you are trying to delete is currently open for editing.");
    EXPECT_EQ(chooser->GetOpenEditorCount(), 1u);
}

struct NetworkLotEditorTest : LotEditorBed
{
    void SetUp() override
    {
        LotEditorBed::SetUp();
        editor = AddEditor<cVQMWinNetworkLotEditor>();
    }
    void TearDown() override
    {
        // A test may have closed the editor already, which leaves it without a parent to delete it
        // from.
        if (editor->GetParentWin())
            editor->GetParentWin()->ChildDelete(editor);
        editor = nullptr;
        LotEditorBed::TearDown();
    }
    cJXAutoRefCount<cVQMWinNetworkLotEditor> editor;
};

TEST_F(NetworkLotEditorTest, ANewNetworkLotDressesTheRoadPieceOnOneCell)
{
    // An empty key opens a new lot instead of reading one.
    ASSERT_TRUE(editor->Open(cHBPersistResourceKey()));
    EXPECT_EQ(editor->GetNetworkLotConfiguration().mNetworkPieceId, cVQMWinNetworkLotEditor::kNewLotPiece);
    uint32 width = 0;
    uint32 depth = 0;
    editor->GetLotConfiguration()->GetSize(width, depth);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(depth, 1u);
    EXPECT_EQ(Caption(editor), "Lot Editor -- New Lot *");
    cJXString name;
    editor->GetNetworkLotConfiguration().GetName(name);
    EXPECT_STREQ(name.ToChar(), "New Lot");
}

TEST_F(NetworkLotEditorTest, TheCompatibilitiesDialogEditsEdgesFlagsAndOption)
{
    ASSERT_TRUE(editor->Open(cHBPersistResourceKey()));
    cJXAutoRefCount<cHBWin> dialog(new cHBWin);
    dialog->SetArea(0, 0, 400, 300);
    ASSERT_TRUE(view->ChildAdd(dialog));
    // Sixteen boxes with consecutive IDs, four to a row. They are all put at the same spot, so the
    // positions checked below can come only from FillCompatibilities().
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            AddChild(dialog, new cHBWinBtn, 0x49D56570 + uint32(4 * row + column), 10, 10, 20, 20);
    cJXAutoRefCount<cHBWinOptGrp> option(new cHBWinOptGrp);
    AddChild(dialog, option, 0x2C3E4529, 200, 10, 100, 80);
    // Each button's ID is the value the group reports when that button is chosen.
    for (uint32 value = 1; value <= 3; ++value)
        AddChild(option, new cHBWinBtn, value, 0, int32(20 * value), 80, 20);

    cVQMNetworkLotConfiguration& lot = editor->GetNetworkLotConfiguration();
    lot.mPattern = {0, 0, 0, 0};
    lot.mFlipMode = 0;
    cVQMLotEditorDialog held(dialog.operator cHBWin*());
    editor->FillCompatibilities(held);
    EXPECT_EQ(option->GetValue(), 1u) << "option 0 shows as 1";
    // Row 2, column 3 has ID base + 11. It is expected at left 10 + 3 * 20 = 70 and top 10 + 2 *
    // 20 = 50, with the column named first in its caption.
    cIHBWin* box = dialog->GetChildWindowFromID(0x49D56570 + 4 * 2 + 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetL(), 10 + 3 * 20);
    EXPECT_EQ(box->GetT(), 10 + 2 * 20);
    EXPECT_EQ(Caption(box), "3:2");
    cJXAutoRefCount<cIHBWinBtn> tick;
    ASSERT_TRUE(box->QueryInterface(cIHBWinBtn::kIID, tick.AsPPVoidParam()));
    tick->SetChecked(true);
    option->SetValue(3);
    // Cleared so that the final check sees a change made by ApplyCompatibilities() alone.
    editor->SetDataHasChanged(false);
    editor->ApplyCompatibilities(held);
    // Each pattern entry is a row and each bit a column: column 3 of row 2 sets 1 << 3 = 0x08 in
    // entry 2. The option is stored one lower than shown, so 3 becomes 2.
    EXPECT_EQ(lot.mPattern[2], 0x08);
    EXPECT_EQ(lot.mPattern[0], 0);
    EXPECT_EQ(lot.mFlipMode, 2);
    EXPECT_TRUE(editor->IsModified());
}
} // namespace
