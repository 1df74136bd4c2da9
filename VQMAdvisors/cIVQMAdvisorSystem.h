#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's advisors.
class cIVQMAdvisorSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A0DD617;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
