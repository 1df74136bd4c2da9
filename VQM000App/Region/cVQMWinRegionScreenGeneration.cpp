#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/VQMRegionFiles.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <algorithm>
#include <vector>

// Every city of the region made at once from one height map: a tile of the
// region's side of 64 cells takes 64 pixels, plus one for the far edge.

namespace RegionGeneration
{
constexpr int32 kPixelsPerTile = 64;
constexpr const char* kErrorTitle = "Region generation error";
constexpr const char* kSizeError = "Region bitmap size is incorrect -- %dx%d, should be %dx%d";
constexpr const char* kConfirmTitle = "Make the whole region";
constexpr const char* kConfirmText =
    "Every city of the region moves to the Downloads folder, and new cities are "
    "made on all its tiles from the height map. Go ahead?";

struct tTile
{
    int32 x;
    int32 z;
    uint8 sizeExponent;
};

// The image as grey levels; a colour image reads as the mean of its
// channels.
cJXAutoRefCount<cIHBBuffer> LoadGreyImage(const cJXString& path)
{
    cIHBPictavoFactory* factory = WL::spGF;
    cIHBBuffer* image = nullptr;
    if (!factory)
        return nullptr;
    if (factory->LoadFromFile(path, &image, cHBBufferColorType::kColorType8Bit) && image)
    {
        cJXAutoRefCount<cIHBBuffer> held(image);
        image->Release();
        return held;
    }
    if (!factory->LoadFromFile(path, &image, cHBBufferColorType::kColorType8888) || !image)
        return nullptr;
    cJXAutoRefCount<cIHBBuffer> colour(image);
    image->Release();
    cJXAutoRefCount<cHBBuffer> grey(new cHBBuffer);
    if (!grey->Init(colour->Width(), colour->Height(), {cHBBufferColorType::kColorType8Bit, 8}))
        return nullptr;
    for (uint32 y = 0; y < colour->Height(); ++y)
        for (uint32 x = 0; x < colour->Width(); ++x)
        {
            const uint32 pixel = colour->GetPixel(x, y);
            grey->SetPixel(x, y, ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3);
        }
    return cJXAutoRefCount<cIHBBuffer>(static_cast<cHBBuffer*>(grey));
}

// The n x n square of the image at the tile, n pixels a side for a tile of
// n / 64 units.
cJXAutoRefCount<cIHBBuffer> TileHeights(cIHBBuffer& image, const tTile& tile)
{
    const uint32 side = uint32(kPixelsPerTile) << tile.sizeExponent;
    cJXAutoRefCount<cHBBuffer> heights(new cHBBuffer);
    if (!heights->Init(side, side, {cHBBufferColorType::kColorType8Bit, 8}))
        return nullptr;
    const uint32 left = uint32(tile.x * kPixelsPerTile), top = uint32(tile.z * kPixelsPerTile);
    for (uint32 j = 0; j < side; ++j)
        for (uint32 i = 0; i < side; ++i)
            heights->SetPixel(i, j, image.GetPixel(left + i, top + j));
    return cJXAutoRefCount<cIHBBuffer>(static_cast<cHBBuffer*>(heights));
}

void SetHeightField(VQMNewCitySpecification* specification, cIHBBuffer* heights)
{
    if (!specification)
        return;
    if (specification->mpHeightFieldBuffer)
        specification->mpHeightFieldBuffer->Release();
    specification->mpHeightFieldBuffer = heights;
    if (heights)
        heights->AddRef();
}
} // namespace RegionGeneration

