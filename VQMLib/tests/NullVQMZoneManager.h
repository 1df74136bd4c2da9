#pragma once
#include "VQM000App/cIVQMZoneManager.h"

// A city without zones.
class cNullVQMZoneManager : public cIVQMZoneManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool PlaceZone(VQMCellRegion<int>&, int, bool, bool, bool, bool, bool, int64*, int*,
                   std::set<cJXAutoRefCount<cIVQMLot>>*) override
    {
        return false;
    }
    ZoneType GetZoneType(int, int) override { return 0; }
};
