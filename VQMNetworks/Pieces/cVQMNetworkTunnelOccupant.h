#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"

#include <cstddef>

// The model piece at one mouth of a tunnel. The two mouths of a tunnel
// hold each other; each drops its link in Shutdown, which frees the pair.
class cVQMNetworkTunnelOccupant
    : public cJXAddedFaces<cVQMNetworkTunnelOccupant, cVQMNetworkOccupantWithPreBuiltModel,
                           cIVQMNetworkTunnelOccupant>
{
public:
    static constexpr uint32 kCLSID = 0x8A4BD52B;
    static constexpr uint16 kTunnelRecordVersion = 2;

    cVQMNetworkTunnelOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    void SetOtherEndOccupant(cIVQMNetworkOccupant* other) override;
    cIVQMNetworkOccupant* GetOtherEndOccupant() override;

    using cVQMNetworkOccupant::Init;
    bool Init() override;
    bool Shutdown() override;

    // Version 2 only.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

protected:
    ~cVQMNetworkTunnelOccupant() override;

private:
    void ReadOtherEnd(cIHBIStream& stream);

    cJXAutoRefCount<cIVQMNetworkOccupant> mpOtherEnd;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMNetworkTunnelOccupant();
