#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Props that are labels written on the ground: what the label tool picks.
class cVQMDecalFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;
};
