#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// What the water view shows: surface transport networks, pipe connections
// and the buildings and objects that take part in the water supply.
class cVQMWaterOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kWaterUserProperty = 0x88ED3303;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) override;

protected:
    ~cVQMWaterOccupantFilter() override = default;
};
