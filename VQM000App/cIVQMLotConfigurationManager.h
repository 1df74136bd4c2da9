#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's lot configurations.
class cIVQMLotConfigurationManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC8EDBEC0;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
};
