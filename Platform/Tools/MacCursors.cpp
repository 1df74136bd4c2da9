#include "Platform/Tools/MacCursors.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
int32 sHideCount = 0;

// Never emptied: a cursor may be current at any time.
std::map<std::string, SDL_Cursor*>& NamedCursors()
{
    static auto* cursors = new std::map<std::string, SDL_Cursor*>;
    return *cursors;
}

bool SystemCursorFor(int code, SDL_SystemCursor& cursor)
{
    switch (code)
    {
    case 0:
    case 7:
        cursor = SDL_SYSTEM_CURSOR_ARROW;
        return true;
    case 4:
        cursor = SDL_SYSTEM_CURSOR_IBEAM;
        return true;
    case 5:
        cursor = SDL_SYSTEM_CURSOR_CROSSHAIR;
        return true;
    case 10:
        cursor = SDL_SYSTEM_CURSOR_HAND;
        return true;
    case 18:
        cursor = SDL_SYSTEM_CURSOR_NO;
        return true;
    default:
        return false;
    }
}

void SetSystemCursor(SDL_SystemCursor kind)
{
    static SDL_Cursor* made[SDL_NUM_SYSTEM_CURSORS] = {};
    if (!made[kind])
        made[kind] = SDL_CreateSystemCursor(kind);
    if (made[kind])
        SDL_SetCursor(made[kind]);
}
} // namespace

void InitCursor()
{
    sHideCount = 0;
    SDL_ShowCursor(SDL_ENABLE);
    SetSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void ShowCursor()
{
    if (sHideCount > 0)
        --sHideCount;
    SDL_ShowCursor(SDL_ENABLE);
}

void HideCursor()
{
    ++sHideCount;
    SDL_ShowCursor(SDL_DISABLE);
}

int32 MacCursorHideCount()
{
    return sHideCount;
}

bool MacAddNamedCursor(const char* name, SDL_Surface* image, int hotX, int hotY)
{
    if (!image)
        return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotX, hotY);
    if (!cursor)
        return false;
    SDL_Cursor*& slot = NamedCursors()[name];
    if (slot && slot != SDL_GetCursor())
        SDL_FreeCursor(slot);
    slot = cursor;
    return true;
}

void MacSetNamedCursor(const char* name)
{
    auto found = NamedCursors().find(name);
    if (found != NamedCursors().end())
        SDL_SetCursor(found->second);
}

void ZTKCocoa_SetSystemCursor(int code)
{
    SDL_SystemCursor kind;
    if (!SystemCursorFor(code, kind))
    {
        std::fputs("Unexpected cursor", stderr);
        return;
    }
    SetSystemCursor(kind);
}
