#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's commercial simulator.
class cIVQMCommercialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x077ABEB2;
};
