/*
 * Runs the tip window with its real procedure and checks which tip it shows, what closing stores
 * and where keys go afterwards. Add puts exemplars into the resource manager's map, Open has
 * DoModelessWin build the window through cTipLayout, and Click sends a button's command straight
 * to that window. A test adds its tips before opening, then reads the index from the returned
 * procedure. The preferences carry the last tip and the check box from one opening to the next, so
 * several tests close and reopen.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMUI/Screens/cVQMTipOfTheDayWinProc.h"

#include <algorithm>
#include <memory>

namespace
{
using t = cVQMTipOfTheDayWinProc;
constexpr uint32 kExemplarType = 0x6534284A;

// The tip window's layout: its buttons and check box side by side in a row
// of a general window.
class cTipLayout : public cNullUIScripts
{
public:
    static constexpr cJXRect kWindowArea{200, 60, 600, 400};
    static constexpr int32 kButtonTop = 268;
    static constexpr int32 kButtonWidth = 100;
    static constexpr int32 kButtonHeight = 26;
    // The middle of the close button on the screen.
    static constexpr int32 kCloseX = kWindowArea.left + 2 * kButtonWidth + kButtonWidth / 2;
    // Close is the third control in the row, so x is 200 + 2 * 100 + 50 = 450 and y is 60 + 268 +
    // 13 = 341.
    static constexpr int32 kCloseY = kWindowArea.top + kButtonTop + kButtonHeight / 2;

    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (key.instance != t::kLayoutInstance || !parent)
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(kWindowArea);
        parent->ChildAdd(window);
        int32 left = 0;
        // The order matters: kCloseX counts on two buttons standing to the left of the close
        // button, which spans 200 to 300 within the window.
        for (uint32 control : {t::kNextButton, t::kPreviousButton, t::kCloseButtons[2], t::kCheckBox})
        {
            cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
            button->SetID(control);
            button->SetArea(left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight);
            left += kButtonWidth;
            window->ChildAdd(button);
        }
        return window->QueryInterface(iid, out);
    }
};

// Tips among other exemplars in the game's data, and the tip window over
// the test bed's main window.
struct TipOfTheDay : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        // These pointers lead to the fixture's members, so TearDown clears them before the members
        // are destroyed.
        WL::spRM = resources;
        WL::spPreferences = &preferences;
        WL::spWinVQMAppWin = main;
        // Each test starts with this exemplar in the data, so a tip count of 1 after a single
        // further Add shows that it was filtered out.
        Add(0x100, 7); // not a tip
    }
    void TearDown() override
    {
        WL::spRM = nullptr;
        WL::spPreferences = nullptr;
        WL::spWinVQMAppWin = nullptr;
        ControlTestBed::TearDown();
    }
    void Add(uint32 instance, uint32 type = t::kTipExemplarType)
    {
        // The manager's map keeps raw pointers. Holding each exemplar by unique_ptr leaves its
        // address unchanged when the vector grows.
        cFakeExemplar& exemplar = *exemplars.emplace_back(
            std::make_unique<cFakeExemplar>(cHBPersistResourceKey{kExemplarType, 1, instance}));
        // Tips and other exemplars share the same key type and group; only this property tells
        // them apart.
        cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(), t::kExemplarTypeProperty, type);
        resources->mObjects[exemplar.mKey] = &exemplar;
    }
    cJXAutoRefCount<t> Open()
    {
        cIHBWinProc* proc = nullptr;
        EXPECT_TRUE(t::DoModelessWin(&proc));
        // The auto pointer takes a reference of its own, so the one handed out through proc is
        // released below. If opening fails, the test is marked as failed and the result is an
        // empty pointer.
        cJXAutoRefCount<t> tip(static_cast<t*>(proc));
        if (proc)
            proc->Release();
        return tip;
    }
    void Click(uint32 control)
    {
        // The command skips mouse and focus handling altogether. The tip window must be open,
        // since the pointer found is used directly.
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        main->GetChildWindowFromIDRecursive(t::kWindowID)->DoMessage(command);
    }

    cJXAutoRefCount<cNullUIScripts> layouts{new cTipLayout};
    cJXAutoRefCount<cListingResourceManager> resources{new cListingResourceManager};
    std::vector<std::unique_ptr<cFakeExemplar>> exemplars;
    VQMPreferences preferences;
};
} // namespace

TEST_F(TipOfTheDay, StepsWrapBothWaysAndOneTipIsAlwaysItself)
{
    Add(0x201);
    cJXAutoRefCount<t> tip = Open();
    ASSERT_EQ(tip->GetTipCount(), 1u);
    EXPECT_TRUE(t::HasBeenShownAlready());
    Click(t::kNextButton);
    // With a single tip, a step in either direction wraps round to index 0.
    EXPECT_EQ(tip->GetCurrentIndex(), 0u);
    Click(t::kPreviousButton);
    EXPECT_EQ(tip->GetCurrentIndex(), 0u);
    tip->EndDialog();

    Add(0x202);
    Add(0x203);
    // Zero stands for no tip shown before, so the second half does not depend on what the first
    // one left here.
    preferences.mNextTipOfTheDay = 0;
    tip = Open();
    ASSERT_EQ(tip->GetTipCount(), 3u);
    // No tip shown before: the first opening shows the second tip.
    EXPECT_EQ(tip->GetCurrentIndex(), 1u);
    // From index 1, the first step back gives 0 and the second wraps to 2; the step forward then
    // wraps to 0.
    Click(t::kPreviousButton);
    Click(t::kPreviousButton);
    EXPECT_EQ(tip->GetCurrentIndex(), 2u); // previous from the first is the last
    Click(t::kNextButton);
    EXPECT_EQ(tip->GetCurrentIndex(), 0u);
    tip->EndDialog();
}

TEST_F(TipOfTheDay, ReopeningShowsTheTipAfterTheOneOnScreenAtClosing)
{
    for (uint32 instance : {0x301u, 0x302u, 0x303u})
        Add(instance);
    // With nothing stored, the window opens at index 1, which is 0x302, and one step forward
    // reaches 0x303.
    cJXAutoRefCount<t> tip = Open();
    Click(t::kNextButton); // on 0x303
    cJXAutoRefCount<cIHBWinBtn> box;
    main->GetChildWindowFromIDRecursive(t::kCheckBox)->QueryInterface(cIHBWinBtn::kIID, box.AsPPVoidParam());
    box->SetChecked(false);
    Click(t::kCloseButtons[2]);
    // No Deliver comes in between, so the close command itself must have removed the window.
    EXPECT_EQ(main->GetChildWindowFromIDRecursive(t::kWindowID), nullptr);
    EXPECT_EQ(preferences.mNextTipOfTheDay, 0x303);
    EXPECT_EQ(preferences.mbTipOfTheDayShown, 0);
    tip = Open();
    // The stored 0x303 is the last of three, so the tip after it wraps to the first.
    EXPECT_EQ(tip->GetCurrentIndex(), 0u); // 0x301, after the last
    tip->EndDialog();
}

TEST_F(TipOfTheDay, OneWindowAtATime)
{
    Add(0x401);
    EXPECT_TRUE(t::EntriesPresent());
    cJXAutoRefCount<t> tip = Open();
    EXPECT_FALSE(t::DoModelessWin(nullptr));
    tip->EndDialog();
    // Without an out the window keeps the procedure alive by itself.
    EXPECT_TRUE(t::DoModelessWin(nullptr));
    // The variable tip still refers to the first procedure, so nothing in this test holds the
    // second one while it handles its own closing.
    Click(t::kCloseButtons[2]);
    EXPECT_EQ(main->GetChildWindowFromIDRecursive(t::kWindowID), nullptr);
}

// The check box shows the stored choice, so closing keeps it.
TEST_F(TipOfTheDay, TheCheckBoxOpensAsStoredAndClosingKeepsIt)
{
    Add(0x501);
    // Both values are needed: a box that opened checked regardless of the preference would still
    // pass with 1 alone.
    for (uint8 stored : {uint8(0), uint8(1)})
    {
        preferences.mbTipOfTheDayShown = stored;
        cJXAutoRefCount<t> tip = Open();
        Click(t::kCloseButtons[2]);
        EXPECT_EQ(preferences.mbTipOfTheDayShown, stored);
    }
}

// Clicking Close takes the keys into the tip; once it is gone they reach the
// city view it stood over again.
TEST_F(TipOfTheDay, AfterClosingTheKeysReachTheView)
{
    Add(0x601);
    // The bed's parent window plays the city view, and it has the focus before the tip opens.
    WL::spView3DWin = parent;
    windows->HBSetFocus(parent);
    cJXAutoRefCount<t> tip = Open();
    // Click would go round the window manager. Here a press and a release at the button's screen
    // position pass through it, as the player's would, so the focus moves as it does in play.
    for (uint32 type : {cHBMessage::MouseDownL, cHBMessage::MouseUpL})
    {
        cHBMessage click = cHBMessage::Mouse(type, cTipLayout::kCloseX, cTipLayout::kCloseY, 0);
        windows->ProcessMouseMessage(click);
    }
    Deliver();
    ASSERT_EQ(main->GetChildWindowFromIDRecursive(t::kWindowID), nullptr)
        << "the click did not close the tip";

    // Earlier messages are dropped, so only the key sent below can satisfy the check.
    parent->mMessages.clear();
    cHBMessage key{cHBMessage::KeyDown, 'R', 0, 1};
    windows->ProcessKeyboardMessage(key);
    EXPECT_TRUE(std::any_of(parent->mMessages.begin(), parent->mMessages.end(),
                            [](const cHBMessage& message) { return message.mType == cHBMessage::KeyDown; }))
        << "the key went elsewhere";
    WL::spView3DWin = nullptr;
}

// The player's "Show tips at start", stored on closing, is what the city
// view asks before it offers the tip.
TEST_F(TipOfTheDay, ShownAtStartFollowsTheCheckBoxOnClosing)
{
    Add(0x701);
    // Unchecked comes first, so the second round has to overturn a stored 0 and cannot pass on a
    // default.
    for (bool checked : {false, true})
    {
        cJXAutoRefCount<t> tip = Open();
        cJXAutoRefCount<cIHBWinBtn> box;
        main->GetChildWindowFromIDRecursive(t::kCheckBox)
            ->QueryInterface(cIHBWinBtn::kIID, box.AsPPVoidParam());
        box->SetChecked(checked);
        Click(t::kCloseButtons[2]);
        EXPECT_EQ(t::IsShownAtStart(), checked);
    }
    // The last tip window is closed by now, so the preferences can go before TearDown.
    // IsShownAtStart then falls back to true.
    WL::spPreferences = nullptr;
    EXPECT_TRUE(t::IsShownAtStart()) << "without preferences the tip is offered";
}
