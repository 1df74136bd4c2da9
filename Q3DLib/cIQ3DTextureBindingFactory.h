#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBGDriver;
class cIHBString;
class cQ3DTextureBinding;
struct cHBPersistResourceKey;
struct cQ3DTextureBindingInfo;
struct cQ3DTextureBufferInfo;

// The texture binding factory service: driver textures made from texture
// resources or image data, shared per resource key and counted by their
// holders.
class cIQ3DTextureBindingFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFAC0E219;
    static constexpr uint32 kServiceID = 0x1AC0E11A;
    static constexpr uint32 kClassID = 0x9AC0E23C;

    virtual bool SetGDriver(cIHBGDriver* driver) = 0;
    virtual bool GetBinding(const cHBPersistResourceKey& key, cQ3DTextureBinding** out) = 0;
    // A shape-file texture of the fixed texture group, by instance.
    virtual bool GetBinding(uint32 textureID, cQ3DTextureBinding** out) = 0;
    virtual bool GetBinding(const cQ3DTextureBufferInfo* info, cQ3DTextureBinding** out) = 0;
    virtual void SetBindingImageData(cQ3DTextureBinding* binding, const cQ3DTextureBufferInfo* info) = 0;
    virtual void GetBindingInfo(const cQ3DTextureBinding* binding, cQ3DTextureBindingInfo* info) = 0;
    virtual void SetLodOffset(uint32 offset) = 0;
    virtual void SetInternalTextureBitDepth(uint32 bits) = 0;
    virtual uint32 GetResGroup() = 0;
    virtual void SetResGroup(uint32 group) = 0;
    virtual uint32 GetFreePoolMax() = 0;
    virtual void SetFreePoolMax(uint32 bytes) = 0;
    virtual void FlushFreePool() = 0;
    virtual void FlushAll() = 0;
    virtual void GetStatsString(cIHBString& text) = 0;
    virtual void FreeBinding(cQ3DTextureBinding* binding) = 0;
};
