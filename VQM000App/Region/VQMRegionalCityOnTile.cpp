/*
 * Puts a new, default-named city summary on a region tile, or hands back the holder of the city
 * already there. The search for a free tile goes through the layout's tiles smallest first and
 * passes the first free one to the creating function. That function sets size, position and name
 * before the region takes the city in, then looks the holder up again.
 */
#include "VQM000App/Region/VQMRegionalCityOnTile.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMLib/Utility/VQMLoadString.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32 kTextGroup = 0x6A231EAA;
constexpr uint32 kNewCityNameInstance = 0xAA738C4E;
constexpr const char* kNewCityName = "New City";

bool IsFree(cIVQMRegion& region, const cIVQMRegion::cLocation& tile)
{
    // A tile can have a holder with no city in it, so both the pointer and what it holds are
    // tested.
    cIVQMRegion::tCityHolder* holder = region.GetCity(tile.x, tile.y);
    return !holder || !*holder;
}
} // namespace

cJXString VQMNewCityName()
{
    cJXString name;
    if (!VQMLoadString(name, kTextGroup, kNewCityNameInstance, nullptr) || name.Strlen() == 0)
        name.FromChar(kNewCityName);
    return name;
}

cIVQMRegion::tCityHolder* VQMGetOrCreateRegionalCity(cIVQMRegion& region, const cIVQMRegion::cLocation& tile,
                                                     bool create)
{
    cIVQMRegion::tCityHolder* holder = region.GetCity(tile.x, tile.y);
    if ((holder && *holder) || !create)
        return holder && *holder ? holder : nullptr;
    const cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
    city->Init();
    // An exponent of 0 gives a side of 1 tile, 2 gives 4.
    const int32 side = 1 << tile.exponent;
    city->SetCitySize(side, side);
    city->SetPosition(tile.x, tile.y, false);
    city->SetCityName(VQMNewCityName());
    if (!region.InsertCity(city))
    {
        // Init has already run, so a city the region refuses is shut down before its reference
        // goes.
        city->Shutdown();
        return nullptr;
    }
    holder = region.GetCity(tile.x, tile.y);
    return holder && *holder ? holder : nullptr;
}

cIVQMRegion::tCityHolder* VQMCreateRegionalCityOnAFreeTile(cIVQMRegion& region)
{
    std::vector<cIVQMRegion::cLocation> tiles;
    region.GetCityLocations(tiles);
    // The layout's order among tiles of one size.
    std::ranges::stable_sort(tiles, {}, &cIVQMRegion::cLocation::exponent);
    for (const cIVQMRegion::cLocation& tile : tiles)
        if (IsFree(region, tile))
            return VQMGetOrCreateRegionalCity(region, tile, true);
    return nullptr;
}
