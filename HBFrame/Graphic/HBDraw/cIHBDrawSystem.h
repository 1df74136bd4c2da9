#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBBufferHardwareCache;
class cIHBDrawContextEngine;
class cIHBDrawContextEngineFactory;

// The draw system service: draw-context engines and the buffer texture
// caches it ages.
class cIHBDrawSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4B2EA3B3;
    static constexpr uint32 kServiceID = 0xEB2EA3CB;

    // Factories added later are asked first.
    virtual void AddEngine(cIHBDrawContextEngineFactory* factory) = 0;
    // An engine for the target from the first factory that accepts it (one
    // reference for the caller, not yet initialised).
    virtual bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) = 0;
    // A new pixel buffer that draws through its own draw context.
    virtual bool CreatePrivateBuffer(cIHBBuffer** buffer, int32 width, int32 height,
                                     cHBBufferColorType::eColorType type) = 0;
    virtual void RegisterBufferCache(cIHBBufferHardwareCache* cache) = 0;
    virtual void UnregisterBufferCache(cIHBBufferHardwareCache* cache) = 0;
    // Frees the device textures of the caches not used for age ticks.
    virtual void FlushOldBufferCaches(uint32 age) = 0;
    // Frees the device textures of every registered buffer cache.
    virtual void FlushBufferCaches() = 0;
    virtual uint32 GetBufferCacheClock() = 0;
    // Takes back a factory AddEngine put in; one that is not there is ignored.
    virtual void RemoveEngine(cIHBDrawContextEngineFactory* factory) = 0;
};
