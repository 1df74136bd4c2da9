/*
 * Tests the clock window from opening through periodic updates to closing, and the seconds count
 * on its own. The fixture replaces the clock's two time sources with functions that read sClockNow
 * and sTicks, so time moves only when a test moves it. A layout service builds the window in code,
 * and the WL pointers lead to the fixture's own saver and preferences, where tests read what the
 * clock stored. TearDown has to undo all this, because the pointers lead into members that die
 * with the fixture.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMUI/Budget/cVQMTimeDisplayMiniWindowWinProc.h"

namespace
{
using Clock = cVQMTimeDisplayMiniWindowWinProc;

// The clock's layout: a window with the time text and the close button.
class cClockLayout : public cNullUIScripts
{
public:
    // Answers only for the clock's layout instance and a non-null parent; otherwise the out
    // pointer stays null and the result is false.
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (key.instance != Clock::kLayoutInstance || !parent)
            return false;
        // Counted after the check above, so mBuilt tells how many windows were built, not how many
        // were asked for.
        ++mBuilt;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(10, 10, 110, 40);
        parent->ChildAdd(window);
        cJXAutoRefCount<cHBWinText> text(new cHBWinText);
        text->SetID(Clock::kTimeText);
        window->ChildAdd(text);
        cJXAutoRefCount<cHBWinBtn> close(new cHBWinBtn);
        close->SetID(Clock::kCloseButton);
        window->ChildAdd(close);
        // The local references end on return. The parent's child list and the pointer written to
        // out keep the window from here on.
        return window->QueryInterface(iid, out);
    }
    int mBuilt = 0;
};

class cSavedPlaces : public cUncounted<cIWLWinLocationSaver>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SaveWindowLocation(cIHBWin* window) override
    {
        // The ID is stored instead of the pointer, so a test can still compare it after the window
        // is gone.
        mSaved.push_back(window->GetID());
        return true;
    }
    bool SaveWindowLocation(uint32, int, int) override { return true; }
    bool GetWindowRestoreLocation(cIHBWin*, int&, int&, bool) override { return false; }
    bool GetWindowRestoreLocation(uint32, int&, int&, bool) override { return false; }
    // The comma operator counts the call and then yields true. The overload that takes an ID
    // reports failure and is not counted.
    bool RestoreWindowLocation(cIHBWin*, bool) override { return ++mRestored, true; }
    bool RestoreWindowLocation(uint32, bool) override { return false; }
    std::vector<uint32> mSaved;
    int mRestored = 0;
};

// FixedLocalTime and FixedTicks get no fixture passed in, so what they return lives at namespace
// scope. SetUp sets both afresh, or one test's time would carry over into the next.
Clock::LocalTime sClockNow;
uint64 sTicks = 0;
bool FixedLocalTime(Clock::LocalTime& now)
{
    now = sClockNow;
    return true;
}
uint64 FixedTicks()
{
    return sTicks;
}

struct TimeDisplay : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        ASSERT_TRUE(framework.Start(languages));
        sClockNow = {2026, 12, 18, 13, 5, 59};
        sTicks = 100000;
        Clock::SetClocks(FixedLocalTime, FixedTicks);
        WL::spWinVQMAppWin = main;
        WL::spWinLocationSaver = &places;
        WL::spPreferences = &preferences;
        preferences.mApp.mTimeDisplayOption = 1;
    }
    void TearDown() override
    {
        // A clock left open is deleted and pending messages are delivered while the time sources
        // and WL pointers are still in place. A test that closed the clock itself gets null here
        // and skips the deletion.
        if (cIHBWin* clock = Window())
            main->ChildDeleteAbsolute(clock);
        Deliver();
        Clock::SetClocks(nullptr, nullptr);
        WL::spWinVQMAppWin = nullptr;
        WL::spWinLocationSaver = nullptr;
        WL::spPreferences = nullptr;
        ControlTestBed::TearDown();
    }
    cIHBWin* Window() { return main->GetChildWindowFromIDRecursive(Clock::kClockWindow); }
    std::string Shown()
    {
        cIHBWin* text = Window() ? Window()->GetChildWindowFromIDRecursive(Clock::kTimeText) : nullptr;
        return text ? text->GetCaption().ToChar() : "<none>";
    }
    // The expected text comes from the language utility and not from a literal, so the tests hold
    // however it writes a time.
    static std::string TimeText(int hours, int minutes)
    {
        cJXString text;
        JX::LM()->GetLanguageUtility(0)->MakeTimeString(hours, minutes, -1, text);
        return text.ToChar();
    }
    // The window's periodic update after ms milliseconds at the local time.
    void Update(uint64 ms, int hour, int minute, int second)
    {
        // Ticks advance by ms while the local time is set outright, so a test can move one without
        // the other. The window must be open, as its pointer is used directly.
        sTicks += ms;
        sClockNow.hour = hour;
        sClockNow.minute = minute;
        sClockNow.second = second;
        cHBMessage update{Clock::kPeriodicUpdate, 0, 0, 0};
        Window()->DoMessage(update);
    }

    cJXAutoRefCount<cClockLayout> layouts{new cClockLayout};
    cJXAutoRefCount<cJXLanguageManager> languages{new cJXLanguageManager};
    cSavedPlaces places;
    VQMPreferences preferences;
};
} // namespace

TEST_F(TimeDisplay, TheTextFollowsTheMinuteAtMostEveryTwoSeconds)
{
    ASSERT_TRUE(Clock::DoModelessWin());
    EXPECT_EQ(places.mRestored, 1);
    EXPECT_EQ(Shown(), TimeText(13, 5));

    // Two full seconds after opening, the text may change. The next update comes 1500 ms later and
    // is passed over, though the minute is already 7. It does not restart the wait: 1500 + 500 =
    // 2000 ms since the last change, so the third update shows 13:07.
    Update(2000, 13, 6, 1);
    EXPECT_EQ(Shown(), TimeText(13, 6));
    Update(1500, 13, 7, 0);
    EXPECT_EQ(Shown(), TimeText(13, 6)) << "1.5 seconds after the last update";
    Update(500, 13, 7, 1);
    EXPECT_EQ(Shown(), TimeText(13, 7));
}

TEST_F(TimeDisplay, OpeningAgainBringsTheClockForwardAndClosingForgetsIt)
{
    ASSERT_TRUE(Clock::DoModelessWin());
    cIHBWin* first = Window();
    // Hiding leaves the window in the tree, so the second opening finds it, shows it again and
    // returns false. mBuilt staying at 1 proves that no second window was made.
    first->HideWindow();
    EXPECT_FALSE(Clock::DoModelessWin());
    EXPECT_EQ(layouts->mBuilt, 1);
    EXPECT_TRUE(first->IsVisible());

    cHBMessage close{cHBMessage::Command, cHBMessage::kStandardNotification, Clock::kCloseButton, 0};
    EXPECT_TRUE(first->DoMessage(close));
    Deliver();
    EXPECT_EQ(Window(), nullptr);
    // Closing saves the place exactly once and turns the option, which SetUp put at 1, back to 0.
    EXPECT_EQ(places.mSaved, std::vector<uint32>{Clock::kClockWindow});
    EXPECT_EQ(preferences.mApp.mTimeDisplayOption, 0);
}

TEST(TimeDisplayCount, SecondsCountInSixtyFourBitsAndRefusesBadDates)
{
    // The two times are one second apart across midnight, so the difference is 1 only if the day
    // carries over correctly.
    const Clock::LocalTime late{2100, 3, 1, 23, 59, 59};
    const Clock::LocalTime next{2100, 3, 2, 0, 0, 0};
    EXPECT_EQ(Clock::SecondsCount(next) - Clock::SecondsCount(late), 1);
    EXPECT_GT(Clock::SecondsCount(late), int64(INT32_MAX)) << "the count passes 32 bits";
    // Month 13 and hour 24 are each one past the last valid value, and both give 0 in place of a
    // count.
    EXPECT_EQ(Clock::SecondsCount({2026, 13, 1, 0, 0, 0}), 0);
    EXPECT_EQ(Clock::SecondsCount({2026, 1, 1, 24, 0, 0}), 0);
}
