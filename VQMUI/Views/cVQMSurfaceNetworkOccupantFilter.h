#pragma once
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

// Network pieces of the networks on the surface (roads, rails, highways,
// streets, avenues, light rail, monorail, one-way and dirt roads, ground
// highways); never pipes, power lines or subways.
class cVQMSurfaceNetworkOccupantFilter : public cIVQMOccupantFilter
{
public:
    static constexpr uint32 kSurfaceNetworks = 0x1F4F;

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32) override { return false; }
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return false; }

private:
    virtual ~cVQMSurfaceNetworkOccupantFilter() = default;

    uint32 mRefCount = 0;
};
