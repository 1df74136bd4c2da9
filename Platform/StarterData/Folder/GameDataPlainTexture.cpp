/*
 * Turns a colour function into the bytes of a shape file with one square texture. The one-colour
 * version takes the same path, with a function that ignores its coordinates.
 */
#include "Platform/StarterData/Folder/GameDataPlainTexture.h"

#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"

namespace GameDataFolder
{
std::vector<uint8> PlainTextureFile(uint32 name, uint32 bgra)
{
    constexpr uint16 kSide = 8;
    return PaintedTextureFile(name, kSide, [bgra](int, int) { return bgra; });
}

std::vector<uint8> PaintedTextureFile(uint32 name, uint16 side,
                                      const std::function<uint32(int x, int y)>& texel)
{
    using namespace nShapeFileBuilder;
    constexpr uint8 kThirtyTwoBit = 0x7D;
    cBlock texels{kThirtyTwoBit, side, side, 0, 0, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const uint32 bgra = texel(x, y);
            // Low byte first on any machine: 0xFF30A0E0 is stored as E0 A0 30 FF.
            for (int shift : {0, 8, 16, 24})
                texels.mData.push_back(uint8(bgra >> shift));
        }
    return Build({{name, texels, {}}});
}
} // namespace GameDataFolder
