#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"
#include "VQMSim/Lots/cVQMLotGround.h"

class cIVQMLot;

// The props standing on a lot's ground (its rectangle, edges included),
// and, when a property is named, only those carrying it.
class cVQMLotPropFilter : public cVQMOccupantFilter
{
public:
    cVQMLotPropFilter(cIVQMLot* lot, uint32 property);

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    cVQMLotGround mGround;
    uint32 mProperty;
};
