#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city renderer's lighting.
class cIVQMLightingManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x681BD52A;
};
