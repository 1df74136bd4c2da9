#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's seaport developer.
class cIVQMSeaportDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA22FE3E;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
