#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <vector>

namespace GameDataFolder
{
// A small shape file of one 32-bit texture, every texel the colour given
// (blue in the low byte, alpha in the high one), named by name.
std::vector<uint8> PlainTextureFile(uint32 name, uint32 bgra);
} // namespace GameDataFolder
