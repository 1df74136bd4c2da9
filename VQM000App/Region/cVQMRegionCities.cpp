/*
 * Places a region's cities on its tile map and moves them between files, tiles and regions. The
 * city files are the lasting record: LoadCities builds the map from them, and MoveCity changes the
 * files with the region shut down, then lets Init build the map anew. mHolders owns the holders
 * while mCityMap points into it, so a city's map entries must go before its holder does. Cities
 * that find no fitting tile wait in mOverflow until their files are moved to the download folder.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/VQMRegionFiles.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <algorithm>
#include <set>

namespace
{
std::string SavePath(cIVQMRegionalCity* city)
{
    cJXString path;
    city->GetCitySaveFilePath(path);
    return path.ToChar();
}

// The summary stored in a saved city's file, or null.
cJXAutoRefCount<cIVQMRegionalCity> ReadSummary(const std::string& path)
{
    cIVQMRegionalCity* read = nullptr;
    if (!VQMReadRegionalCity(cJXString(path.c_str()), read) || !read)
        return {};
    cJXAutoRefCount<cIVQMRegionalCity> city(read);
    // The holder has taken a reference of its own, so the one that came with the read is given
    // back here.
    read->Release();
    return city;
}

// A city at (4, 8) of size 2 by 2 visits (4, 8), (4, 9), (5, 8) and (5, 9). The position and size
// are read at the time of the call, so a city on the map must keep both until EraseFromMap has
// run.
template <class Visit> void ForEachUnit(cIVQMRegionalCity* city, Visit visit)
{
    int x = 0, z = 0, width = 0, height = 0;
    city->GetPosition(x, z);
    city->GetCitySize(width, height);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            visit(x + i, z + j);
}
} // namespace

cIVQMRegion::tCityHolder* cVQMRegion::GetCity(int x, int z)
{
    const auto found = mCityMap.find(Key(x, z));
    return found == mCityMap.end() ? nullptr : found->second;
}

void cVQMRegion::GetAllCities(std::vector<tCityHolder>& out)
{
    out.clear();
    // A 4 by 4 city has sixteen map entries but is listed once. The result holds copies, so
    // callers may change the map while they walk it; its order follows the hash map and means
    // nothing.
    std::set<cIVQMRegionalCity*> seen;
    for (const auto& [key, holder] : mCityMap)
        if (seen.insert(*holder).second)
            out.push_back(*holder);
}

void cVQMRegion::RegisterOnMap(tCityHolder* holder)
{
    ForEachUnit(*holder, [&](int x, int z) { mCityMap[Key(x, z)] = holder; });
}

void cVQMRegion::EraseFromMap(cIVQMRegionalCity* city)
{
    ForEachUnit(city,
                [&](int x, int z)
                {
                    const auto found = mCityMap.find(Key(x, z));
                    // A unit is cleared only while its holder still has this city, so another city
                    // registered on the same unit keeps its entry. The holder must not be emptied
                    // before this runs.
                    if (found != mCityMap.end() && *found->second == city)
                        mCityMap.erase(found);
                });
}

bool cVQMRegion::InsertCity(cIVQMRegionalCity* city)
{
    if (!city)
        return false;
    // A list keeps its elements in place as it grows, which the pointers in mCityMap depend on.
    // Free space is not checked here; LoadCities does that beforehand.
    mHolders.emplace_back(city);
    RegisterOnMap(&mHolders.back());
    return true;
}

cIVQMRegion::tCityHolder* cVQMRegion::OwnHolder(tCityHolder& holder)
{
    // Callers may pass a copy from GetAllCities or the region's own holder. The city's position
    // leads to the own one, and comparing the cities rules out a different city on that tile.
    if (!holder)
        return nullptr;
    int x = 0, z = 0;
    holder->GetPosition(x, z);
    tCityHolder* own = GetCity(x, z);
    return own && *own == holder ? own : nullptr;
}

bool cVQMRegion::RemoveCity(tCityHolder& holder)
{
    tCityHolder* own = OwnHolder(holder);
    // This reference keeps the city alive once the holder is emptied. The holder may itself be the
    // list element erased below, so it is not touched after that.
    const cJXAutoRefCount<cIVQMRegionalCity> city = holder;
    if (!city)
        return false;
    EraseFromMap(city);
    city->Shutdown();
    holder = nullptr;
    if (own)
        mHolders.remove_if([own](const tCityHolder& kept) { return &kept == own; });
    return true;
}

bool cVQMRegion::DeleteCity(tCityHolder& holder)
{
    if (!holder)
        return false;
    // The path is taken first because RemoveCity empties the holder. The city leaves the map even
    // when its file cannot be removed and the result is false.
    const std::string path = SavePath(holder);
    RemoveCity(holder);
    return !path.empty() && VQMRemovePath(path);
}

bool cVQMRegion::ReloadCity(tCityHolder& holder)
{
    if (!holder)
        return false;
    const std::string path = SavePath(holder);
    // The region's own holder stays where callers keep it; it takes the
    // reloaded city, or none.
    tCityHolder* own = OwnHolder(holder);
    // The old summary's position and size are needed to clear its units; the one read back may
    // cover others, so it is registered afresh.
    EraseFromMap(holder);
    holder->Shutdown();
    const cJXAutoRefCount<cIVQMRegionalCity> city = ReadSummary(path);
    if (city)
        city->SetCitySaveFilePath(cJXString(path.c_str()));
    if (own)
    {
        *own = city;
        if (city)
            RegisterOnMap(own);
        else
            mHolders.remove_if([own](const tCityHolder& kept) { return &kept == own; });
    }
    else if (city)
        InsertCity(city);
    // If the caller passed the region's own holder, it already has the result or has just been
    // erased from the list, so it must not be written here.
    if (&holder != own)
        holder = city;
    return bool(city);
}

void cVQMRegion::ForgetAllCities()
{
    std::vector<tCityHolder> cities;
    GetAllCities(cities);
    for (tCityHolder& city : cities)
        RemoveCity(city);
    // Clears what the walk over the map could not reach, such as a holder without a map entry.
    mCityMap.clear();
    mHolders.clear();
    // Overflow cities were not put on the map, so they need their own shutdown.
    for (cJXAutoRefCount<cIVQMRegionalCity>& city : mOverflow)
        city->Shutdown();
    mOverflow.clear();
}

std::vector<cJXAutoRefCount<cIVQMRegionalCity>> cVQMRegion::LoadCitiesFromDirectory(const std::string& folder)
{
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> cities;
    for (const std::string& path : VQMListCityFiles(folder))
    {
        // A file that does not read is no city of the region; it stays.
        cJXAutoRefCount<cIVQMRegionalCity> city = ReadSummary(path);
        if (!city)
        {
            VQMAppLogNote("A city file of the region holds no readable summary; it stays in the folder, "
                          "and its tile shows no city",
                          cJXString(path.c_str()));
            continue;
        }
        VQMMakeWritable(path);
        city->SetCitySaveFilePath(cJXString(path.c_str()));
        cities.push_back(city);
    }
    return cities;
}

bool cVQMRegion::IsCitySpaceOccupied(cIVQMRegionalCity* city)
{
    bool occupied = false;
    ForEachUnit(city, [&](int x, int z) { occupied = occupied || mCityMap.count(Key(x, z)) != 0; });
    return occupied;
}

bool cVQMRegion::FitsItsTile(cIVQMRegionalCity* city) const
{
    int x = 0, z = 0, width = 0, height = 0;
    city->GetPosition(x, z);
    city->GetCitySize(width, height);
    const auto contains = [x, z](const cLocation& location)
    {
        const int side = 1 << location.exponent;
        return x - location.x >= 0 && x - location.x < side && z - location.y >= 0 && z - location.y < side;
    };
    // The tile is looked up by the city's corner, then corner and width must match. On a tile at
    // (4, 8) with exponent 1, side 2, a city of width 2 at (4, 8) fits; one at (5, 8) lies inside
    // but off the corner, and one of width 1 is too small.
    const auto found = std::find_if(mLocations.begin(), mLocations.end(), contains);
    return found != mLocations.end() && found->x == x && found->y == z && (1 << found->exponent) == width;
}

void cVQMRegion::LoadCities()
{
    for (cJXAutoRefCount<cIVQMRegionalCity>& city : LoadCitiesFromDirectory(Folder()))
    {
        // Cities are placed in the order their files are listed, so when two claim the same tile
        // the first one gets it and the other goes to the overflow.
        if (!IsCitySpaceOccupied(city) && FitsItsTile(city))
            InsertCity(city);
        else
            mOverflow.push_back(city);
    }
}

void cVQMRegion::MoveOverflowCitiesToDownloadDirectory()
{
    while (!mOverflow.empty())
    {
        const cJXAutoRefCount<cIVQMRegionalCity> city = mOverflow.front();
        mOverflow.erase(mOverflow.begin());
        city->Shutdown();
        cJXString name, target;
        city->GetCityName(name);
        VQMCreateSavePathForCity(cVQMNation::DownloadFolder(), name, city->GetCitySerialNumber(), target);
        const std::string path = SavePath(city);
        // The region's copy goes only once the download folder holds one.
        if (VQMCopyFileWritable(path, target.ToChar()))
            VQMRemovePath(path);
    }
}

bool cVQMRegion::HasSerialNumber(uint32 serial)
{
    std::vector<tCityHolder> cities;
    GetAllCities(cities);
    return std::any_of(cities.begin(), cities.end(),
                       [serial](tCityHolder& city) { return city->GetCitySerialNumber() == serial; });
}

uint32 cVQMRegion::FreeSerialNumber(uint32 serial)
{
    if (!HasSerialNumber(serial))
        return serial;
    uint32 candidate = VQMCreateCitySerialNumber();
    // Counts down past serials in use: if 500 and 499 are taken, 498 is the result.
    while (HasSerialNumber(candidate))
        --candidate;
    return candidate;
}

bool cVQMRegion::MoveCity(cIVQMRegion* source, cIVQMRegionalCity* city, int x, int z)
{
    if (!city)
        return false;
    if (tCityHolder* there = GetCity(x, z))
    {
        // A city already covering the unit needs no move; a different one is deleted together with
        // its file to make room.
        if (*there == city)
            return true;
        DeleteCity(*there);
    }
    const cJXAutoRefCount<cIVQMRegionalCity> moving = city;
    const std::string from = SavePath(moving);
    cJXString name;
    moving->GetCityName(name);
    // The serial must be chosen before Shutdown, which empties the map that HasSerialNumber
    // searches. The reference, path and name are taken early too, since shutting down drops the
    // region's hold on its cities.
    const uint32 serial = FreeSerialNumber(moving->GetCitySerialNumber());
    // The source region is left shut down; its caller has to Init it again to see its remaining
    // cities.
    if (source && source != this)
        source->Shutdown();
    Shutdown();
    cJXString to;
    VQMCreateSavePathForCity(cJXString(Folder().c_str()), name, serial, to);
    bool moved = from == to.ToChar() || cJXFile::Rename(cJXString(from.c_str()), to);
    if (moved)
        moved = RewriteMovedSummary(to, serial, x, z);
    // Runs after a failed move as well, so the region's cities come back. A true result speaks for
    // the file alone: LoadCities still decides whether the city fits the tile.
    Init();
    return moved;
}

bool cVQMRegion::RewriteMovedSummary(const cJXString& path, uint32 serial, int x, int z)
{
    VQMMakeWritable(path.ToChar());
    // The summary is read back from the file at its new path, so the change builds on what is
    // stored there and not on the summary that was shut down.
    const cJXAutoRefCount<cIVQMRegionalCity> summary = ReadSummary(path.ToChar());
    if (!summary)
        return false;
    summary->SetCitySerialNumber(serial);
    summary->SetPosition(x, z, true);
    VQMWriteRegionalCity(path, summary);
    summary->Shutdown();
    return true;
}
