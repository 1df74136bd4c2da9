#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cVQMNetworkLot;

// The city's network lots.
class cIVQMNetworkLotManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89A5BA3F;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Visits each lot with its cell until visit answers false; false then.
    using NetworkLotVisitor = bool (*)(uint32 x, uint32 z, cVQMNetworkLot* lot, void* data);
    virtual bool IterateAllNetworkLots(NetworkLotVisitor visit, void* data) = 0;
    // Rebuilds the lot's decorations for the current detail setting.
    virtual void RedevelopLot(uint32 x, uint32 z, cVQMNetworkLot* lot) = 0;
};
