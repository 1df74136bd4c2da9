#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's aura simulator.
class cIVQMAuraSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC773E880;
};
