#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's dispatch of emergency services.
class cIVQMDispatchManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x694028EC;

    // The kind of a dispatch (police, fire, a resident, ...) and how far it
    // has got; their values belong to the dispatchers.
    using tDispatchType = int32;
    using tDispatchState = int32;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
