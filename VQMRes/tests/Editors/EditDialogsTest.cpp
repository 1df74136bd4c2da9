/*
 * Drives the value dialog and the property view by pressing their buttons, then compares what the
 * editor holds, what the property stores and how the modal run ended. Each helper that makes a
 * window hands its reference over to the window tree and keeps a plain pointer in a shared list,
 * which TearDown goes through before the bed's own TearDown. The rows of settings text decide
 * which controls a dialog gets and which names a view lists, so the ids in the tests must match
 * those rows.
 */
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMRes/Editors/cKZEditValueDlg.h"
#include "VQMRes/tests/Editors/EditorBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each row holds type, count, default, filter, name, help, editor class and display kind. Count 0
// in 0x30 lets the list grow, while count 3 in 0x31 fixes it. The filter is 0 for Hidden, 2 for
// alpha and 1 for the rest, and 0x35 has 0 as its editor class.
constexpr const char* kDialogProperties = R"([Properties]
0x30=UINT32,0,0,1,List,"A list of numbers",Uint32Text,0,
0x31=UINT32,3,1 2 3,1,Beta,"",Uint32Text,0,
0x32=UINT32,1,5,2,alpha,"",Uint32Text,0,
0x33=UINT32,1,6,1,Alpha,"First",Uint32Text,0,
0x34=UINT32,1,7,0,Hidden,"",Uint32Text,0,
0x35=UINT32,1,8,1,No editor,"",0,0,

[ExemplarFilters]
0x10=2
)";

// Goes through DoMessage, so the dialog's own message handling has to find the button's action.
// The view tests below call doButtonPress directly and skip that step.
void Press(cIHBWin* window, uint32 id)
{
    cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
    window->DoMessage(command);
}

struct EditDialogs : EditorBed
{
    EditDialogs() : EditorBed(kDialogProperties) {}
    void TearDown() override
    {
        // The bed's parent window is needed for these calls, so they come before the bed's
        // TearDown.
        for (cIHBWin* dialog : mDialogs)
            parent->ChildDelete(dialog);
        EditorBed::TearDown();
    }

    cKZEditValueDlg* Dialog(cIKZProperty* property)
    {
        cKZEditValueDlg* dialog = new cKZEditValueDlg(property);
        dialog->SetArea(0, 0, 300, 300);
        // The reference is held across ChildAdd, so the dialog cannot die while it is being added.
        // After Release the window tree keeps it alive, and the pointer returned here owns
        // nothing.
        dialog->AddRef();
        parent->ChildAdd(dialog);
        dialog->Release();
        mDialogs.push_back(dialog);
        return dialog;
    }
    cKZPropertyView* View(cIKZProperty& property, uint32 exemplarType)
    {
        cKZPropertyView* view = new cKZPropertyView(property, exemplarType);
        view->AddRef();
        main->ChildAdd(view);
        view->Release();
        mDialogs.push_back(view);
        return view;
    }
    // Reads the pending value in the editor, not the one stored in the property, which lets a test
    // tell the two apart. The dialog must have an editor, as the result of GetEditor is used at
    // once.
    static std::vector<uint32> Held(cKZEditValueDlg* dialog)
    {
        cJXVariant value;
        dialog->GetEditor()->GetValue(value);
        return Values<uint32>(value);
    }
    // Walks the combo until an index has no string, so no count is needed. A view without the
    // combo gives an empty list, which then fails the caller's comparison.
    static std::vector<std::string> Names(cIHBWin* view)
    {
        cJXAutoRefCount<cIHBWinCombo> combo;
        std::vector<std::string> names;
        if (!view->GetChildAs(cKZPropertyView::kPropertyComboID, cIHBWinCombo::kIID, combo.AsPPVoidParam()))
            return names;
        cJXString name;
        for (int index = 0; combo->GetStringFromIndex(index, name); ++index)
            names.push_back(name.ToChar());
        return names;
    }

    std::vector<cIHBWin*> mDialogs;
};

TEST_F(EditDialogs, AddAndRemoveGrowAndShrinkAVariableList)
{
    // The 6 is the element type that the catalog gives UINT32 rows, so the value matches the row
    // of 0x30.
    cJXAutoRefCount<cKZProperty> list(new cKZProperty(0x30, Array(std::vector<uint32>{1, 2}, 6)));
    cKZEditValueDlg* dialog = Dialog(list);
    ASSERT_TRUE(dialog->GetEditor());
    EXPECT_TRUE(dialog->GetChildWindowFromID(cKZEditValueDlg::kAddValueID));
    EXPECT_TRUE(dialog->GetChildWindowFromID(cKZEditValueDlg::kRemoveValueID));
    // Add appends a zero: 1, 2 becomes 1, 2, 0.
    Press(dialog, cKZEditValueDlg::kAddValueID);
    EXPECT_EQ(Held(dialog), (std::vector<uint32>{1, 2, 0}));
    // Three presses on three elements would empty the list, but the last one is refused: 1, 2, 0
    // goes to 1, 2, then to 1, and stays there.
    Press(dialog, cKZEditValueDlg::kRemoveValueID);
    Press(dialog, cKZEditValueDlg::kRemoveValueID);
    Press(dialog, cKZEditValueDlg::kRemoveValueID);
    EXPECT_EQ(Held(dialog), (std::vector<uint32>{1})) << "the last element stays";
    EXPECT_EQ(Values<uint32>(*list->GetPropertyValue()), (std::vector<uint32>{1, 2})) << "until Okay";
}

