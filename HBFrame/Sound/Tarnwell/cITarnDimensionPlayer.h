#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cITarnPlayer;

// Layers the cells of several scores without their beat clocks.
class cITarnDimensionPlayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDDDA72F1;

    virtual cITarnPlayer* AsITarnPlayer() = 0;
    virtual bool SetScoreEnabled(uint32 index, bool enabled) = 0;
};
