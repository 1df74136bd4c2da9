#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Props that show crime: their exemplar names the crime type they suit.
class tCrimePropOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
};
