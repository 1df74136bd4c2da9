#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Everything but the parts of a network (pieces, poles, wire cells), so that
// a network drag never demolishes networks through its demolition region.
class cVQMDemolishByNetworksOccupantFilter : public cVQMOccupantFilter
{
public:
    cVQMDemolishByNetworksOccupantFilter() = default;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMDemolishByNetworksOccupantFilter() override = default;
};
