#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's visual effects.
class cIVQMEffectsManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC97CF5CD;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
