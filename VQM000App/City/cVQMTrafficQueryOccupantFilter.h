#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// What the traffic query points at: buildings, and network pieces that carry
// traffic (every network but pipes and power lines).
class cVQMTrafficQueryOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }

private:
    static bool CarriesTraffic(cIVQMOccupant* occupant);
};
