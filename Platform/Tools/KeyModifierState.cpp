/*
 * Answers shift, ctrl, alt and GUI from the last state set and the other bits from SDL's live
 * state.
 */
#include "Platform/Tools/KeyModifierState.h"

#include <SDL2/SDL_keyboard.h>

#include <optional>

namespace
{
constexpr uint32 kHeldModifiers = KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI;

// Empty means the live state alone counts; a stored 0 means none held.
std::optional<uint32> sHandledModifiers;
} // namespace

uint32 QRT_GetKeyModifierState()
{
    const uint32 live = SDL_GetModState();
    if (!sHandledModifiers)
        return live;
    return (*sHandledModifiers & kHeldModifiers) | (live & ~kHeldModifiers);
}

void QRT_SetKeyModifierState(uint32 sdlModifiers)
{
    sHandledModifiers = sdlModifiers;
}

void QRT_ForgetKeyModifierState()
{
    sHandledModifiers.reset();
}
