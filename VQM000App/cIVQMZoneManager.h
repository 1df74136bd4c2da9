#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/VQMCellRegion.h"

#include <set>

class cIVQMLot;

// The city's zone manager.
class cIVQMZoneManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67652433;

    // 0 none; 1 to 9 the residential, commercial and industrial zones.
    using ZoneType = int32;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Zones or de-zones the region's cells, dropping from it those that
    // cannot take the zone; result (0 to 5) tells why it failed. Cost,
    // result and lots may be null.
    virtual bool PlaceZone(VQMCellRegion<int>& region, int type, bool commit, bool free, bool player,
                           bool ignoreSize, bool wholeLots, int64* cost, int* result,
                           std::set<cJXAutoRefCount<cIVQMLot>>* lots) = 0;

    // The zone of a city cell, 0 to 15.
    virtual ZoneType GetZoneType(int x, int z) = 0;
};
