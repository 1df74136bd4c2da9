#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's zone developer.
class cIVQMZoneDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE818ED2B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
