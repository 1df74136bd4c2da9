#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's fire protection simulator.
class cIVQMFireProtectionSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x88F54C7B;
};
