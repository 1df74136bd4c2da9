/*
 * Tests an editor for a table of resource keys, held as a flat array with three numbers to a key
 * and shown as one grid row each. A subclass answers in place of the key picker, so a test scripts
 * each pick and can see which key it started from. Values go in by SetValue and come out by
 * GetValue, while the grid and the save button are read separately to check that they keep step.
 * Save sets the state that a later revert returns to.
 */
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "VQMRes/Editors/cKZResKeyTableEntryView.h"
#include "VQMRes/Exemplars/cIKZResKeyTable.h"
#include "VQMRes/tests/Editors/EditorBed.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using Key = cHBPersistResourceKey;

namespace
{
// 0x40 is the table and 0x41 the property whose name labels its rows. The defaults row ties them
// together; Show sets the same four numbers by hand for editors that are not made through the
// catalog.
constexpr const char* kKeyTableProperties = R"([Properties]
0x40=UINT32,0,0,1,Key list,"",0xA7847D6A,0,
0x41=UINT32,3,0,1,Building,"",Uint32Text,0,

[ResKeyTableEditorDefaults]
0x40=0x41 0x10 0x6534284A 0x99
)";

// A key table editor whose picker answers from a list: no answer left is
// a cancelled picker.
class cAnsweredKeyTable : public cKZResKeyTableEntryView
{
public:
    // Used up from the front, one for each pick. A test can refill it between button presses.
    std::deque<Key> mAnswers;
    std::vector<Key> mStarts;

protected:
    // The start key is noted before the check for an answer, so a cancelled pick is recorded too.
    // On a cancel, picked is left as it was.
    bool PickKey(const Key& start, Key& picked) override
    {
        mStarts.push_back(start);
        if (mAnswers.empty())
            return false;
        picked = mAnswers.front();
        mAnswers.pop_front();
        return true;
    }
    // Protected, so the editor cannot live on the stack or be deleted directly; it goes when its
    // last reference is released.
    ~cAnsweredKeyTable() override = default;
};

struct KeyTableEditor : EditorBed
{
    KeyTableEditor() : EditorBed(kKeyTableProperties) {}
    void TearDown() override
    {
        // The pointer is null when a test stopped before making an editor. Otherwise the editor
        // leaves the parent while the bed's windows are still there.
        if (editor)
            parent->ChildDelete(editor);
        EditorBed::TearDown();
    }
    // Made once the bed's window manager runs, which every window joins.
    void Show(const std::vector<uint32>& triples)
    {
        editor = new cAnsweredKeyTable;
        editor->SetKeyPropDefId(0x41);
        editor->SetDefaultKey(Key(0x6534284A, 0x10, 0x99));
        editor->SetValue(Array(triples, 6));
        editor->SetArea(0, 0, 400, 300);
        // A failed ASSERT returns from Show only, not from the test that called it.
        ASSERT_TRUE(parent->ChildAdd(editor));
    }
    std::vector<uint32> Value()
    {
        cJXVariant value;
        editor->GetValue(value);
        return Values<uint32>(value);
    }
    // Reads one column from row 0 to the last used row, including that row. The used range is
    // asked for again on each turn, and the loop stops when the grid reports none. A missing grid
    // also gives an empty list.
    std::vector<std::string> Column(int32 column)
    {
        cJXAutoRefCount<cIHBWinGrid> grid;
        std::vector<std::string> cells;
        if (!editor->GetChildAs(cKZResKeyTableEntryView::kGridID, cIHBWinGrid::kIID, grid.AsPPVoidParam()))
            return cells;
        cJXRect used;
        for (int32 row = 0; grid->GetCellUsedRange(used) && row <= used.bottom; ++row)
        {
            cJXString text;
            grid->GetCellTextValue(column, row, text);
            cells.push_back(text.ToChar());
        }
        return cells;
    }
    void SelectRow(int32 row)
    {
        cJXAutoRefCount<cIHBWinGrid> grid;
        ASSERT_TRUE(
            editor->GetChildAs(cKZResKeyTableEntryView::kGridID, cIHBWinGrid::kIID, grid.AsPPVoidParam()));
        grid->SetSelection(0, row);
    }
    bool SaveEnabled()
    {
        // Tests use this as the visible sign of unsaved changes. The button must exist, since its
        // pointer is used unchecked.
        return editor->GetChildWindowFromID(cKZResKeyTableEntryView::kSaveTableID)->IsEnabled();
    }

    cJXAutoRefCount<cAnsweredKeyTable> editor;
};

