#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's detail manager: what of the city is shown at the player's
// detail setting.
class cIVQMCityDetailManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6AD4B9F1;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
