#pragma once
#include "VQM000App/cIVQMZoneManager.h"

// A city without zones.
class cNullVQMZoneManager : public cIVQMZoneManager
{
public:
    ZoneType GetZoneType(int, int) override { return 0; }
};
