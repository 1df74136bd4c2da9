#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Chooses building types for a query of the building development simulator.
class cIVQMBuildingTypeFilter
{
public:
    virtual ~cIVQMBuildingTypeFilter() = default;
    virtual bool IsBuildingTypeIncluded(uint32 buildingType) = 0;
};
