#pragma once
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Includes the network pieces that carry any network of a mask (bit
// 1 << network type); by default all thirteen networks.
class cVQMNetworkOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kClassID = 0xEAC3A3D2;
    static constexpr uint32 kAllNetworks = 0x1FFF;

    explicit cVQMNetworkOccupantFilter(uint32 networkMask = kAllNetworks) : mNetworkMask(networkMask) {}

    uint32 GetNetworkMask() const { return mNetworkMask; }
    void SetNetworkMask(uint32 mask) { mNetworkMask = mask; }

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

private:
    static constexpr uint16 kRecordVersion = 1;

    uint32 mNetworkMask;
};
