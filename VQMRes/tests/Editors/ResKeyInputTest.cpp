/*
 * Tests a dialog that picks an instance number and a file name for a resource key. The search for
 * a free number and the making of the name are static functions, tested first without windows; the
 * search asks a callback which numbers are taken. The later tests show the dialog, type into its
 * fields by setting text and sending the change notice, and read back the key, the spinner, the
 * file name and the modal result.
 */
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQMRes/Editors/cKZResKeyInputView.h"
#include "VQMRes/tests/Editors/EditorBed.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// current is the number before the spin and value the one after it. Which of them is larger gives
// the direction of the search.
int32 NextFree(uint32 current, int32 value, const std::set<uint32>& taken)
{
    return cKZResKeyInputView::getNextID(current, value,
                                         [&](uint32 instance) { return taken.count(instance) > 0; });
}

TEST(ResKeyInput, TheSpinnerStepsOverTakenInstancesInItsDirection)
{
    // The two ways round the range differ. A spun value beyond 0x7FFF starts again at 1, so 0x9000
    // with 1 and 2 taken gives 3, but a search that steps up past 0x7FFF goes on at 0. Downwards,
    // both cases continue at 0x7FFF.
    const struct
    {
        uint32 current;
        int32 value;
        std::set<uint32> taken;
        int32 expected;
    } cases[] = {
        {5, 6, {6, 7}, 8},             // up from 5
        {8, 7, {7, 6, 5}, 4},          // down from 8
        {5, 0x9000, {1, 2}, 3},        // past the last instance: from 1 up
        {5, 0, {0x7FFF}, 0x7FFE},      // below 1: from the last instance down
        {0x7FFE, 0x7FFF, {0x7FFF}, 0}, // up past the last continues at 0
        {2, 1, {1}, 0x7FFF},           // down past 1 continues at the last
        {5, 9, {}, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextFree(c.current, c.value, c.taken), c.expected) << c.current << " -> " << c.value;
}

TEST(ResKeyInput, AFullFolderKeepsTheSpunValueAfterOneCycle)
{
    // Counts the questions to prove that the search ends. With 0x7FFF as the last instance, each
    // number from 0 up is asked once, 32768 in all, and then the spun value 6 is kept though it is
    // taken.
    long asked = 0;
    const int32 next = cKZResKeyInputView::getNextID(5, 6,
                                                     [&](uint32)
                                                     {
                                                         ++asked;
                                                         return true;
                                                     });
    EXPECT_EQ(next, 6);
    EXPECT_EQ(asked, long(cKZResKeyInputView::kLastInstance) + 1);
}

TEST(ResKeyInput, TheFileNameKeepsOnlyLettersOfTheName)
{
    // The space and the 2 at the end each become an underscore, and one more separates the name
    // from the number, which makes three in a row.
    EXPECT_STREQ(cKZResKeyInputView::FormFileName(cJXString("My House 2"), 5).ToChar(),
                 "My_House___00000005");
    // Without a name there is no separator either.
    EXPECT_STREQ(cKZResKeyInputView::FormFileName(cJXString(""), 5).ToChar(), "00000005");
    // The accented letter is two bytes in UTF-8 and each is replaced, so with the slash there are
    // three underscores before the x. The number is written in small hexadecimal digits.
    EXPECT_STREQ(cKZResKeyInputView::FormFileName(cJXString("Caf\xC3\xA9/x"), 0x1F).ToChar(),
                 "Caf___x_0000001f");
}
} // namespace

namespace
{
struct ResKeyInputDialog : EditorBed
{
    ResKeyInputDialog() : EditorBed("") {}

    cJXAutoRefCount<cKZResKeyInputView> Dialog()
    {
        // The key is given as type, group, instance, so the dialog starts at instance 5.
        cJXAutoRefCount<cKZResKeyInputView> dialog(new cKZResKeyInputView({0x6534284A, 0xA8FBD372, 5}));
        dialog->SetArea(0, 0, cKZResKeyInputView::kWidth, cKZResKeyInputView::kHeight);
        EXPECT_TRUE(parent->ChildAdd(dialog));
        return dialog;
    }
    // Setting the text is not enough: the dialog acts on the change notice, which is sent by hand
    // here and carries the editor's address.
    static void Type(cKZResKeyInputView& dialog, uint32 id, const char* text)
    {
        cJXAutoRefCount<cIHBWinTextEdit> editor;
        ASSERT_TRUE(dialog.GetChildAs(id, cIHBWinTextEdit::kIID, editor.AsPPVoidParam()));
        editor->SetText(cJXString(text), false);
        cHBMessage changed{cIHBWinTextEdit::kNotifyChange, uint64(static_cast<cIHBWinTextEdit*>(editor)), 0,
                           0};
        dialog.DoMessage(changed);
    }
};

TEST_F(ResKeyInputDialog, TypedHexadecimalSetsTheInstanceAndTheSpinner)
{
    cJXAutoRefCount<cKZResKeyInputView> dialog = Dialog();
    // Both spellings are hexadecimal, so 1F without a prefix is also 31.
    for (const char* typed : {"0x1F", "1F"})
    {
        Type(*dialog, cKZResKeyInputView::kInstanceEditorID, typed);
        EXPECT_EQ(dialog->GetKey().instance, 31u) << typed;
        cJXAutoRefCount<cIHBWinSpinner> spinner;
        ASSERT_TRUE(dialog->GetChildAs(cKZResKeyInputView::kSpinnerID, cIHBWinSpinner::kIID,
                                       spinner.AsPPVoidParam()));
        EXPECT_EQ(spinner->GetValue(), 31) << typed;
    }
    Type(*dialog, cKZResKeyInputView::kNameEditorID, "My House 2");
    // The number in the name is the instance typed in the loop above, not the 5 the dialog began
    // with.
    EXPECT_STREQ(dialog->GetFileName().ToChar(), "My_House___0000001f");
}

TEST_F(ResKeyInputDialog, OKAndCancelEndTheModalRunWithTheirResults)
{
    cJXAutoRefCount<cKZResKeyInputView> dialog = Dialog();
    EXPECT_TRUE(dialog->doButtonPress(cKZResKeyInputView::kOKID));
    EXPECT_EQ(ending->mEnded, cKZResKeyInputView::kResultOK);
    // The dialog is still there after OK, so a second press simply replaces the recorded result.
    EXPECT_TRUE(dialog->doButtonPress(cKZResKeyInputView::kCancelID));
    EXPECT_EQ(ending->mEnded, cKZResKeyInputView::kResultCancel);
    // An id that is not one of its buttons is reported as not handled.
    EXPECT_FALSE(dialog->doButtonPress(0x1234));
}
} // namespace
