#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>
#include <vector>

namespace GameDataFolder
{
// A small shape file of one 32-bit texture, every texel the colour given
// (blue in the low byte, alpha in the high one), named by name.
std::vector<uint8> PlainTextureFile(uint32 name, uint32 bgra);
// A shape file of one square 32-bit texture of side texels, each the colour
// texel(x, y) gives (BGRA): x runs along the texture's u, y along its v.
std::vector<uint8> PaintedTextureFile(uint32 name, uint16 side,
                                      const std::function<uint32(int x, int y)>& texel);
} // namespace GameDataFolder
