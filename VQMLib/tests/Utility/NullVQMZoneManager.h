/*
 * Describes a city where nothing is zoned: counts and sizes are zero, the zone grid is null, and
 * no placement succeeds.
 */
#pragma once
#include "VQM000App/City/cIVQMZoneManager.h"

// A city without zones.
class cNullVQMZoneManager : public cIVQMZoneManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<signed char>* GetZoneGrid() override { return nullptr; }
    int32 GetZoneCount(ZoneType) override { return 0; }
    int32 GetUndevelopedTileCount() override { return 0; }
    int32 GetUndevelopedTileCount(ZoneType) override { return 0; }
    uint32 GetDevelopmentFailureCount(ZoneType, int) override { return 0; }
    int32 GetAbandonedTileCount() override { return 0; }
    // Refuses without touching any argument, so the region, the two number pointers and the lot
    // set keep what they held, and the pointers may be null.
    bool PlaceZone(VQMCellRegion<int>&, ZoneType, bool, bool, bool, bool, bool, int64*, int*,
                   tLotSet*) override
    {
        return false;
    }
    // The coordinates are not checked, so cells off the map get type 0 as well.
    ZoneType GetZoneType(int, int) override { return 0; }
    bool IsRCIZone(ZoneType) override { return false; }
    bool GetTextureForZone(ZoneType, cHBPersistResourceKey&) override { return false; }
    uint32 GetZoneDragColor(ZoneType) override { return 0; }
    uint8 GetZoneDisplayAlpha() override { return 0; }
    uint8 GetDefaultZoneDisplayAlpha() override { return 0; }
    // Ignored; GetZoneDisplayAlpha stays at 0.
    void SetZoneDisplayAlpha(uint8) override {}
    int32 GetMinZoneSize(ZoneType) override { return 0; }
    int32 GetMaxZoneSize(ZoneType) override { return 0; }
};
