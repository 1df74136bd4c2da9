/*
 * Checks a combo box's selection, its drop-down list and its text field. The fixture fills a
 * read-only box with four strings under a parent that notes messages, and a script put in place of
 * the window manager's modal loop looks at the open list and returns the chosen index. Text fields
 * come from the class registry, where a global setting decides whether the test gets none, a fake
 * or the real editor. That setting has to be chosen before the box is asked for its field, and is
 * put back after each test.
 */
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint64 kComboTestID = 45;
constexpr uint64 kComboChanged = cIHBWinCombo::NotifyChanged;
// -1 widened to 64 bits, the result with which a list's loop reports that nothing was chosen.
const uint64 kComboCancelled = uint64(int64(-1));

// What the test's class registry makes for the text editor's class.
enum class eEditors
{
    kNone,
    kFake,
    kReal,
};
// A global because the registry calls a plain function that cannot see the fixture.
eEditors gEditors = eEditors::kNone;

// The holder is a temporary: it lets go at the end of the statement, after QueryInterface has
// given the caller its own reference. With kNone the result is false, as if the class had no
// maker.
bool MakeEditor(uint32 iid, void** out)
{
    if (gEditors == eEditors::kReal)
        return cJXAutoRefCount<cHBWinTextEdit>(new cHBWinTextEdit)->QueryInterface(iid, out);
    if (gEditors == eEditors::kFake)
        return cJXAutoRefCount<cFakeTextEdit>(new cFakeTextEdit)->QueryInterface(iid, out);
    return false;
}

class cComboTestDirector : public cJXCOMDllDirector
{
public:
    cComboTestDirector() { AddCls(cIHBWinTextEdit::kCLSID, &MakeEditor); }
    uint32 GetDirectorID() const override { return 0x7E57C0B0; }
};

// A read-only combo box with ID 45 at (10, 10, 110, 30) in the noting
// parent, holding "zero", " one ", "two" and "three". Modal loops run the
// test's script.
struct Combo : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        Make(false);
    }
    // The director stays attached for the rest of the run, so the setting must return to kNone or
    // later tests would find an editor.
    void TearDown() override
    {
        gEditors = eEditors::kNone;
        ControlTestBed::TearDown();
    }
    void Make(bool editable)
    {
        combo = new cHBWinCombo(editable);
        combo->SetID(uint32(kComboTestID));
        combo->SetArea(10, 10, 110, 30);
        // Index -2 appends, so the strings end up at 0 to 3 in this order.
        for (const char* text : {"zero", " one ", "two", "three"})
            combo->InsertString(cJXString(text), -2);
        ASSERT_TRUE(parent->ChildAdd(combo->AsIHBWin()));
        ASSERT_TRUE(combo->Init());
        // Drops whatever the set-up itself caused, so tests start with no notices.
        parent->mMessages.clear();
    }
    bool Key(uint32 key, uint32 flags = 0)
    {
        cHBMessage message{cHBMessage::KeyDown, key, flags, 0};
        return combo->AsIHBWin()->DoMessage(message);
    }
    std::vector<std::vector<uint64>> Notices()
    {
        Deliver();
        auto notices = parent->Commands();
        parent->mMessages.clear();
        return notices;
    }
    // Opens the list, whose loop ends with result after `during` ran.
    void Open(uint64 result, std::function<void(cIHBWin*)> during = nullptr)
    {
        // Stands in for the modal loop: the list exists while this runs, so its width is read
        // here. Afterwards `opened` serves only to tell whether a list was shown and must not be
        // followed.
        windows->modalLoop = [this, result, during](cIHBWin* list)
        {
            opened = list;
            openedWidth = list->GetW();
            if (during)
                during(list);
            return result;
        };
        // x = 95 hits the arrow button, which covers 84 to 100 of the control's width.
        cHBMessage click = cHBMessage::Mouse(cHBMessage::MouseDownL, 95, 5, 0);
        combo->AsIHBWin()->DoMessage(click);
        windows->modalLoop = nullptr;
    }

    static void UseEditors(eEditors editors)
    {
        // Static because the directory is handed the director's address and outlives a single
        // test; the flag keeps it from being added twice.
        static cComboTestDirector director;
        static bool attached = false;
        if (!attached)
            JXGetCOMDllDirector()->AddDirector(&director);
        attached = true;
        gEditors = editors;
    }

    cHBWinCombo* combo = nullptr;
    cIHBWin* opened = nullptr;
    int32 openedWidth = 0;
};
} // namespace

