#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class cIHBString;
class cIVQMRegionalCity;

// One region: a map of city tiles kept in its own folder.
class cIVQMRegion : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89D2BE26;

    using tCityHolder = cJXAutoRefCount<cIVQMRegionalCity>;

    enum eBaseTerrainType : int32
    {
        kBaseTerrainLand = 0,
        kBaseTerrainWater = 1,
    };

    // A city tile: its top-left tile unit and its size, 1 << exponent units
    // on a side.
    struct cLocation
    {
        int32 x = 0;
        int32 y = 0;
        int32 exponent = 0;
        bool operator==(const cLocation&) const = default;
    };

    // The display name.
    virtual const cIHBString& GetName() = 0;
    virtual void SetName(const cIHBString& name) = 0;
    // The name of the region's folder inside the regions folder.
    virtual const cIHBString& GetDirectoryName() = 0;
    virtual void SetDirectoryName(const cIHBString& name) = 0;
    // Reads the region's settings file.
    virtual bool LoadConfig() = 0;
    // Loads the settings, the tiles and the cities once; true when a city
    // sits on a tile.
    virtual bool Init() = 0;
    // Saves the settings and drops the cities.
    virtual bool Shutdown() = 0;
    // Deletes the region's cities, files and folder.
    virtual bool Delete() = 0;
    // The holder of the city covering a region tile, or null.
    virtual tCityHolder* GetCity(int x, int z) = 0;
    // Puts the city on every tile unit it covers.
    virtual bool InsertCity(cIVQMRegionalCity* city) = 0;
    // Takes a city off its tiles; the holder is gone afterwards.
    virtual bool RemoveCity(tCityHolder& holder) = 0;
    // Takes the city off its tiles and deletes its file.
    virtual bool DeleteCity(tCityHolder& holder) = 0;
    // Reads the city's summary again from its file; the holder is cleared
    // when that fails.
    virtual bool ReloadCity(tCityHolder& holder) = 0;
    // Moves the file of a city of source (this region or another) onto the
    // tile at (x, z) of this region.
    virtual bool MoveCity(cIVQMRegion* source, cIVQMRegionalCity* city, int x, int z) = 0;
    // Every city once, each with a reference.
    virtual void GetAllCities(std::vector<tCityHolder>& out) = 0;
    virtual eBaseTerrainType GetBaseTerrainType() = 0;
    virtual void SetBaseTerrainType(eBaseTerrainType type) = 0;
    // The grey level of the region's flat ground.
    virtual int GetBaseTerrainHeight() = 0;
    virtual void GetWaterPrefs(uint8& minimum, uint8& maximum) = 0;
    // Restores the tutorial city of that number from the game data.
    virtual bool ResetTutorialCity(int32 number) = 0;
    virtual void GetCityLocations(std::vector<cLocation>& out) = 0;
    // The tiles where cities start: from the smallest to the largest x and
    // z of a city's top-left tile, both included.
    virtual void GetBoundingRect(VQMRect<int>& rect) = 0;

protected:
    ~cIVQMRegion() override = default;
};
