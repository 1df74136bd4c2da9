#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's automata controllers.
class cIVQMAutomataControllerManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA14C9FC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
