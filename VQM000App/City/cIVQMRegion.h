#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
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

    // The display name.
    virtual const cIHBString& GetName() = 0;
    // The name of the region's folder inside the regions folder.
    virtual const cIHBString& GetDirectoryName() = 0;
    // The holder of the city covering a region tile, or null.
    virtual tCityHolder* GetCity(int x, int z) = 0;
    // Takes a never-saved city off its tiles; the holder is gone afterwards.
    virtual bool RemoveCity(tCityHolder& holder) = 0;
    // Reads the city's summary again from its file; the holder is cleared
    // when that fails.
    virtual bool ReloadCity(tCityHolder& holder) = 0;
    // Every city once, each with a reference.
    virtual void GetAllCities(std::vector<tCityHolder>& out) = 0;
    // The grey level of the region's flat ground.
    virtual int GetBaseTerrainHeight() = 0;
    // The tiles where cities start: from the smallest to the largest x and
    // z of a city's top-left tile, both included.
    virtual void GetBoundingRect(VQMRect<int>& rect) = 0;

protected:
    ~cIVQMRegion() override = default;
};