TEST_F(Combo, UpAndDownStepTheSelectionAndNotifyUntilAnEnd)
{
    ASSERT_TRUE(combo->SetSelection(1, false));
    EXPECT_TRUE(Key(0x26));
    EXPECT_EQ(combo->GetSelection(), 0);
    EXPECT_TRUE(Key(0x26));
    // Two keys but one notice: the first moves from 1 to 0, the second finds itself at the end, is
    // still handled, and changes nothing.
    EXPECT_EQ(Notices(), (std::vector<std::vector<uint64>>{{kComboChanged, kComboTestID, 0}}));
    Key(0x25);
    ASSERT_EQ(parent->mMessages.size(), 1u) << "other keys go to the notification target";
    EXPECT_EQ(parent->mMessages[0], (cHBMessage{cHBMessage::KeyDown, 0x25, 0, 0}));
    EXPECT_EQ(combo->GetLineInput(), nullptr);
}

TEST_F(Combo, InsertingAndRemovingKeepTheSelectionIndexInsideTheList)
{
    combo->SetSelection(2, false);
    EXPECT_TRUE(combo->InsertString(cJXString("first"), 0));
    // The index stays 2 although the new first string shifts "two" to 3, so a different string is
    // selected now.
    EXPECT_EQ(combo->GetSelection(), 2) << "the index is kept";
    EXPECT_FALSE(combo->InsertString(cJXString("nowhere"), -3));
    combo->SetSelection(4, false);
    EXPECT_TRUE(combo->RemoveString(cJXString("three")));
    // "three" was selected at 4, the last of five. With four left that index is gone, so the
    // selection drops to 3.
    EXPECT_EQ(combo->GetSelection(), 3) << "moved back onto the last string";
    cJXString text;
    int index = 0;
    EXPECT_TRUE(combo->GetSelection(index, text));
    EXPECT_STREQ(text.ToChar(), "two");
    EXPECT_FALSE(combo->GetStringFromIndex(4, text));
    EXPECT_FALSE(combo->SetSelection(-1, true));
    combo->RemoveAllStrings();
    EXPECT_EQ(combo->GetSelection(), -1);
}

TEST_F(Combo, TheListOpensBelowWithTheStringsAndItsChoiceIsNotified)
{
    combo->SetSelection(1, false);
    // The loop's result 3 becomes the selection. The script checks what holds only while the list
    // is open, including that the box refuses to be disabled.
    Open(3,
         [this](cIHBWin* list)
         {
             EXPECT_EQ(list->GetID(), cHBWinCombo::kListID);
             EXPECT_EQ(list->GetAreaAbsolute().top, 130) << "directly below the control";
             EXPECT_EQ(list->GetAreaAbsolute().left, 110);
             EXPECT_TRUE(combo->IsDroppedDown());
             EXPECT_EQ(combo->GetArrowCell(), 2);
             EXPECT_FALSE(combo->AsIHBWin()->SetFlag(cIHBWin::Enabled, false)) << "no disabling while open";
             void* listBox = nullptr;
             ASSERT_TRUE(list->QueryInterface(cIHBWinListBox::kIID, &listBox));
             auto* entries = static_cast<cIHBWinListBox*>(listBox);
             EXPECT_EQ(entries->GetLineCount(), 4);
             EXPECT_EQ(entries->GetSelection(), 1);
             // Gives back the reference QueryInterface added.
             entries->Release();
         });
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(combo->GetSelection(), 3);
    EXPECT_EQ(Notices(), (std::vector<std::vector<uint64>>{{kComboChanged, kComboTestID, 0}}));
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->GetArrowCell(), 1);
    EXPECT_TRUE(combo->AsIHBWin()->IsEnabled());

    Open(kComboCancelled);
    EXPECT_EQ(combo->GetSelection(), 3) << "cancelled";
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Combo, FittingTheWidestStringWidensTheListWithinTheMainWindow)
{
    cJXAutoRefCount<cFixedAdvanceFont> wide(new cFixedAdvanceFont(10, 10));
    combo->SetFont(wide);
    combo->InsertString(cJXString(std::string(30, 'w').c_str()), -2);
    Open(kComboCancelled);
    EXPECT_EQ(openedWidth, 100) << "the control's width without flag 0x1";
    combo->SetFlag(cIHBWinCombo::kFlagFitWidest);
    Open(kComboCancelled);
    // 30 characters of 10 px make 300, and 8 are added around them. The 70 characters below would
    // need 708 and are cut to the limit.
    EXPECT_EQ(openedWidth, 308);
    combo->InsertString(cJXString(std::string(70, 'w').c_str()), -2);
    Open(kComboCancelled);
    EXPECT_EQ(openedWidth, 624) << "the main window's width less 16";
}

