#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The pylons the residents' dispatch tool may pick up: a resident's own,
// shown to the player's tools and not being carried already.
class cMyZellPylonFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cMyZellPylonFilter() override = default;
};
