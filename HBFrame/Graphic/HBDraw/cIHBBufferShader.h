#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The colour a buffer is shaded with when it is drawn as a blit source.
class cIHBBufferShader : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x86D72B57;

    virtual bool SetShadeColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) = 0;
    // False when no shade colour is set.
    virtual bool GetShadeColor(uint8& red, uint8& green, uint8& blue, uint8& alpha) = 0;
};
