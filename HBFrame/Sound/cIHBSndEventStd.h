#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A standard sound event: a type with four data values, handed to the sound
// system's event handlers.
class cIHBSndEventStd : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5B523BA4;
};
