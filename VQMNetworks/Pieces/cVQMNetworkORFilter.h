#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Network pieces having any network flag of the mask; every other occupant
// stays out. The network tools look their own pieces up through it.
class cVQMNetworkORFilter : public cVQMOccupantFilter
{
public:
    // The owner sets the mask right after construction.
    cVQMNetworkORFilter() = default;
    explicit cVQMNetworkORFilter(uint32 mask) : mNetworkFlagMask(mask) {}

    uint32 GetNetworkFlagMask() const { return mNetworkFlagMask; }
    void SetNetworkFlagMask(uint32 mask) { mNetworkFlagMask = mask; }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

protected:
    ~cVQMNetworkORFilter() override = default;

private:
    uint32 mNetworkFlagMask = 0;
};
