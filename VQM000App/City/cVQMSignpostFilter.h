#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Props that are signposts: what the sign tool picks.
class cVQMSignpostFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;
};
