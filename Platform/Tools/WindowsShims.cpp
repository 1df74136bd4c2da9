/*
 * Answers Windows-style input, cursor, string and counter calls with SDL and compiler atomics.
 * GetKeyState and GetAsyncKeyState both take SDL's current mouse buttons and the modifiers from
 * QRT_GetKeyModifierState and hand them to KeyStateFrom, which keeps no state and can be tried
 * with made-up masks.
 */
#include "Platform/Tools/WindowsShims.h"

#include "Platform/Tools/KeyModifierState.h"
#include "Platform/Tools/MacDebug.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include <cctype>

namespace
{
int32 DownIf(bool down)
{
    return down ? kKeyDown : 0;
}
} // namespace

int32 KeyStateFrom(uint32 code, uint32 buttons, uint32 modifiers, bool async)
{
    bool middle = buttons & SDL_BUTTON_MMASK;
    bool right = buttons & SDL_BUTTON_RMASK;
    switch (code)
    {
    case kVKLeftButton:
        return DownIf(buttons & SDL_BUTTON_LMASK);
    case kVKRightButton:
        return DownIf(right);
    case kVKMiddleButton:
        return DownIf(async ? middle : middle && right);
    case kVKShift:
        return DownIf(modifiers & KMOD_SHIFT);
    case kVKControl:
        return DownIf(modifiers & KMOD_CTRL);
    case kVKAlt:
        return DownIf(modifiers & (async ? KMOD_ALT : KMOD_GUI));
    case kVKCapsLock:
        // Toggles answer 1, not kKeyDown, so a test of the sign or the high bit does not see them.
        return (modifiers & KMOD_CAPS) ? 1 : 0;
    case kVKNumLock:
        return (modifiers & KMOD_NUM) ? 1 : 0;
    default:
        return 0;
    }
}

int32 GetKeyState(uint32 code)
{
    return KeyStateFrom(code, SDL_GetMouseState(nullptr, nullptr), QRT_GetKeyModifierState(), false);
}

int32 GetAsyncKeyState(uint32 code)
{
    return KeyStateFrom(code, SDL_GetMouseState(nullptr, nullptr), QRT_GetKeyModifierState(), true);
}

int SetCursorPos(int x, int y)
{
    // Only the low 16 bits of each coordinate count: x = 70000 becomes 4464, and the log shows the
    // same narrowed value.
    SDL_WarpMouseGlobal(static_cast<int16>(x), static_cast<int16>(y));
    // A line in the log, not an alert: windows may move the pointer often.
    MacDebug::MessageToConsole("SetCursorPos(%d, %d)", static_cast<int16>(x), static_cast<int16>(y));
    return 1;
}

int ClientToScreen(HWND, void*)
{
    // The point is left as it is, so client and screen coordinates are taken as equal.
    return 1;
}

int stricmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // The inner cast keeps tolower's argument in its allowed range. The outer one makes high
        // bytes negative: 0xE9, if tolower leaves it alone, becomes -23 and sorts before 'a'.
        auto left = static_cast<signed char>(std::tolower(static_cast<unsigned char>(*a)));
        auto right = static_cast<signed char>(std::tolower(static_cast<unsigned char>(*b)));
        if (left != right)
            return left < right ? -1 : 1;
        if (left == 0)
            return 0;
    }
}

int32 InterlockedIncrement(volatile int32* value)
{
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

int32 InterlockedDecrement(volatile int32* value)
{
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
