/*
 * Feeds the main loop from SDL and paces it. BeginLoop must run first: it reads the display's
 * frame period, takes the starting count of presented frames and turns text input on, and EndLoop
 * turns text input off again. In between, the loop drains events with PumpEvents and sleeps in
 * WaitUntil, with times in microseconds of SDL's performance counter.
 */
#include "Platform/Events/cSDLEventPump.h"

#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacGlobals.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
constexpr int kAssumedRefreshRate = 60;
constexpr uint64 kMicrosecondsPerSecond = 1000000;

// The refresh rate of the display that shows the main window.
int RefreshRate()
{
    SDL_Window* window = MacDisplay::GetMainWindow();
    // A negative index is SDL's failure result and falls back to display 0 below; a rate of 0
    // means SDL does not know it.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0)
        return kAssumedRefreshRate;
    return mode.refresh_rate;
}
} // namespace

uint64 cSDLEventPump::MicrosecondsOfCount(uint64 count, uint64 frequency)
{
    if (frequency == 0)
        return 0;
    // Whole seconds and the remainder are scaled apart. A count of 2500000000 at 1000000000 a
    // second gives 2 * 1000000 + 500000 = 2500000.
    return count / frequency * kMicrosecondsPerSecond +
           count % frequency * kMicrosecondsPerSecond / frequency;
}

uint32 cSDLEventPump::MillisecondsUntil(uint64 now, uint64 time)
{
    if (time <= now)
        return 0;
    const uint64 left = time - now;
    // Rounded up so that a wait does not end early: 1500 microseconds left become 2 milliseconds,
    // not 1.
    const uint64 milliseconds = left / 1000 + (left % 1000 != 0 ? 1 : 0);
    return uint32(std::min<uint64>(milliseconds, std::numeric_limits<int32>::max()));
}

void cSDLEventPump::BeginLoop()
{
    // At 60 Hz this is 1000000 / 60 = 16666 microseconds. It is read once here, so a later change
    // of display does not alter it.
    mFramePeriod = uint32(kMicrosecondsPerSecond / RefreshRate());
    // The baseline for FramePresented: frames shown before the loop began do not count.
    mPresentedFrames = MacDisplay::GetPresentedFrameCount();
    // A platform cursor is the pointer itself in a window: it must show.
    if (MacDisplay::IsWindowMode() && gMacHardwardCursorSet)
        ShowCursor();
    SDL_StartTextInput();
    MacDebug::MessageToConsole("The main loop runs.");
}

void cSDLEventPump::EndLoop()
{
    SDL_StopTextInput();
}

uint32 cSDLEventPump::PumpEvents(cIHBFrameWork* framework)
{
    // SDL_PeepEvents does not gather new events itself, so they are pulled into the queue first.
    SDL_PumpEvents();
    SDL_Event event;
    uint32 handed = 0;
    for (; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, 0xFFFF) > 0; ++handed)
    {
        // Before the canvas exists the translator drops every event; a quit
        // request must still end the program.
        if (!SDLHandleEvent(framework, &event) && event.type == SDL_QUIT)
            MacRequestQuit(framework);
    }
    return handed;
}

bool cSDLEventPump::IsIdleSuspended()
{
    return MacGlobals::IsSystemLocked();
}

uint64 cSDLEventPump::NowMicroseconds()
{
    return MicrosecondsOfCount(SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency());
}

uint32 cSDLEventPump::FramePeriodMicroseconds()
{
    // Before BeginLoop has run the period is 0, and the assumed 60 Hz stands in.
    return mFramePeriod ? mFramePeriod : uint32(kMicrosecondsPerSecond / kAssumedRefreshRate);
}

bool cSDLEventPump::FramePresented()
{
    const uint32 presented = MacDisplay::GetPresentedFrameCount();
    // Stores the new count and compares it with the old one, so several frames since the last call
    // are still reported as one true.
    return std::exchange(mPresentedFrames, presented) != presented;
}

void cSDLEventPump::WaitUntil(uint64 earliest, uint64 latest)
{
    // Up to the earliest time the sleep is unconditional and input does not cut it short. The
    // clock is then read again, and from there to the latest time an arriving event ends the wait.
    if (const uint32 frame = MillisecondsUntil(NowMicroseconds(), earliest))
        SDL_Delay(frame);
    // With no event argument SDL only waits and leaves the event queued.
    if (const uint32 rest = MillisecondsUntil(NowMicroseconds(), latest))
        SDL_WaitEventTimeout(nullptr, int(rest));
}
