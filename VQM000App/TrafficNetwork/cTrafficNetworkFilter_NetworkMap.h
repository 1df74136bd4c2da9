#pragma once
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"

// The network pieces the traffic network map keeps: every network type but
// pipe and power line.
class cTrafficNetworkFilter_NetworkMap : public cVQMNetworkOccupantFilter
{
public:
    static constexpr uint32 kTrafficNetworks = 0x1FCF;

    cTrafficNetworkFilter_NetworkMap() : cVQMNetworkOccupantFilter(kTrafficNetworks) {}

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
};
