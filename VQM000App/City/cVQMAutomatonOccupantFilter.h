#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Vehicles and pedestrians, which a Shift-click with the query tool follows.
class cVQMAutomatonOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantTypeIncluded(uint32 type) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }
};
