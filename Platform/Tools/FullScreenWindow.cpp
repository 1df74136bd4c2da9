/*
 * Asks SDL for the display's bounds first; without them the window is requested at 0 x 0, position
 * undefined, on that display.
 */
#include "Platform/Tools/FullScreenWindow.h"

#include <SDL.h>

SDL_Window* CreateFullScreenWindow(const char* title, int displayIndex, uint32 flags)
{
    const int undefined = int(SDL_WINDOWPOS_UNDEFINED_DISPLAY(displayIndex));
    SDL_Rect bounds{undefined, undefined, 0, 0};
    SDL_GetDisplayBounds(displayIndex, &bounds);
    return SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                            flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
}
