#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/VQMRegionalCityOnTile.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <string>
#include <vector>

// Opening the city of a tile: from its file, or founded on an empty tile.
// A city that has a file opens from it or not at all, and a tile founded
// for a city that did not start is left empty again.

namespace RegionLaunch
{
constexpr const char* kNotOpenedTitle = "The city could not be opened";

// The tiles that make a city's area, by size; 0 for any area.
int32 WantedArea(uint32 size)
{
    return size <= 2 ? 1 << (2 * size) : 0;
}

// A record's tile apart from the records, which a launched city's screen
// change takes away.
cVQMRegionViewCity TileOf(const cVQMRegionViewCity& record)
{
    cVQMRegionViewCity tile;
    tile.mTileX = record.mTileX;
    tile.mTileZ = record.mTileZ;
    tile.mSizeExponent = record.mSizeExponent;
    return tile;
}
} // namespace RegionLaunch

cIVQMRegion::tCityHolder* cVQMWinRegionScreen::GetOrCreateRegionalCity(const cVQMRegionViewCity& viewCity,
                                                                       bool create)
{
    cIVQMRegion* region = ActiveRegion();
    return region ? VQMGetOrCreateRegionalCity(
                        *region, {viewCity.mTileX, viewCity.mTileZ, viewCity.mSizeExponent}, create)
                  : nullptr;
}

bool cVQMWinRegionScreen::LaunchRegionalCity(cIVQMRegion::tCityHolder& city)
{
    cIVQMApp* app = WL::spVQM;
    if (!app || !city)
        return false;
    SetUserPreferencesToCurrentPosition();
    cJXString path;
    city->GetCitySaveFilePath(path);
    // A new city founded in its place would be saved beside the player's
    // file and push it off the tile at the next start; a file that holds
    // the tile's summary alone is founded on, as a tutorial region ships it.
    if (path.Strlen() != 0 && !VQMIsCitySummaryFile(path))
        return app->LoadCity(path, &city);
    if (VQMNewCitySpecification* specification = app->GetNewCitySpecification())
    {
        if (specification->mpHeightFieldBuffer)
            specification->mpHeightFieldBuffer->Release();
        specification->mpHeightFieldBuffer = nullptr;
    }
    return app->RequestNewCity(&city);
}

bool cVQMWinRegionScreen::LaunchTile(const cVQMRegionViewCity& tile)
{
    const bool hadCity = GetOrCreateRegionalCity(tile, false) != nullptr;
    cIVQMRegion::tCityHolder* city = GetOrCreateRegionalCity(tile, true);
    if (!city)
        return false;
    if (LaunchRegionalCity(*city))
        return true;
    // Left on its tile, the summary would count in the region's population
    // and make the tile look taken.
    if (cIVQMRegion* region = ActiveRegion(); region && !hadCity)
        if (cIVQMRegion::tCityHolder* made = region->GetCity(tile.mTileX, tile.mTileZ); made && *made)
            region->RemoveCity(*made);
    return false;
}

void cVQMWinRegionScreen::PlaySelectedCity()
{
    cVQMRegionViewCity* selected = mpRegionView ? mpRegionView->GetSelectedCity() : nullptr;
    if (!selected)
    {
        RestoreSignposts();
        return;
    }
    const cVQMRegionViewCity tile = RegionLaunch::TileOf(*selected);
    // The opened city's view replaces this screen while it runs.
    const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
    if (LaunchTile(tile))
        return;
    TellCityDidNotOpen(tile);
    RestoreSignposts();
}

void cVQMWinRegionScreen::TellCityDidNotOpen(const cVQMRegionViewCity& tile)
{
    cIVQMApp* app = WL::spVQM;
    cIVQMRegion::tCityHolder* city = GetOrCreateRegionalCity(tile, false);
    cJXString path;
    if (city)
        (*city)->GetCitySaveFilePath(path);
    if (!app || path.Strlen() == 0)
        return;
    cJXString fileName, reason;
    cJXFile::GetPathName(path, fileName, true);
    app->GetLoadCityFailure(reason);
    const std::string text = std::string("The city in \"") + fileName.ToChar() + "\" could not be opened: " +
                             (reason.Strlen() != 0 ? reason.ToChar() : "its file does not read") +
                             ". The file stays in the region's folder as it is.";
    nVQMUI::GenericNotificationDialog(cJXString(RegionLaunch::kNotOpenedTitle), cJXString(text.c_str()));
}

bool cVQMWinRegionScreen::LaunchCity(const cJXString& name, uint32 size, cJXString& foundName, bool empty)
{
    std::vector<cVQMRegionViewCity> tiles;
    for (const auto& record : mCities)
        tiles.push_back(RegionLaunch::TileOf(*record));
    const int32 wanted = RegionLaunch::WantedArea(size);
    const cJXAutoRefCount<cVQMWinRegionScreen> keep(this);
    for (const cVQMRegionViewCity& tile : tiles)
    {
        cIVQMRegion::tCityHolder* city = GetOrCreateRegionalCity(tile, false);
        const bool established = city && (*city)->GetEstablished();
        cJXString cityName;
        if (city)
            (*city)->GetCityName(cityName);
        if (name.Strlen() != 0)
        {
            if (!established || !cityName.IsEqual(name.ToChar(), name.Strlen(), true))
                continue;
        }
        else
        {
            if (established)
                continue;
            int32 width = 1 << tile.mSizeExponent, height = width;
            if (city && !empty)
                (*city)->GetCitySize(width, height);
            if (wanted != 0 && wanted != width * height)
                continue;
            if (!city)
                cityName = VQMNewCityName();
        }
        if (LaunchTile(tile))
        {
            foundName = cityName;
            return true;
        }
    }
    return false;
}
