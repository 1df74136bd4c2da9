#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Props of one usage, or of every usage when it is 0; with usage 3 and a
// building set, only the props on that building's list.
class cVQMPropOccupantFilter : public cVQMOccupantFilter
{
public:
    cVQMPropOccupantFilter() = default;

    void SetUsage(uint32 usage) { mUsage = usage; }
    // Not held: set only around a query.
    void SetBuilding(cIVQMOccupant* building) { mpBuilding = building; }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    uint32 mUsage = 0;
    cIVQMOccupant* mpBuilding = nullptr;
};
