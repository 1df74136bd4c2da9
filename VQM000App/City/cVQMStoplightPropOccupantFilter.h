#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The stop-light props whose phases a Shift-click with the query tool
// switches. A type alone never tells a stop light, so asking by type
// answers false.
class cVQMStoplightPropOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kStoplightGroup = 0x5002;
    static constexpr uint32 kStoplightGroupOther = 0x5003;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32) override { return false; }
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }
};
