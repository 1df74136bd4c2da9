#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A debugging view of texture density; does nothing here.
class cIQ3DTextureFactoryDebugDisplay : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x088CEB67;

    virtual void TextureDensityDebug(bool on) = 0;
};
