/*
 * Adds the tunnel interface to the test piece, so that a test can link two mouths by hand.
 */
#pragma once
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"

// A tunnel mouth linked to the piece at the other end.
class cNetworkMapTestPortal : public cNetworkMapTestPiece, public cIVQMNetworkTunnelOccupant
{
public:
    static constexpr uint32 kTunnelFlag = 0x80000;

    using cNetworkMapTestPiece::cNetworkMapTestPiece;

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMNetworkTunnelOccupant::kIID)
            return cNetworkMapTestPiece::QueryInterface(iid, out);
        *out = static_cast<cIVQMNetworkTunnelOccupant*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the counting methods; forwarding them to the piece keeps a single count
    // for the object.
    uint32 AddRef() override { return cNetworkMapTestPiece::AddRef(); }
    uint32 Release() override { return cNetworkMapTestPiece::Release(); }
    void SetOtherEndOccupant(cIVQMNetworkOccupant* other) override { mpOtherEnd = other; }
    cIVQMNetworkOccupant* GetOtherEndOccupant() override { return mpOtherEnd; }

    // Not counted here, so the other end must outlive its use.
    cIVQMNetworkOccupant* mpOtherEnd = nullptr;
};
