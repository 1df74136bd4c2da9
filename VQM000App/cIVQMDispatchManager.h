#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's dispatch of emergency services.
class cIVQMDispatchManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x694028EC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
