#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

class cIHBWinGen;
class cIHBWinText;

// The small clock that floats over the game: the player's local time of day
// in hours and minutes, in the language's time format. At most one exists,
// under the main window; it reopens where it was last closed. Closing it
// clears the show-clock preference. Main thread only.
class cVQMTimeDisplayMiniWindowWinProc
    : public cJXCountedObject<cVQMTimeDisplayMiniWindowWinProc, eJXLastRelease::kDelete, cIHBWinProc>
{
public:
    static constexpr uint32 kLayoutInstance = 0xAA5E60D1;
    static constexpr uint32 kClockWindow = 0xCA5E6261;
    static constexpr uint32 kTimeText = 0x4A5E623E;
    static constexpr uint32 kCloseButton = 0x42B7C356;
    static constexpr uint32 kPeriodicUpdate = 0xA2BF8ACD;
    // The clock is brought up to date at most this often.
    static constexpr uint64 kUpdateMilliseconds = 2000;

    // A local date and time of day, as the clock reads it.
    struct LocalTime
    {
        int32 year = 0;
        int32 month = 0;
        int32 day = 0;
        int32 hour = 0;
        int32 minute = 0;
        int32 second = 0;
    };
    using tLocalClock = bool (*)(LocalTime& now);
    using tMilliseconds = uint64 (*)();
    // Replaces the local time and the stopwatch's tick (tests); null puts
    // the system's back.
    static void SetClocks(tLocalClock localClock, tMilliseconds ticks);

    // Opens the clock, or brings the open one forward. True when it made a
    // window.
    static bool DoModelessWin();

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    bool Init();
    bool Shutdown();
    void EndDialog();
    void UpdateTimeDisplay();
    // Local seconds since the calendar's day 0: day number × 86400 plus the
    // second of the day; 0 when the date cannot be formed.
    static int64 SecondsCount(const LocalTime& now);

private:
    explicit cVQMTimeDisplayMiniWindowWinProc(cIHBWinGen* window);
    ~cVQMTimeDisplayMiniWindowWinProc() override;

    bool mbInitialised = false;
    cJXAutoRefCount<cIHBWinGen> mpWindow;
    cJXAutoRefCount<cIHBWinText> mpText;
    uint64 mStopwatchStart = 0;
    int64 mLastShownTime = 0;
};
