#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The texture binding factory service: driver textures by resource key.
class cIQ3DTextureBindingFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFAC0E219;
    static constexpr uint32 kServiceID = 0x1AC0E11A;
};