TEST_F(EditDialogs, OkayStoresTheEditedValueAndCancelLeavesIt)
{
    cJXAutoRefCount<cKZProperty> list(new cKZProperty(0x30, Array(std::vector<uint32>{7}, 6)));
    cKZEditValueDlg* cancelled = Dialog(list);
    Press(cancelled, cKZEditValueDlg::kAddValueID);
    Press(cancelled, cKZEditValueDlg::kCancelID);
    // Cancel ends the run with 0, and the zero added before it is dropped with the dialog.
    EXPECT_EQ(ending->mEnded, std::optional<uint64>(0));
    EXPECT_EQ(Values<uint32>(*list->GetPropertyValue()), (std::vector<uint32>{7}));

    // A second dialog on the same property starts again from 7. The result 7, 0 therefore holds
    // one added zero, not two.
    cKZEditValueDlg* stored = Dialog(list);
    Press(stored, cKZEditValueDlg::kAddValueID);
    Press(stored, cKZEditValueDlg::kOkayID);
    EXPECT_EQ(ending->mEnded, std::optional<uint64>(1));
    EXPECT_EQ(Values<uint32>(*list->GetPropertyValue()), (std::vector<uint32>{7, 0}));
}

TEST_F(EditDialogs, AFixedArrayHasNoAddOrRemoveAndAnUnknownPropertyNoEditor)
{
    cJXAutoRefCount<cKZProperty> fixed(new cKZProperty(0x31, Array(std::vector<uint32>{1, 2, 3}, 6)));
    cKZEditValueDlg* dialog = Dialog(fixed);
    EXPECT_TRUE(dialog->GetChildWindowFromID(cKZEditValueDlg::kOkayID));
    EXPECT_TRUE(dialog->GetChildWindowFromID(cKZEditValueDlg::kCancelID));
    EXPECT_FALSE(dialog->GetChildWindowFromID(cKZEditValueDlg::kAddValueID));

    // 0x35 does have a catalog row, but its editor class is 0, so the dialog comes up without an
    // editor.
    cJXAutoRefCount<cKZProperty> unknown(new cKZProperty(0x35, cJXVariant(uint32(8))));
    cKZEditValueDlg* bare = Dialog(unknown);
    EXPECT_FALSE(bare->GetEditor());
    // With no editor there is nothing to store, so Okay ends with 0, the same result as Cancel. No
    // run has ended earlier in this test, so the 0 comes from this press.
    Press(bare, cKZEditValueDlg::kOkayID);
    EXPECT_EQ(ending->mEnded, std::optional<uint64>(0));
}

TEST_F(EditDialogs, ThePropertyViewListsFilteredNamesInByteOrder)
{
    cKZProperty property;
    // 0x99 has no row under ExemplarFilters, so its mask has every bit set. A row with filter 0
    // still shares no bit with it and stays out.
    cKZPropertyView* any = View(property, 0x99);
    EXPECT_EQ(any->GetFilterMask(), 0xFFFFFFFFu);
    // Capitals sort before small letters, which puts alpha after List. The row named No editor
    // passes the filter with 1 but is not listed either.
    EXPECT_EQ(Names(any), (std::vector<std::string>{"Alpha", "Beta", "List", "alpha"})) << "filter 0 never";
    EXPECT_EQ(any->GetW(), 400);
    EXPECT_EQ(any->GetH(), 450);
    cJXAutoRefCount<cIHBWinText> help;
    ASSERT_TRUE(any->GetChildAs(cKZPropertyView::kHelpLabelID, cIHBWinText::kIID, help.AsPPVoidParam()));
    // First is the help text of Alpha, so the view opens with its first name chosen and that
    // name's help showing.
    EXPECT_STREQ(help->AsIHBWin()->GetCaption().ToChar(), "First");

    // The filter row gives 0x10 the mask 2. Only alpha has that bit; the rows with filter 1 give 1
    // & 2 = 0.
    cKZPropertyView* filtered = View(property, 0x10);
    EXPECT_EQ(Names(filtered), (std::vector<std::string>{"alpha"}));
}

TEST_F(EditDialogs, DoneWritesTheChosenPropertyAndCancelLeavesIt)
{
    cKZProperty property;
    cKZPropertyView* view = View(property, 0x99);
    view->SetFlag(cIHBWin::Modal, true);
    view->doButtonPress(cKZPropertyView::kCancelID);
    // The results run the other way round from the value dialog: here Cancel ends with 1 and Done
    // with 0.
    EXPECT_EQ(ending->mEnded, std::optional<uint64>(1));
    EXPECT_EQ(property.GetPropertyID(), 0u);

    cJXAutoRefCount<cIHBWinCombo> combo;
    ASSERT_TRUE(
        view->GetChildAs(cKZPropertyView::kPropertyComboID, cIHBWinCombo::kIID, combo.AsPPVoidParam()));
    // Index 1 in the sorted names is Beta, which is property 0x31. Done then gives the property
    // that id and the row's default, 1 2 3.
    combo->SetSelection(1, true);
    view->doButtonPress(cKZPropertyView::kDoneID);
    EXPECT_EQ(ending->mEnded, std::optional<uint64>(0));
    EXPECT_EQ(property.GetPropertyID(), 0x31u);
    EXPECT_EQ(Values<uint32>(*property.GetPropertyValue()), (std::vector<uint32>{1, 2, 3}));
}
} // namespace
