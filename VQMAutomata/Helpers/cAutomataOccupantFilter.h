#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Keeps exactly the automata: vehicles, pedestrians, aircraft and
// watercraft. Everything else is the base filter's.
class cAutomataOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cAutomataOccupantFilter() override = default;
};
