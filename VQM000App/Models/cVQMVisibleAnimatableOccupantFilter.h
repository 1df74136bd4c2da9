/*
 * Adds one condition to the inherited test; the protected destructor keeps outside code from
 * deleting a filter directly.
 */
#pragma once
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"

// The animatable occupants that are shown.
class cVQMVisibleAnimatableOccupantFilter : public cVQMAnimatableOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMVisibleAnimatableOccupantFilter() override = default;
};
