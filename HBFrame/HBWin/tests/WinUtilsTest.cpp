/*
 * Checks the helpers that find a window by ID below a given root and then change it or read its
 * state. The WinUtils bed places its buttons one level down, inside inner, while the tests pass
 * parent as the root, so each lookup has to search past the direct children. A helper that finds
 * no window, or one of the wrong kind, is expected to answer false. The last test covers something
 * separate: how a dialog passes a key equivalent to the child that owns it.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinDlg.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

namespace
{
// Toggle buttons with the given IDs, added to the noting parent under an
// inner general window so that finding them has to recurse.
struct WinUtils : ControlTestBed
{
    // The base SetUp has to run first, because it provides the parent that inner is added to.
    void SetUp() override
    {
        ControlTestBed::SetUp();
        inner = new cHBWin;
        ASSERT_TRUE(parent->ChildAdd(inner));
    }

    cHBWinBtn* AddToggle(uint32 id, bool on)
    {
        auto* button = new cHBWinBtn;
        button->SetID(id);
        // The toggle style is set before ToggleOn is called, so the button already is a toggle
        // when it is switched.
        button->SetStyle(cIHBWinBtn::BtnStyleToggle, nullptr, nullptr);
        EXPECT_TRUE(inner->ChildAdd(button->AsIHBWin()));
        if (on)
            button->ToggleOn();
        return button;
    }

    cHBWin* inner = nullptr;
};

// Keeps the key messages it is sent.
class cKeyNotedWin : public cHBWin
{
public:
    bool HBOnKeyDown(uint32 key, uint32 flags) override
    {
        // Answering true tells the dialog the key was taken; the log shows which child got it and
        // with which flags.
        keys.push_back({key, flags});
        return true;
    }
    std::vector<std::vector<uint32>> keys;

protected:
    ~cKeyNotedWin() override = default;
};

// Adds no behaviour, so the dialog test runs the key handling of cHBWinDlg itself.
class cTestDlg : public cHBWinDlg
{
protected:
    ~cTestDlg() override = default;
};
} // namespace

TEST_F(WinUtils, ExcludeButtonByRangeSwitchesOnOnlyTheSelectedAndSkipsMissingButtons)
{
    cHBWinBtn* first = AddToggle(100, true);
    cHBWinBtn* second = AddToggle(101, false);
    cHBWinBtn* outside = AddToggle(103, true);
    // 102 does not exist.
    nsHBWinUtils::ExcludeButtonByRange(parent, 100, 3, 101);
    EXPECT_FALSE(first->IsOn());
    EXPECT_TRUE(second->IsOn());
    EXPECT_TRUE(outside->IsOn());
    EXPECT_TRUE(nsHBWinUtils::GetButtonToggleState(parent, 101));
    EXPECT_FALSE(nsHBWinUtils::SetButtonToggleState(parent, 102, true));
    // A range past the top of the IDs does nothing.
    nsHBWinUtils::ExcludeButtonByRange(parent, 0xFFFFFFFFu, 2, 100);
    EXPECT_FALSE(first->IsOn());
}

TEST_F(WinUtils, FoundWindowsAreChangedAndMissingOnesAnswerFalse)
{
    cHBWinBtn* button = AddToggle(7, false);
    cIHBWin* window = button->AsIHBWin();
    EXPECT_TRUE(nsHBWinUtils::SetWindowVisible(parent, 7, false, true));
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(nsHBWinUtils::GetWindowVisible(parent, 7));
    EXPECT_TRUE(nsHBWinUtils::SetWindowEnabled(parent, 7, false));
    EXPECT_FALSE(window->IsEnabled());
    EXPECT_TRUE(nsHBWinUtils::SetWindowCaption(parent, 7, cJXString("Go")));
    EXPECT_STREQ(window->GetCaption().ToChar(), "Go");

    EXPECT_FALSE(nsHBWinUtils::SetWindowVisible(parent, 8, true, false));
    EXPECT_FALSE(nsHBWinUtils::SetWindowEnabled(parent, 8, true));
    EXPECT_FALSE(nsHBWinUtils::SetWindowCaption(parent, 8, cJXString("Go")));
    EXPECT_FALSE(nsHBWinUtils::SetWindowNotificationTarget(parent, 8, main));
    // Window 7 does exist but is a button, so a helper meant for an edit or a spinner fails on its
    // kind, not on its ID.
    EXPECT_FALSE(nsHBWinUtils::SetEditText(parent, 7, cJXString("x")));
    EXPECT_FALSE(nsHBWinUtils::SetSpinnerValue(parent, 7, 3));

    cJXAutoRefCount<cIHBWinBtn> sibling;
    auto* other = new cHBWin;
    inner->ChildAdd(other);
    EXPECT_TRUE(nsHBWinUtils::FindSiblingAs(other, 7, cIHBWinBtn::kIID, sibling.AsPPVoidParam()));
    // Both sides are cast to the same interface, since one object can have a different address for
    // each of its bases.
    EXPECT_EQ(static_cast<cIHBWinBtn*>(sibling), static_cast<cIHBWinBtn*>(button));
}

TEST_F(WinUtils, NotificationTargetsReachEveryDescendantButTheRoot)
{
    cHBWinBtn* button = AddToggle(7, false);
    cIHBWin* rootTarget = parent->GetNotificationTarget();
    nsHBWinUtils::SetWindowNotificationTargetRecursive(parent, inner);
    // The walk reaches below the direct children: the button is a grandchild of parent.
    EXPECT_EQ(button->AsIHBWin()->GetNotificationTarget(), inner);
    nsHBWinUtils::SetWindowNotificationTargetRecursive(parent, main);
    EXPECT_EQ(inner->GetNotificationTarget(), main);
    EXPECT_EQ(button->AsIHBWin()->GetNotificationTarget(), main);
    // The window the walk starts from keeps the target it had.
    EXPECT_EQ(parent->GetNotificationTarget(), rootTarget);

    inner->SetID(5);
    // This form looks up its starting window by ID. Starting at inner, it changes the button below
    // and leaves inner on main, the target from the call before.
    EXPECT_TRUE(nsHBWinUtils::SetWindowNotificationTargetRecursive(parent, 5, parent));
    EXPECT_EQ(button->AsIHBWin()->GetNotificationTarget(), parent);
    EXPECT_EQ(inner->GetNotificationTarget(), main);
    EXPECT_FALSE(nsHBWinUtils::SetWindowNotificationTargetRecursive(parent, 6, parent));
}

TEST_F(WinUtils, DialogChildWithControlKeyEquivalentGetsFocusAndTheKey)
{
    auto* dialog = new cTestDlg;
    ASSERT_TRUE(main->ChildAdd(dialog));
    auto* plain = new cKeyNotedWin;
    auto* child = new cKeyNotedWin;
    ASSERT_TRUE(dialog->ChildAdd(plain));
    ASSERT_TRUE(dialog->ChildAdd(child));
    child->SetKeyEquivalent(child->MakeKeyEquivalent('s', 0x02));

    // The flags have to match as a whole: neither no flag nor 0x06, which contains 0x02 plus
    // another bit, triggers the child.
    EXPECT_FALSE(dialog->HBOnKeyDown('s', 0x00));
    EXPECT_FALSE(dialog->HBOnKeyDown('s', 0x06));
    EXPECT_TRUE(child->keys.empty());
    EXPECT_TRUE(dialog->HBOnKeyDown('s', 0x02));
    EXPECT_EQ(windows->HBGetFocus(), static_cast<cIHBWin*>(child));
    EXPECT_EQ(child->keys, (std::vector<std::vector<uint32>>{{'s', 0x02}}));
    EXPECT_TRUE(plain->keys.empty());
    // The rest of the same key stroke, its character and its release, is answered by the dialog as
    // well.
    EXPECT_TRUE(dialog->HBOnCharacter('s'));
    EXPECT_TRUE(dialog->HBOnKeyUp('s', 0));

    cJXAutoRefCount<cIHBWinDlg> asDialog;
    ASSERT_TRUE(dialog->QueryInterface(cIHBWinDlg::kIID, asDialog.AsPPVoidParam()));
}
