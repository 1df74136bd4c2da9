// Arbitrary "region.ini" text and "config.bmp" bytes in a region folder of a
// temporary regions folder: the first two bytes give the settings' length,
// the settings follow, and the rest is the layout picture. The region reads
// both, must keep every setting in its range and every tile inside the
// largest layout, one tile per top-left unit, and writes nothing outside
// its folder when it shuts down.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Region/VQMRegionTiles.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

namespace fuzz_regionfolder
{
namespace
{
struct cHarness
{
    cHarness()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spGF = mFactory;
        cVQMNation::SetRegionsFolder(cJXString((mFolder.Path() + "/Regions/").c_str()));
    }

    cHBFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
    cFuzzTempFolder mFolder;
};

void RequireSoundTiles(cVQMRegion& region)
{
    std::vector<cIVQMRegion::cLocation> tiles;
    region.GetCityLocations(tiles);
    std::set<std::pair<int32, int32>> starts;
    for (const cIVQMRegion::cLocation& tile : tiles)
    {
        const int32 side = 1 << tile.exponent;
        FuzzRequire(tile.exponent >= 0 && tile.exponent <= 2);
        FuzzRequire(tile.x >= 0 && tile.y >= 0 && tile.x + side <= int32(kVQMLargestRegionLayoutSide) &&
                    tile.y + side <= int32(kVQMLargestRegionLayoutSide));
        FuzzRequire(starts.insert({tile.x, tile.y}).second);
    }
}

void RequireSoundSettings(cVQMRegion& region)
{
    uint8 low = 0, high = 0;
    region.GetWaterPrefs(low, high);
    FuzzRequire(low <= 254 && high <= 254);
    const cIVQMRegion::eBaseTerrainType type = region.GetBaseTerrainType();
    FuzzRequire(type == cIVQMRegion::kBaseTerrainLand || type == cIVQMRegion::kBaseTerrainWater);
}

// Only the region's folder and the download folder are in the regions folder.
void RequireNothingElseWritten(const std::string& regions)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(regions, error))
    {
        const std::string name = entry.path().filename().string();
        FuzzRequire(name == "R" || name == "Downloads");
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    cFuzzByteReader reader(data, size);
    const auto [settings, settingsSize] = reader.Take(reader.Next<uint16_t>());
    const auto [layout, layoutSize] = reader.Take(reader.Left());
    const std::string regions = harness.mFolder.Path() + "/Regions/";
    std::error_code ignored;
    std::filesystem::remove_all(regions + "R", ignored);
    harness.mFolder.Write("Regions/R/region.ini", reinterpret_cast<const uint8_t*>(settings), settingsSize);
    harness.mFolder.Write("Regions/R/config.bmp", reinterpret_cast<const uint8_t*>(layout), layoutSize);

    cJXAutoRefCount<cVQMRegion> region(new cVQMRegion);
    region->SetName(cJXString("R"));
    region->SetDirectoryName(cJXString("R"));
    region->LoadConfig();
    FuzzRequire(!region->Init());
    RequireSoundTiles(*region);
    RequireSoundSettings(*region);
    VQMRect<int> rect;
    region->GetBoundingRect(rect);
    FuzzRequire(rect.x1 <= rect.x2 && rect.z1 <= rect.z2);
    region->Shutdown();
    RequireNothingElseWritten(regions);
    return 0;
}
} // namespace fuzz_regionfolder

QM_FUZZ_ENTRY(regionfolder)
