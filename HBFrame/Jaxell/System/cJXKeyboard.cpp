/*
 * Tracks keys from the down and up events passed in, and separately asks the platform for live key
 * state. The down marks and the pressed list change together: a key is in the list exactly once
 * while its mark is set. The static queries bypass both and answer false when the input shell has
 * no such function.
 */
#include "HBFrame/Jaxell/System/cJXKeyboard.h"

#include "HBFrame/Jaxell/System/JXInputShell.h"

#include <algorithm>

namespace
{
constexpr uint32 kKeyShift = 16;
constexpr uint32 kKeyControl = 17;
constexpr uint32 kKeyAlt = 18;
} // namespace

cJXKeyboard::cJXKeyboard()
{
    ClearKeyboard();
}

void cJXKeyboard::ClearKeyboard()
{
    mDown.fill(false);
    mPressed.clear();
}

bool cJXKeyboard::IsKeyDown(uint32 key)
{
    return key < kKeyCount && mDown[key];
}

bool cJXKeyboard::IsKeyDown(uint32 key, uint32 modifiers)
{
    // The modifiers must match exactly: asking for control (2) fails while shift is down too (3).
    return IsKeyDown(key) && GetCurrentModifierState() == modifiers;
}

bool cJXKeyboard::CharIsModifier(uint32 key)
{
    return key == kKeyShift || key == kKeyControl || key == kKeyAlt;
}

uint32 cJXKeyboard::GetCurrentModifierState()
{
    return (mDown[kKeyShift] ? 1u : 0u) | (mDown[kKeyControl] ? 2u : 0u) | (mDown[kKeyAlt] ? 4u : 0u);
}

void cJXKeyboard::ProcessKeyDown(uint32 key)
{
    // Repeated down events for a held key stop here, which keeps the list free of duplicates.
    if (key >= kKeyCount || mDown[key])
        return;
    mDown[key] = true;
    mPressed.push_back(key);
}

void cJXKeyboard::ProcessKeyUp(uint32 key)
{
    if (key >= kKeyCount || !mDown[key])
        return;
    mDown[key] = false;
    // The mark guarantees that find succeeds, so erase never gets the end iterator.
    mPressed.erase(std::find(mPressed.begin(), mPressed.end(), key));
}

bool cJXKeyboard::IsKeyDownNowStatic(uint32 key)
{
    const auto read = JXInputShell().getAsyncKeyState;
    // The high bit means down at this moment; the low bit is ignored.
    return read && (read(key) & 0x8000) != 0;
}

bool cJXKeyboard::IsToggleKeySetStatic(uint32 key)
{
    const auto read = JXInputShell().getKeyState;
    return read && (read(key) & 1) != 0;
}
