#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The sound system service. Its 20 ms update runs from a callback timer on
// SDL's timer thread.
class cIHBSndSys : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x106077D2;
    static constexpr uint32 kServiceID = 0x23CECBA0;
};
