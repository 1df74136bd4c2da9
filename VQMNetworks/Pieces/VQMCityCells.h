#pragma once
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Windows/WLAccessors.h"

// Whether cell (x, z) lies in the open city; false without a city.
inline bool VQMCellIsInCity(int x, int z)
{
    const cIVQMCity* city = WL::City();
    return city && uint32(x) < uint32(city->CellCountX()) && uint32(z) < uint32(city->CellCountZ());
}