// The player picks the height map; one of the wrong size is refused with
// the sizes it has and should have. Nothing is lost: the player confirms
// first, and the region's cities move to the Downloads folder rather than
// being deleted.
void cVQMWinRegionScreen::MakeWholeRegion()
{
    cJXString folder, current, path;
    if (nVQMUI::BrowseForHeightField(folder, current, path) == 0 || path.Strlen() == 0 ||
        !cJXFile::FileExists(path))
        return;
    const cJXAutoRefCount<cIHBBuffer> image = RegionGeneration::LoadGreyImage(path);
    if (!image)
        return;
    std::vector<RegionGeneration::tTile> tiles;
    int32 across = 0, down = 0;
    for (const auto& record : mCities)
    {
        tiles.push_back({record->mTileX, record->mTileZ, record->mSizeExponent});
        across = std::max(across, record->mFarTileX + 1);
        down = std::max(down, record->mFarTileZ + 1);
    }
    if (!RegionBitmapFits(int32(image->Width()), int32(image->Height()), across, down))
        return;
    if (!nVQMUI::GenericConfirmationDialog(cJXString(RegionGeneration::kConfirmTitle),
                                           cJXString(RegionGeneration::kConfirmText), nullptr, nullptr))
        return;
    // The cities opened in turn replace this screen; it stays alive to the end.
    const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
    MoveRegionCitiesToDownloads();
    for (const RegionGeneration::tTile& tile : tiles)
        GenerateCity(*image, tile.x, tile.z, tile.sizeExponent);
    if (cIVQMApp* app = WL::spVQM)
        app->RequestGoToRegionView(false);
}

bool cVQMWinRegionScreen::RegionBitmapFits(int32 width, int32 height, int32 tilesAcross, int32 tilesDown)
{
    const int32 expectedWidth = RegionGeneration::kPixelsPerTile * tilesAcross + 1;
    const int32 expectedHeight = RegionGeneration::kPixelsPerTile * tilesDown + 1;
    if (width == expectedWidth && height == expectedHeight)
        return true;
    cJXString text;
    text.Sprintf(RegionGeneration::kSizeError, int(width), int(height), int(expectedWidth),
                 int(expectedHeight));
    nVQMUI::GenericNotificationDialog(cJXString(RegionGeneration::kErrorTitle), text);
    return false;
}

void cVQMWinRegionScreen::MoveRegionCitiesToDownloads()
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    cIVQMRegion* region = ActiveRegion();
    if (!nation || !region)
        return;
    const cJXString downloads(nation->GetRegionDownloadDirectory());
    VQMCreateFolder(downloads.ToChar());
    std::vector<cIVQMRegion::tCityHolder> cities;
    region->GetAllCities(cities);
    for (const cIVQMRegion::tCityHolder& city : cities)
    {
        int32 x = 0, z = 0;
        city->GetPosition(x, z);
        cJXString from, to, name;
        city->GetCitySaveFilePath(from);
        city->GetCityName(name);
        if (from.Strlen() != 0 && cJXFile::FileExists(from))
        {
            VQMCreateSavePathForCity(downloads, name, city->GetCitySerialNumber(), to);
            // A file that cannot move stays on its tile, in the region.
            if (!cJXFile::Rename(from, to))
                continue;
        }
        if (cIVQMRegion::tCityHolder* holder = region->GetCity(x, z))
            region->RemoveCity(*holder);
    }
}

void cVQMWinRegionScreen::GenerateCity(cIHBBuffer& image, int32 x, int32 z, uint8 sizeExponent)
{
    cIVQMApp* app = WL::spVQM;
    VQMNewCitySpecification* specification = app ? app->GetNewCitySpecification() : nullptr;
    const cJXAutoRefCount<cIHBBuffer> heights = RegionGeneration::TileHeights(image, {x, z, sizeExponent});
    cVQMRegionViewCity record;
    record.mTileX = x;
    record.mTileZ = z;
    record.mSizeExponent = sizeExponent;
    cIVQMRegion::tCityHolder* city = heights ? GetOrCreateRegionalCity(record, true) : nullptr;
    if (!city)
        return;
    RegionGeneration::SetHeightField(specification, heights);
    const bool opened = app->RequestNewCity(city);
    RegionGeneration::SetHeightField(specification, nullptr);
    if (!opened)
        return;
    // Saved where the new city's own path says, then closed.
    app->SaveCity(false);
    app->CloseCity();
}
