/*
 * Fills a table of callbacks with this platform's cursor and key functions and installs it through
 * JXSetInputShell. Adding a named cursor needs an adapter, which wraps raw pixels in an SDL
 * surface.
 */
#include "Platform/Tools/PlatformInputShell.h"

#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/WindowsShims.h"

#include <SDL2/SDL_surface.h>

namespace
{
constexpr int kCursorSide = 32;

// pixels must hold 32 x 32 = 1024 ARGB values, in rows of 128 bytes.
bool AddNamedCursorFromPixels(const char* name, const uint32* pixels, int hotX, int hotY)
{
    // The surface only borrows the pixels, which outlive it.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32*>(pixels), kCursorSide, kCursorSide, 32, kCursorSide * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool made = MacAddNamedCursor(name, image, hotX, hotY);
    // This frees the surface alone, since SDL does not own pixels it was handed.
    SDL_FreeSurface(image);
    return made;
}
} // namespace

void InstallPlatformInputShell()
{
    sJXInputShell shell;
    shell.addNamedCursor = AddNamedCursorFromPixels;
    shell.setNamedCursor = MacSetNamedCursor;
    shell.setSystemCursor = ZTKCocoa_SetSystemCursor;
    shell.showCursor = ShowCursor;
    shell.hideCursor = HideCursor;
    shell.getAsyncKeyState = GetAsyncKeyState;
    shell.getKeyState = GetKeyState;
    JXSetInputShell(shell);
}
