#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The props that show an intersection's state: stop lights and rail
// crossing gates.
class cStoplightPropFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kStoplightPropGroup = 0x5002;
    static constexpr uint32 kRailCrossingPropGroup = 0x5003;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
};
