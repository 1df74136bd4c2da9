#include "Platform/Events/cSDLEventPump.h"

#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacGlobals.h"

#include <SDL2/SDL.h>

#include <utility>

namespace
{
constexpr int kAssumedRefreshRate = 60;
constexpr uint64 kMicrosecondsPerSecond = 1000000;

// The refresh rate of the display that shows the main window.
int RefreshRate()
{
    SDL_Window* window = MacDisplay::GetMainWindow();
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0)
        return kAssumedRefreshRate;
    return mode.refresh_rate;
}

uint32 MillisecondsUntil(uint64 now, uint64 time)
{
    return time > now ? uint32((time - now + 999) / 1000) : 0;
}
} // namespace

void cSDLEventPump::BeginLoop()
{
    mFramePeriod = uint32(kMicrosecondsPerSecond / RefreshRate());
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
    return SDL_GetPerformanceCounter() * kMicrosecondsPerSecond / SDL_GetPerformanceFrequency();
}

uint32 cSDLEventPump::FramePeriodMicroseconds()
{
    return mFramePeriod ? mFramePeriod : uint32(kMicrosecondsPerSecond / kAssumedRefreshRate);
}

bool cSDLEventPump::FramePresented()
{
    const uint32 presented = MacDisplay::GetPresentedFrameCount();
    return std::exchange(mPresentedFrames, presented) != presented;
}

void cSDLEventPump::WaitUntil(uint64 earliest, uint64 latest)
{
    if (const uint32 frame = MillisecondsUntil(NowMicroseconds(), earliest))
        SDL_Delay(frame);
    // With no event argument SDL only waits and leaves the event queued.
    if (const uint32 rest = MillisecondsUntil(NowMicroseconds(), latest))
        SDL_WaitEventTimeout(nullptr, int(rest));
}
