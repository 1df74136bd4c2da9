#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's surface water.
class cITRNSurfaceWater : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAB8DA759;
};
