/*
 * Runs a small clock window that shows the local time of day. DoModelessWin finds the open clock
 * or creates one, attaches this object as its window procedure and draws the first time. From then
 * on messages drive it: DoWinProcMessage compares a millisecond tick with mStopwatchStart and
 * calls UpdateTimeDisplay once the interval has passed. It ends in one of two ways: the close
 * button goes through EndDialog and Shutdown and clears the preference, while a shutdown message
 * saves the position and leaves the preference alone.
 */
#include "VQMUI/Budget/cVQMTimeDisplayMiniWindowWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

#include <chrono>
#include <ctime>

namespace
{
constexpr int64 kClockDaySeconds = 86400;

bool SystemLocalTime(cVQMTimeDisplayMiniWindowWinProc::LocalTime& now)
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return false;
    // The C library counts years from 1900 and months from 0, whereas LocalTime holds calendar
    // numbers.
    now = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return true;
}

uint64 SystemClockTicks()
{
    // The steady clock doesn't jump when the system time is set, so the update interval stays
    // even.
    return uint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

cVQMTimeDisplayMiniWindowWinProc::tLocalClock sLocalClock = SystemLocalTime;
cVQMTimeDisplayMiniWindowWinProc::tMilliseconds sClockTicks = SystemClockTicks;

// Days from 1 March of year 0 in the proleptic Gregorian calendar.
int64 ClockDayNumber(int64 year, int64 month, int64 day)
{
    // January and February count with the year before, which puts the leap day at the end of the
    // counting year.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years too, where plain division would round towards zero: year -1
    // belongs to era -1.
    const int64 era = (year >= 0 ? year : year - 399) / 400;
    const int64 yearOfEra = year - era * 400;
    // From March on, five months in a row have 153 days, and the formula yields the days before
    // each: 0 for March, 31 for April, 61 for May.
    const int64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1 March 2000 is the first day of era 5: 5 * 146097 + 0 + 60 = 730545.
    return era * 146097 + dayOfEra + 60; // counted from 1 January of year 0
}

void PullClockForward(cIHBWin& window)
{
    window.SetFlag(cIHBWin::Raisable, true);
    window.PullToFront();
}
} // namespace

// The constructor reads the tick for its stopwatch start, so a replacement belongs in place before
// the clock is opened.
void cVQMTimeDisplayMiniWindowWinProc::SetClocks(tLocalClock localClock, tMilliseconds ticks)
{
    sLocalClock = localClock ? localClock : SystemLocalTime;
    sClockTicks = ticks ? ticks : SystemClockTicks;
}

int64 cVQMTimeDisplayMiniWindowWinProc::SecondsCount(const LocalTime& now)
{
    const bool dateFormed = now.year > 0 && now.year < 100000 && now.month >= 1 && now.month <= 12 &&
                            now.day >= 1 && now.day <= 31;
    // Second 60 allows for a leap second: at 23:59:60 the seconds of the day come to 86400, the
    // same count as the next midnight.
    const bool timeFormed = now.hour >= 0 && now.hour < 24 && now.minute >= 0 && now.minute < 60 &&
                            now.second >= 0 && now.second <= 60;
    if (!dateFormed || !timeFormed)
        return 0;
    return ClockDayNumber(now.year, now.month, now.day) * kClockDaySeconds + now.hour * 3600 +
           now.minute * 60 + now.second;
}

cVQMTimeDisplayMiniWindowWinProc::cVQMTimeDisplayMiniWindowWinProc(cIHBWinGen* window)
    : mpWindow(window), mStopwatchStart(sClockTicks())
{
    LocalTime now;
    if (sLocalClock(now))
    {
        // Starts from today's midnight instead of the present time, so that at a later second of
        // the day the first UpdateTimeDisplay sees a change and writes the caption.
        now.hour = now.minute = now.second = 0;
        mLastShownTime = SecondsCount(now);
    }
    if (window)
        window->AsIHBWin()->GetChildAsRecursive(kTimeText, cIHBWinText::kIID, mpText.AsPPVoidParam());
}

cVQMTimeDisplayMiniWindowWinProc::~cVQMTimeDisplayMiniWindowWinProc() = default;

