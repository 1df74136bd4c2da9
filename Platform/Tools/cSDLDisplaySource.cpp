/*
 * Turns SDL's answers about displays into the plain types of cMacDisplaySource, asking SDL anew on
 * each call and keeping nothing. Failures become neutral values: no displays, false, an empty list
 * or a mode of zeros.
 */
#include "Platform/Tools/cSDLDisplaySource.h"

#include <SDL.h>

namespace
{
MacResItem ItemOf(const SDL_DisplayMode& mode)
{
    return {mode.w, mode.h, cSDLDisplaySource::DepthOf(mode.format)};
}
} // namespace

int32 cSDLDisplaySource::DepthOf(uint32 pixelFormat)
{
    // Tested before the bits: RGB888 holds 24 bits in 4 bytes and gives 32, while packed RGB24,
    // with 3 bytes, falls through to 0.
    if (SDL_BYTESPERPIXEL(pixelFormat) == 4)
        return 32;
    int bits = SDL_BITSPERPIXEL(pixelFormat);
    return bits == 15 || bits == 16 ? 16 : 0;
}

int cSDLDisplaySource::NumDisplays()
{
    int count = SDL_GetNumVideoDisplays();
    return count < 0 ? 0 : count;
}

bool cSDLDisplaySource::Bounds(int display, MacPreferences::Rect& bounds)
{
    SDL_Rect rect;
    if (SDL_GetDisplayBounds(display, &rect) != 0)
        return false;
    bounds = {double(rect.x), double(rect.y), double(rect.w), double(rect.h)};
    return true;
}

std::vector<MacResItem> cSDLDisplaySource::Modes(int display)
{
    std::vector<MacResItem> modes;
    int count = SDL_GetNumDisplayModes(display);
    // A negative count, SDL's error answer, skips the loop.
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back(ItemOf(mode));
    }
    return modes;
}

MacResItem cSDLDisplaySource::CurrentMode(int display)
{
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return {0, 0, 0};
    return ItemOf(mode);
}
