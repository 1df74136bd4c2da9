#include "Platform/Events/cSDLEventPump.h"

#include "HBFrame/Jaxell/JXInputShell.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacGlobals.h"

#include <SDL2/SDL.h>

void cSDLEventPump::BeginLoop()
{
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

void cSDLEventPump::PumpEvents(cIHBFrameWork* framework)
{
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, 0xFFFF) > 0)
    {
        // Before the canvas exists the translator drops every event; a quit
        // request must still end the program.
        if (!SDLHandleEvent(framework, &event) && event.type == SDL_QUIT)
            MacRequestQuit(framework);
    }
}

bool cSDLEventPump::IsIdleSuspended()
{
    return MacGlobals::IsSystemLocked();
}
