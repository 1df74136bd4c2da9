#pragma once
#include <SDL.h>

#include <string>

// Starts SDL's video and tells why the tests cannot use a real display
// here; empty when they can (Xvfb is enough).
inline std::string MissingRealDisplay()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("no display: ") + SDL_GetError();
    const std::string video = SDL_GetCurrentVideoDriver();
    if (video == "offscreen" || video == "dummy")
        return "no display, only SDL's " + video + " video";
    return {};
}
