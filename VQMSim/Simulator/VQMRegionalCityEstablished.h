#pragma once
#include "VQM000App/City/cIVQMRegionalCity.h"

// Whether a city was founded on a regional city's tile. The summary tells
// no more than that city's serial number, which a city gets when founded.
inline bool VQMRegionalCityEstablished(cIVQMRegionalCity* city)
{
    return city && city->GetCitySerialNumber() != 0;
}
