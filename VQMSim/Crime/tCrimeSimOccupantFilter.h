/*
 * Declares an occupant filter that overrides just the inclusion test.
 */
#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Pedestrians out committing crimes.
class tCrimeSimOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
};
