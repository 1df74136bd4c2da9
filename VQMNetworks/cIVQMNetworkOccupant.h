#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A piece of a transport network standing in a city cell.
class cIVQMNetworkOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA821EF94;

    // The network-flag word: bit (1 << network type) for each network the
    // piece carries, and the piece's state bits above them.
    // True when every bit of flags is set.
    virtual bool HasNetworkFlag(uint32 flags) = 0;
    // True when any bit of flags is set.
    virtual bool HasAnyNetworkFlag(uint32 flags) = 0;
    virtual void SetNetworkFlag(uint32 flags) = 0;
    virtual void ClearNetworkFlag(uint32 flags) = 0;
    virtual uint32 GetNetworkFlag() = 0;
};
