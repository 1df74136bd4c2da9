#include "Platform/StarterData/Civic/GameDataDispatchPylons.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Folder/GameDataPlainTexture.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cPylon = cVQMPylonOccupant;

// The sign's parts in texels, from the pylon's sizes in view units.
constexpr float kUnitsPerTexel = cPylon::kSignAtlasSide / float(kPylonSignTextureSide);
constexpr int CeilTexels(float units)
{
    const float texels = units / kUnitsPerTexel;
    return int(texels) + (texels > float(int(texels)) ? 1 : 0);
}
constexpr int kColumnTexels = int(cPylon::kSignWidth / kUnitsPerTexel);
constexpr int kSignRows = int(cPylon::kSignHeight / kUnitsPerTexel);
// The board is the part of the sign a click picks; the plate holds the
// call number, and a lamp below it the state.
constexpr int kBoardRows = int(cPylon::kPickHeight / kUnitsPerTexel) + 1;
constexpr int kPlateTop = int(cPylon::kNumberTopGap / kUnitsPerTexel);
constexpr int kPlateBottom = CeilTexels(cPylon::kNumberTopGap + cPylon::kNumberHeight) - 1;
constexpr int kLampTop = kPlateBottom + 3;
constexpr int kLampBottom = kBoardRows - 3;
constexpr int kLampHalfWidth = 2;
constexpr int kPoleHalfWidth = 1;
// The atlas columns: the carried sign's board is lighter, the blinking one
// shows the state.
constexpr int kCarriedColumn = 2;
constexpr int kColumns = cPylon::kBlinkColumn + 1;

constexpr uint32 kSeeThrough = 0x00000000;
constexpr uint32 kPoleBGRA = 0xFF505860;
constexpr uint32 kBlackBGRA = 0xFF000000;
constexpr uint32 kWhiteBGRA = 0xFFFFFFFF;
constexpr float kEdgeShade = 0.55f;
constexpr float kCarriedLightening = 0.35f;
constexpr uint32 kSignTextureName = 0x70796C6E;

// The lamp's colour by dispatch state: home, route blocked, standing by,
// on the way, out of supplies, working and returning.
constexpr uint32 kStateBGRA[] = {0xFF30C030, 0xFFF08000, 0xFFF0E000, 0xFF80E0F0,
                                 0xFF909090, 0xFFFFFFFF, 0xFFF0E000};

uint32 Channel(uint32 bgra, int shift)
{
    return bgra >> shift & 0xFF;
}

// Each colour channel moved the share of the way towards the target's;
// opaque.
uint32 Towards(uint32 bgra, uint32 target, float share)
{
    uint32 mixed = kBlackBGRA;
    for (const int shift : {0, 8, 16})
    {
        const float from = float(Channel(bgra, shift)), to = float(Channel(target, shift));
        mixed |= uint32(std::lround(from + (to - from) * share)) << shift;
    }
    return mixed;
}

uint32 BoardTexel(uint32 body, uint32 lamp, int x, int y)
{
    if (x == 0 || x == kColumnTexels - 1 || y == 0 || y == kBoardRows - 1)
        return Towards(body, kBlackBGRA, 1.0f - kEdgeShade);
    if (y >= kPlateTop && y <= kPlateBottom)
        return kPylonPlateBGRA;
    if (y >= kLampTop && y <= kLampBottom && std::abs(x - kColumnTexels / 2) <= kLampHalfWidth)
        return lamp;
    return body;
}

// Each texture once, though two states share one.
bool WriteSigns(cPackageWriter& package, std::span<const uint32> instances, uint32 serviceBGRA,
                std::set<uint32>& written)
{
    for (size_t state = 0; state < std::size(kStateBGRA); ++state)
    {
        const uint32 instance = instances[state];
        if (!written.insert(instance).second)
            continue;
        const uint32 stateBGRA = kStateBGRA[state];
        const std::vector<uint8> file =
            PaintedTextureFile(kSignTextureName, kPylonSignTextureSide,
                               [=](int x, int y) { return PylonSignTexel(serviceBGRA, stateBGRA, x, y); });
        if (!package.Raw({cPylon::kTextureType, cPylon::kTextureGroup, instance},
                         std::string_view(reinterpret_cast<const char*>(file.data()), file.size())))
            return false;
    }
    return true;
}
} // namespace

uint32 PylonSignTexel(uint32 serviceBGRA, uint32 stateBGRA, int x, int y)
{
    const int column = x / kColumnTexels;
    const int inColumn = x % kColumnTexels;
    if (x < 0 || y < 0 || column >= kColumns || y >= kSignRows)
        return kSeeThrough;
    if (y >= kBoardRows)
        return std::abs(inColumn - kColumnTexels / 2) <= kPoleHalfWidth ? kPoleBGRA : kSeeThrough;
    if (column == cPylon::kBlinkColumn)
        return BoardTexel(stateBGRA, serviceBGRA, inColumn, y);
    const uint32 body =
        column == kCarriedColumn ? Towards(serviceBGRA, kWhiteBGRA, kCarriedLightening) : serviceBGRA;
    return BoardTexel(body, stateBGRA, inColumn, y);
}

bool WriteDispatchPylons(cPackageWriter& package, std::string& error)
{
    std::set<uint32> written;
    return (WriteSigns(package, cPylon::kPoliceDispatchPylonResId, kPolicePylonBGRA, written) &&
            WriteSigns(package, cPylon::kFireDispatchPylonResId, kFirePylonBGRA, written)) ||
           (error = "cannot write a dispatch pylon's sign", false);
}
} // namespace GameDataFolder
