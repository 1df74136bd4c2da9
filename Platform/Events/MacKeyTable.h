#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>

// The keyboard's SDL scancodes and the virtual-key codes the canvas takes.
struct MacKey
{
    uint32 scancode;
    uint16 virtualKey;
};

namespace MacKeyTable
{
// Every SDL scancode in ascending order; the last entry ends the table and
// stands for any scancode that is not there.
std::span<const MacKey> Keys();
// The virtual-key code for a scancode, 0 for one the table lacks.
uint16 VirtualKey(uint32 scancode);
} // namespace MacKeyTable
