#include "Platform/StarterData/Interface/GameDataSprites.h"

#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Q3DLib/SpriteRecordBuilder.h"

namespace GameDataFolder
{
namespace
{
// A 32-bit shape-file entry: ARGB texels.
constexpr uint8 kARGBEntryCode = 0x7D;

// Frame f's cell in its own colour along the sheet's first row; the rest of
// the sheet is transparent.
std::vector<uint8> SpriteSheet()
{
    std::vector<uint32> texels(size_t(kSpriteSheetSide) * kSpriteSheetSide, 0);
    for (uint32 frame = 0; frame < kSpriteFrameCount; ++frame)
        for (int32 y = 0; y < kSpriteCellHeight; ++y)
            for (int32 x = 0; x < kSpriteCellWidth; ++x)
                texels[size_t(y) * kSpriteSheetSide + frame * kSpriteCellWidth + x] =
                    0xFF000000u | kSpriteFrameRGB[frame];
    const uint16 side = uint16(kSpriteSheetSide);
    return SHPIWriteFile({SHPIEntryFromPixels(kARGBEntryCode, side, side, "spr", texels.data())});
}
} // namespace

std::vector<cRecord> SpriteRecords()
{
    using namespace nSpriteRecordBuilder;
    cAnim anim;
    anim.mSheetType = kTextureType;
    anim.mSheetGroup = kSpriteGroup;
    anim.mSheetInstance = kSpriteSheetInstance;
    anim.mTableType = kSpriteTableType;
    anim.mTableGroup = kSpriteGroup;
    // Every zoom uses the table under the animation's own instance.
    anim.mTables = {0, 0, 0, 0, 0};
    anim.mFrameCount = kSpriteFrameCount;
    // One facing: the cells stand on their bottom middle.
    const cTable table = OneEntry({0, kSpriteSheetExponent, 0, 0, kSpriteCellWidth, kSpriteCellHeight,
                                   kSpriteCellWidth / 2, kSpriteCellHeight});
    return {{{kSpriteAnimType, kSpriteGroup, kSpriteInstance}, Build(anim)},
            {{kSpriteTableType, kSpriteGroup, kSpriteInstance}, Build(table)},
            {{kTextureType, kSpriteGroup, kSpriteSheetInstance}, SpriteSheet()}};
}
} // namespace GameDataFolder
