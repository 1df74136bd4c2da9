#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A small test that an ambience layer asks whether it applies: to the game's
// state, to a sampled occupant or to a sampled cell. Each filter answers
// exactly one of the three test interfaces derived from this one. Layers
// share one instance per filter class.
class cIVQMAmbienceFilter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A40074C;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

protected:
    ~cIVQMAmbienceFilter() override = default;
};
