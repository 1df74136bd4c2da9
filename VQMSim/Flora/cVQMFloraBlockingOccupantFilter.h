#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// The occupants a new plant must keep clear of: buildings, landfill, other
// plants, props, and network pieces of every network but pipes, power lines
// and subways. It lives only while the flora simulator does and is never
// saved.
class cVQMFloraBlockingOccupantFilter : public cVQMOccupantFilter
{
public:
    // Network bits of the blocking networks.
    static constexpr uint32 kBlockingNetworks = 0x1F4F;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool Write(cIHBOStream& stream) const override;
};
