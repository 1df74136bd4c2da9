/*
 * Builds an 8 by 8 shape file in memory, filled with a single colour, and leaves storing it to the
 * caller.
 */
#include "Platform/StarterData/GameDataPlainTexture.h"

#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"

namespace GameDataFolder
{
std::vector<uint8> PlainTextureFile(uint32 name, uint32 bgra)
{
    using namespace nShapeFileBuilder;
    constexpr uint16 kSide = 8;
    constexpr uint8 kThirtyTwoBit = 0x7D;
    cBlock texels{kThirtyTwoBit, kSide, kSide, 0, 0, {}};
    // The low byte goes first, so 0x80FF0000 becomes 00 00 FF 80 in each texel.
    for (int i = 0; i < kSide * kSide; ++i)
        for (int shift : {0, 8, 16, 24})
            texels.mData.push_back(uint8(bgra >> shift));
    return Build({{name, texels, {}}});
}
} // namespace GameDataFolder
