#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// One stage of a port type: its lot, its running cost, the trips it takes
// and what growing into it costs.
struct cPortGrowthRule
{
    int32 stage = 0;
    uint32 lotConfigurationID = 0;
    int64 monthlyCost = 0;
    uint32 tripCapacity = 0;
    int64 upgradeCost = 0;
};
