#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;

// A device texture copy of a buffer's pixels, kept by the buffer.
class cIHBBufferHardwareCache : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFA59F7B9;

    // Binds the cache to its buffer; false refuses it.
    virtual bool Init(cIHBBuffer* buffer) = 0;
    virtual void Shutdown() = 0;
    virtual bool InitCache(uint32 clock) = 0;
    virtual void ShutdownCache() = 0;
    virtual bool IsDirty() = 0;
    // The textures no longer show the buffer.
    virtual void Invalidate() = 0;
    virtual bool IsAllocated() = 0;
    virtual bool Refresh(uint32 clock) = 0;
    virtual uint32 GetLastAccess() = 0;
};
