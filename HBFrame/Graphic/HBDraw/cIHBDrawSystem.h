#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The draw system service: draw-context engines and the buffer texture
// caches it ages.
class cIHBDrawSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4B2EA3B3;
    static constexpr uint32 kServiceID = 0xEB2EA3CB;

    // Frees the device textures of every registered buffer cache.
    virtual void FlushBufferCaches() = 0;
};
