#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's automata scripts.
class cIVQMAutomataScriptSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A1B6647;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
