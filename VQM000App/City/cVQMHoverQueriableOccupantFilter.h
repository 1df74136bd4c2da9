#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// What the query tool highlights under the cursor: buildings, power poles,
// landfill tiles and network pieces, and flora and props that carry a name
// the player can read.
class cVQMHoverQueriableOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kUserVisibleNameProperty = 0x8A416A99;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }

protected:
    static bool HasProperty(cIVQMOccupant* occupant, uint32 property);
};
