#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's tract developer.
class cIVQMTractDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA818ED1B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