bool cVQMTimeDisplayMiniWindowWinProc::DoModelessWin()
{
    cIHBWin* main = WL::spWinVQMAppWin;
    if (!main)
        return false;
    if (cIHBWin* open = main->GetChildWindowFromIDRecursive(kClockWindow))
    {
        open->ShowWindow();
        PullClockForward(*open);
        open->SetFlag(cIHBWin::Raisable, false);
        return false;
    }
    cJXAutoRefCount<cIHBWinGen> window;
    if (!VQMCreateWindowFromScript(kLayoutInstance, main, kClockWindow, cIHBWinGen::kIID,
                                   window.AsPPVoidParam()))
        return false;
    cJXAutoRefCount<cVQMTimeDisplayMiniWindowWinProc> clock(new cVQMTimeDisplayMiniWindowWinProc(window));
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->RestoreWindowLocation(window->AsIHBWin(), true);
    // The clock stays raisable, so that it keeps in front of its siblings.
    PullClockForward(*window->AsIHBWin());
    window->SetWinProc(clock);
    // Called directly so that the time is there at once and needn't wait for the first interval to
    // pass.
    clock->UpdateTimeDisplay();
    return true;
}

bool cVQMTimeDisplayMiniWindowWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // Once mpWindow has been cleared, this also turns away whatever messages still arrive.
    if (!mpWindow || window != mpWindow->AsIHBWin())
        return false;
    switch (message.mType)
    {
    case cIHBWinProc::kAttached:
        // Marks the clock as attached; until then neither way of closing saves a position.
        Init();
        return false;
    case cIHBWinProc::kShutdown:
        // The window goes with the game: its place is kept, and so is the
        // player's choice to have the clock at the next start.
        if (mbInitialised && WL::spWinLocationSaver)
            WL::spWinLocationSaver->SaveWindowLocation(window);
        mbInitialised = false;
        mpText = nullptr;
        mpWindow = nullptr;
        return false;
    case cHBMessage::Command:
        if (message.mData1 == cHBMessage::kStandardNotification && message.mData2 == kCloseButton)
        {
            EndDialog();
            return true;
        }
        break;
    case kPeriodicUpdate:
        break;
    default:
        return false;
    }
    const uint64 now = sClockTicks();
    if (now - mStopwatchStart >= kUpdateMilliseconds)
    {
        // Restarts from the present tick, not from the due time: an update that comes 2300 ms
        // after the last puts the next one at least 2000 ms after itself.
        mStopwatchStart = now;
        UpdateTimeDisplay();
    }
    window->PullToFront();
    return false;
}

bool cVQMTimeDisplayMiniWindowWinProc::Init()
{
    mbInitialised = true;
    return true;
}

bool cVQMTimeDisplayMiniWindowWinProc::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Cleared before anything else, so a second call, or a shutdown message that arrives
    // meanwhile, doesn't save the position again.
    mbInitialised = false;
    cJXAutoRefCount<cIHBWinGen> window = mpWindow;
    if (window && WL::spWinLocationSaver)
        WL::spWinLocationSaver->SaveWindowLocation(window->AsIHBWin());
    if (WL::spPreferences)
        WL::spPreferences->mApp.mTimeDisplayOption = 0;
    mpWindow = nullptr;
    mpText = nullptr;
    // Detaching comes last, after the members are cleared: the window may let go of this object
    // here, so no member is used afterwards.
    if (window)
        window->SetWinProc(nullptr);
    return true;
}

void cVQMTimeDisplayMiniWindowWinProc::EndDialog()
{
    if (!mpWindow)
        return;
    // Shutdown clears mpWindow and detaches this object from the window. These two references keep
    // both alive until the window has been closed below.
    cJXAutoRefCount<cVQMTimeDisplayMiniWindowWinProc> self(this);
    cJXAutoRefCount<cIHBWinGen> window = mpWindow;
    cIHBWin* clock = window->AsIHBWin();
    // Shut down first: deleting the window shuts it down at once, and its
    // notice would otherwise take the clock apart as the game's end does.
    Shutdown();
    if (clock->GetFlag(cIHBWin::Modal))
        VQMEndModalRun(clock, 1);
    else if (cIHBWin* parent = clock->GetParentWin())
        parent->ChildDelete(clock);
}

void cVQMTimeDisplayMiniWindowWinProc::UpdateTimeDisplay()
{
    LocalTime now;
    const int64 count = sLocalClock(now) ? SecondsCount(now) : 0;
    if (count == mLastShownTime)
        return;
    mLastShownTime = count;
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    if (!mpText || !utility)
        return;
    // Whole days drop out and leave the second of the day: 14:35:20 is 52520, which gives 52520 /
    // 3600 = 14 hours and 2120 / 60 = 35 minutes.
    const int64 ofDay = count % kClockDaySeconds;
    cJXString text;
    if (utility->MakeTimeString(int32(ofDay / 3600), int32(count % 3600 / 60), -1, text))
        mpText->SetCaption(text);
}
