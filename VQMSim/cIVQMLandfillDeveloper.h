#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's landfill developer.
class cIVQMLandfillDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A09D502;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
