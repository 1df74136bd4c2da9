#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Narrows another filter to network pieces already placed in the city, so
// that a drag joins real pieces and never the previews of its own.
class cVQMPlacedNetworkOccupantFilter : public cVQMOccupantFilter
{
public:
    explicit cVQMPlacedNetworkOccupantFilter(cIVQMOccupantFilter* inner);

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) override;

protected:
    ~cVQMPlacedNetworkOccupantFilter() override = default;

private:
    cJXAutoRefCount<cIVQMOccupantFilter> mpInner;
};
