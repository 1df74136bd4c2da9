#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMCellRegion.h"

#include <set>

class cIVQMLot;
struct cHBPersistResourceKey;
template <class T> class cIVQMSimGrid;

// The city's zone manager: one zone type per city cell, the zoning rules of
// each type and the operation every zone drag goes through.
class cIVQMZoneManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67652433;

    // 0 none; 1 to 9 the residential, commercial and industrial zones.
    using ZoneType = int32;
    enum : ZoneType
    {
        kUnzoned = 0,
        kLowDensityResidential = 1,
        kMediumDensityResidential = 2,
        kHighDensityResidential = 3,
        kLowDensityCommercial = 4,
        kMediumDensityCommercial = 5,
        kHighDensityCommercial = 6,
        kResourceIndustrial = 7,
        kLightIndustrial = 8,
        kHeavyIndustrial = 9,
        kMilitary = 10,
        kAirport = 11,
        kSeaport = 12,
        kSpaceport = 13,
        kLandfill = 14,
        kPloppedBuilding = 15,
        kZoneTypeCount = 16,
    };

    // Why PlaceZone failed.
    enum PlaceZoneResult : int
    {
        kPlaceZoneOk = 0,
        kPlaceZoneNoMoney = 1,
        kPlaceZoneLandfillOnWater = 2,
        kPlaceZoneTooSmall = 3,
        kPlaceZoneTooLarge = 4,
        kPlaceZoneLandfillBlocked = 5,
    };

    using tLotSet = std::set<cJXAutoRefCount<cIVQMLot>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // One signed byte per city cell; no reference added.
    virtual cIVQMSimGrid<signed char>* GetZoneGrid() = 0;
    virtual int32 GetZoneCount(ZoneType type) = 0;
    virtual int32 GetUndevelopedTileCount() = 0;
    virtual int32 GetUndevelopedTileCount(ZoneType type) = 0;
    // 0 for a type above 15 or a result above 18.
    virtual uint32 GetDevelopmentFailureCount(ZoneType type, int result) = 0;
    virtual int32 GetAbandonedTileCount() = 0;

    // Zones (or with type 0 de-zones) the region's cells, dropping from it
    // those that cannot take the zone. Without commit only prices; with
    // free the cost is 0 and the funds are not asked. Cost, result (a
    // PlaceZoneResult) and lots (those the zoning demolishes) may be null.
    virtual bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool player,
                           bool ignoreSize, bool wholeLots, int64* cost, int* result, tLotSet* lots) = 0;

    // The zone of a city cell, 0 to 15; the cell must lie in the city.
    virtual ZoneType GetZoneType(int x, int z) = 0;
    virtual bool IsRCIZone(ZoneType type) = 0;
    // The overlay texture of a zone type; false, key untouched, for others.
    virtual bool GetTextureForZone(ZoneType type, cHBPersistResourceKey& key) = 0;
    virtual uint32 GetZoneDragColor(ZoneType type) = 0;
    virtual uint8 GetZoneDisplayAlpha() = 0;
    virtual uint8 GetDefaultZoneDisplayAlpha() = 0;
    // A new value repaints the empty lots' base textures.
    virtual void SetZoneDisplayAlpha(uint8 alpha) = 0;
    // Cells along each side.
    virtual int32 GetMinZoneSize(ZoneType type) = 0;
    virtual int32 GetMaxZoneSize(ZoneType type) = 0;
};
