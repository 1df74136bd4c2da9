/*
 * Gives zone type 0 for every cell, whatever the coordinates, including those off the map.
 */
#pragma once
#include "VQM000App/cIVQMZoneManager.h"

// A city without zones.
class cNullVQMZoneManager : public cIVQMZoneManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    ZoneType GetZoneType(int, int) override { return 0; }
};
