#include "Platform/Tools/MacCursors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
int32 sHideCount = 0;

// Every cursor made, until MacFreeCursors: SDL frees its own at SDL_Quit,
// and a pointer kept past that would be handed to the next session.
struct sMadeCursors
{
    std::map<std::string, SDL_Cursor*> named;
    SDL_Cursor* system[SDL_NUM_SYSTEM_CURSORS] = {};
    // Replaced while current: freeing it would change the pointer on screen.
    std::vector<SDL_Cursor*> replaced;
};

sMadeCursors& MadeCursors()
{
    static auto* cursors = new sMadeCursors;
    return *cursors;
}

std::map<std::string, SDL_Cursor*>& NamedCursors()
{
    return MadeCursors().named;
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

// Without video SDL's cursor calls may reach a driver that is gone.
bool VideoIsUp()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void ShowPointer(bool show)
{
    if (VideoIsUp())
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetSystemCursor(SDL_SystemCursor kind)
{
    SDL_Cursor** made = MadeCursors().system;
    if (!made[kind] && VideoIsUp())
        made[kind] = SDL_CreateSystemCursor(kind);
    if (made[kind])
        SDL_SetCursor(made[kind]);
}
} // namespace

void InitCursor()
{
    sHideCount = 0;
    ShowPointer(true);
    SetSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void ShowCursor()
{
    if (sHideCount > 0)
        --sHideCount;
    ShowPointer(true);
}

void HideCursor()
{
    ++sHideCount;
    ShowPointer(false);
}

int32 MacCursorHideCount()
{
    return sHideCount;
}

bool MacAddNamedCursor(const char* name, SDL_Surface* image, int hotX, int hotY)
{
    if (!image || !VideoIsUp())
        return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, hotX, hotY);
    if (!cursor)
        return false;
    SDL_Cursor*& slot = NamedCursors()[name];
    if (slot && slot != SDL_GetCursor())
        SDL_FreeCursor(slot);
    else if (slot)
        MadeCursors().replaced.push_back(slot);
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

void MacFreeCursors()
{
    sMadeCursors& cursors = MadeCursors();
    // After SDL_Quit they are gone already. SDL shows its default cursor
    // when the current one is freed.
    const bool free = VideoIsUp();
    auto release = [free](SDL_Cursor* cursor)
    {
        if (free)
            SDL_FreeCursor(cursor);
    };
    for (auto& [name, cursor] : cursors.named)
        release(cursor);
    for (SDL_Cursor*& cursor : cursors.system)
        release(std::exchange(cursor, nullptr));
    for (SDL_Cursor* cursor : cursors.replaced)
        release(cursor);
    cursors.named.clear();
    cursors.replaced.clear();
}