TEST_F(Combo, ClicksReportedByAReadOnlyFieldOpenTheList)
{
    cHBMessage fieldClick{cHBWinCombo::kFieldClickL, 0, 3, 4};
    Open(kComboCancelled);
    opened = nullptr;
    // Sets the loop directly, because Open would also send a click on the arrow, and here the
    // field's message alone must open the list.
    windows->modalLoop = [this](cIHBWin* list)
    {
        opened = list;
        return kComboCancelled;
    };
    EXPECT_TRUE(combo->AsIHBWin()->DoMessage(fieldClick));
    EXPECT_NE(opened, nullptr);
    opened = nullptr;
    combo->SetEditable(true);
    EXPECT_TRUE(combo->AsIHBWin()->DoMessage(fieldClick)) << "consumed";
    EXPECT_EQ(opened, nullptr) << "an editable field keeps its click";
    windows->modalLoop = nullptr;

    cHBMessage changed{cHBWinCombo::kFieldChanged, 0, 0, 0};
    combo->AsIHBWin()->DoMessage(changed);
    EXPECT_EQ(Notices(), (std::vector<std::vector<uint64>>{{kComboChanged, kComboTestID, 0}}));
}

TEST_F(Combo, WithoutAnArrowImageTheButtonIsSixteenWideAndAsHighAsTheControl)
{
    // The arrow button takes the last 16 of the 100 px, from 84 to 100, over the full height of
    // 20.
    EXPECT_EQ(combo->GetButtonRect(), (cJXRect{84, 0, 100, 20}));
    cIHBBuffer* image = nullptr;
    cJXRect cells;
    EXPECT_FALSE(combo->GetComboDownArrow(image, cells));
    EXPECT_EQ(combo->GetTextEdit(), nullptr) << "no text editor is registered";
}

TEST_F(Combo, TheTextFieldFromTheRegistryShowsTheTrimmedSelection)
{
    // The box was made before this call, yet it still gets its field: it asks the registry again
    // when the field is wanted.
    UseEditors(eEditors::kFake);

    cIHBWinTextEdit* edit = combo->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    // Valid only because kFake was chosen above; with the real editor this cast would be wrong.
    auto* fake = static_cast<cFakeTextEdit*>(edit);
    EXPECT_EQ(fake->GetID(), cHBWinCombo::kTextFieldID);
    EXPECT_EQ(fake->mEditFlags, 0x600) << "one line, Return reported, read-only";
    EXPECT_EQ(fake->mGutterX, 3u);
    EXPECT_TRUE(fake->mbOutline);
    combo->SetSelection(1, false);
    // String 1 is stored as " one " with a blank on each side.
    EXPECT_STREQ(fake->mText.ToChar(), "one");
    combo->SetFontColor(cIHBWinCombo::FontColorNormal, 0xFF123456);
    EXPECT_EQ(fake->mColours[0], 0xFF123456u);
    combo->SetEditable(true);
    EXPECT_TRUE(fake->IsFlagSet(cIHBWinTextEdit::kFlagEditable));
    EXPECT_EQ(fake->GetW(), 84 - 1) << "up to the button, less its gutter";
}

TEST_F(Combo, TheRealEditorShowsTheSelectionAndTakesTypingOnceEditable)
{
    UseEditors(eEditors::kReal);
    cIHBWinTextEdit* edit = combo->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->AsIHBWin()->GetID(), cHBWinCombo::kTextFieldID);
    combo->SetSelection(1, false);
    EXPECT_STREQ(edit->GetText().Data(), "one");
    EXPECT_EQ(edit->GetLineCount(), 1u);
    cHBMessage typed{cHBMessage::Character, 'x', 0, 0};
    edit->AsIHBWin()->DoMessage(typed);
    EXPECT_STREQ(edit->GetText().Data(), "one") << "read-only";
    combo->SetEditable(true);
    // Puts the insertion point behind the last character, so the typed x gives "onex".
    edit->SetInsertionIndex(0xFFFFFFFF);
    edit->AsIHBWin()->DoMessage(typed);
    EXPECT_STREQ(edit->GetText().Data(), "onex");
    EXPECT_EQ(edit->AsIHBWin()->GetW(), 84 - 1);
}
