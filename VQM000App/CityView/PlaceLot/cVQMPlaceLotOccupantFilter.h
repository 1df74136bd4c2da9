#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// What clearing a site for a placed lot removes: everything but the power
// poles and wires, which keep standing across the new lot.
class cVQMPlaceLotOccupantFilter : public cVQMOccupantFilter
{
public:
    bool IsOccupantTypeIncluded(uint32 type) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) override;
};
