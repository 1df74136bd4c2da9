#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The airport props aircraft may collide with: occupants whose exemplar
// says so.
class cVQMBuildingPropFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kPropAircraftObstacle = 0x6A95E503;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMBuildingPropFilter() override = default;
};
