#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The occupants whose kinds the ambience layers listen to: buildings, flora,
// props, network pieces and the automata.
class cVQMAudioAmbienceManagerOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return true; }

protected:
    ~cVQMAudioAmbienceManagerOccupantFilter() override = default;
};
