#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes the fires that still burn something: fire occupants answering
// the fire interface whose target is set.
class cVQMActiveFireOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;

protected:
    ~cVQMActiveFireOccupantFilter() override = default;
};
