#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngineFactory.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <vector>

// The draw system service: chooses the engine of every draw context, makes
// private buffers that draw through their own context, and every fifth tick
// frees the device textures of buffer caches nobody drew lately.
class cHBDrawSystem : public cJXAddedFaces<cHBDrawSystem, cJXSystemService, cIHBDrawSystem>
{
public:
    static constexpr uint32 kCLSID = 0xAB2EA3AA;
    static constexpr int32 kServicePriority = 1500000;
    // Caches not used for this many ticks lose their textures.
    static constexpr uint32 kBufferCacheAge = 5;

    cHBDrawSystem();

    void AddEngine(cIHBDrawContextEngineFactory* factory) override;
    void RemoveEngine(cIHBDrawContextEngineFactory* factory) override;
    bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) override;
    bool CreatePrivateBuffer(cIHBBuffer** buffer, int32 width, int32 height,
                             cHBBufferColorType::eColorType type) override;
    void RegisterBufferCache(cIHBBufferHardwareCache* cache) override;
    void UnregisterBufferCache(cIHBBufferHardwareCache* cache) override;
    void FlushOldBufferCaches(uint32 age) override;
    void FlushBufferCaches() override;
    uint32 GetBufferCacheClock() override;

    // Adds the software engine's factory, asked after every other, and joins
    // the tick.
    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

private:
    // The front is asked first. Used from the main thread only.
    std::vector<cJXAutoRefCount<cIHBDrawContextEngineFactory>> mEngineFactories;
    bool mbSoftwareFactoryAdded = false;
    bool mbTicking = false;
    // Held without references: a cache unregisters itself before it goes.
    // The lock stays held while the caches are flushed, so that a cache
    // unregistering on another thread waits until the flush has let go of it.
    std::vector<cIHBBufferHardwareCache*> mBufferCaches;
    uint32 mBufferCacheClock = 0;
    cJXCriticalSection mBufferCacheLock;
};

// The class registry's creator: a new draw system with no references yet.
cIHBUnknown* ZADID_CreatecHBDrawSystem();
