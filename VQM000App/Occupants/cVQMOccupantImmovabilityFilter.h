#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The occupants terrain may not move under: buildings, power poles, props
// and network pieces, unless they say the ground may change beneath them.
class cVQMOccupantImmovabilityFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    ~cVQMOccupantImmovabilityFilter() override = default;
};
