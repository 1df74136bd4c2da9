#include "Platform/StarterData/Terrain/GameDataHeightMap.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Tools/StarterHeightMap.h"

#include <algorithm>
#include <cmath>

namespace GameDataFolder
{
namespace
{
// Grass land well above the sea, rolling by a few metres.
constexpr float kLandGrey = 46.0f;
constexpr float kHillGrey = 6.0f;
// Towards the first rows the ground climbs this many grey levels over
// kRidgeWidth pixels onto a ridge: steep enough for the terrain's cliff
// texture, and facing the view as it opens.
constexpr float kRidgeGrey = 80.0f;
constexpr int32 kRidgeFoot = 12;
constexpr float kRidgeWidth = 2.0f;

float HillGrey(int32 x, int32 y)
{
    return kLandGrey + kHillGrey * std::sin(float(x) * 0.3f) * std::cos(float(y) * 0.25f);
}

float RidgeGrey(int32 y)
{
    return kRidgeGrey * std::clamp(float(kRidgeFoot - y) / kRidgeWidth, 0.0f, 1.0f);
}

// A bowl: the floor at the centre, rising to the land at the rim, so that
// the water's edge is a gently sloping shore.
float LakeGrey(int32 x, int32 y, float land)
{
    const float distance = std::hypot(float(x - kLakeCentreX), float(y - kLakeCentreY)) / float(kLakeRadius);
    if (distance >= 1.0f)
        return land;
    return float(kLakeFloorGrey) + (land - float(kLakeFloorGrey)) * distance * distance;
}

uint8 HeightMapGrey(int32 x, int32 y)
{
    const float grey = LakeGrey(x, y, HillGrey(x, y) + RidgeGrey(y));
    return uint8(std::lround(std::clamp(grey, 0.0f, 255.0f)));
}

cJXAutoRefCount<cHBBuffer> HeightMapImage()
{
    cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
    if (!image->Init(uint32(kHeightMapSide), uint32(kHeightMapSide), {cHBBufferColorType::kColorType888, 24}))
        return {};
    for (int32 y = 0; y < kHeightMapSide; ++y)
        for (int32 x = 0; x < kHeightMapSide; ++x)
            image->SetPixel(uint32(x), uint32(y), HeightMapGrey(x, y) * 0x010101u);
    return image;
}
} // namespace

bool WriteHeightMap(const std::filesystem::path& folder, std::string& error)
{
    const std::string path = (folder / StarterHeightMap::kFileName).string();
    const cJXAutoRefCount<cHBBuffer> image = HeightMapImage();
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    const bool written = image && factory->SaveToFile(cJXString(path.c_str()), image, 100);
    return written || (error = "cannot write " + path, false);
}
} // namespace GameDataFolder