TEST_F(KeyTableEditor, TakesWholeTriplesAsKeysAndGivesThemBack)
{
    Show({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(editor->GetTable()->Size(), 2u);
    Key first, second;
    editor->GetTable()->GetEntry(0, first);
    editor->GetTable()->GetEntry(1, second);
    // The flat array puts the group first, but Key takes the type first, so the triple 1, 2, 3
    // becomes Key(2, 1, 3).
    EXPECT_EQ(first, Key(2, 1, 3));
    EXPECT_EQ(second, Key(5, 4, 6));
    // Four numbers make one whole key with one left over. The 4 is dropped, and the two keys held
    // before are replaced, not added to.
    editor->SetValue(Array(std::vector<uint32>{1, 2, 3, 4}, 6));
    EXPECT_EQ(Value(), (std::vector<uint32>{1, 2, 3}));
}

TEST_F(KeyTableEditor, ListsEachKeyUnderTheKeyPropertysName)
{
    Show({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Building(L)", "Building(L)"}));
    // The text keeps the order of the array: group, type, instance.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0x00000001, 0x00000002, 0x00000003",
                                                   "0x00000004, 0x00000005, 0x00000006"}));
}

TEST_F(KeyTableEditor, AddingMarksTheTableUntilSavedAndRevertGoesBackToTheSave)
{
    Show({1, 2, 3});
    // Setting a value from outside does not count as a change.
    EXPECT_FALSE(SaveEnabled());
    editor->mAnswers = {Key(8, 7, 9)};
    editor->doButtonPress(cKZResKeyTableEntryView::kAddKeyID);
    EXPECT_EQ(editor->mStarts, (std::vector<Key>{Key(0x6534284A, 0x10, 0x99)})) << "from the default key";
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_EQ(Value(), (std::vector<uint32>{1, 2, 3, 7, 8, 9}));
    editor->doButtonPress(cKZResKeyTableEntryView::kSaveTableID);
    EXPECT_FALSE(SaveEnabled());

    // Deleting after the save tells the two possible revert points apart: the result has both
    // keys, so revert goes back to the save and not to the single key first given.
    SelectRow(0);
    editor->doButtonPress(cKZResKeyTableEntryView::kDeleteKeyID);
    EXPECT_EQ(Value(), (std::vector<uint32>{7, 8, 9}));
    editor->revertTable();
    EXPECT_EQ(Value(), (std::vector<uint32>{1, 2, 3, 7, 8, 9}));
    EXPECT_FALSE(editor->IsDirty());
    // The grid has to be filled again as well, not only the table behind it.
    EXPECT_EQ(Column(0).size(), 2u);
}

TEST_F(KeyTableEditor, EditingToTheSameKeyOrCancellingChangesNothing)
{
    Show({1, 2, 3});
    SelectRow(0);
    // The picker returns the key that is already there, so the edit must compare the two and leave
    // the table unmarked.
    editor->mAnswers = {Key(2, 1, 3)};
    editor->doButtonPress(cKZResKeyTableEntryView::kEditKeyID);
    EXPECT_EQ(editor->mStarts.back(), Key(2, 1, 3)) << "from the selected key";
    EXPECT_FALSE(SaveEnabled());
    // The one answer was used up by the press before, so this pick comes back as cancelled.
    editor->doButtonPress(cKZResKeyTableEntryView::kEditKeyID);
    EXPECT_FALSE(SaveEnabled()) << "cancelled";
    editor->mAnswers = {Key(20, 10, 30)};
    editor->doButtonPress(cKZResKeyTableEntryView::kEditKeyID);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(Value(), (std::vector<uint32>{10, 20, 30}));
}

TEST_F(KeyTableEditor, TheCatalogHandsItsEditorTheKeyPropertyElseRowsNameProperty0)
{
    const cJXVariant key = Array(std::vector<uint32>{1, 2, 3}, 6);
    // Made through the catalog, so the editor gets 0x41 from the defaults row and nothing is set
    // by hand.
    cJXAutoRefCount<cIKZValueEditView> made = Editor(0x40, &key);
    ASSERT_TRUE(made);
    cJXAutoRefCount<cIHBWinGrid> grid;
    ASSERT_TRUE(made->AsIHBWin()->GetChildAs(cKZResKeyTableEntryView::kGridID, cIHBWinGrid::kIID,
                                             grid.AsPPVoidParam()));
    cJXString name;
    grid->GetCellTextValue(0, 0, name);
    EXPECT_STREQ(name.ToChar(), "Building(L)");

    // This editor is never told its key property or default key. The property id stays 0, which
    // has no catalog row, so the label falls back to the number.
    editor = new cAnsweredKeyTable;
    editor->SetValue(key);
    editor->SetArea(0, 0, 400, 300);
    ASSERT_TRUE(parent->ChildAdd(editor));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"0x00000000(L)"}));
    editor->doButtonPress(cKZResKeyTableEntryView::kAddKeyID);
    // No answers were queued, so the pick is cancelled, yet its start key is still recorded.
    EXPECT_EQ(editor->mStarts, (std::vector<Key>{Key()})) << "the picker starts from (0, 0, 0)";
}
} // namespace
