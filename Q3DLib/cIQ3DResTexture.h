#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cQ3DTextureBufferInfo;

// A texture resource: its image data, valid while the resource is held.
class cIQ3DResTexture : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1AB50C3F;

    virtual const cQ3DTextureBufferInfo* GetBufInfo() = 0;
};
