#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The player's residents in the city.
class cIVQMMyZellAgentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9E37EBB;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
