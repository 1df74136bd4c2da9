#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The real-time debug display service.
class cIHBRealtimeDebugDisplay : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6054A2FB;
    static constexpr uint32 kServiceID = 0x8414A2C2;
};
