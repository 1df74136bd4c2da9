#pragma once
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <atomic>

// A system service looked up on first use and kept, without a reference,
// until the framework changes (JX::ForgetServices); a lookup that found
// nothing is tried again on the next call. Atomic only so that it may be
// asked from another thread: finding a service twice is harmless.
template <class I, uint32 kInterfaceID, uint32 kServiceID> class cJXKeptService
{
public:
    I* Get()
    {
        const uint32 generation = JX::ServicesGeneration();
        I* service = mpService.load(std::memory_order_relaxed);
        if (service && mGeneration.load(std::memory_order_relaxed) == generation)
            return service;
        service = JXFindSystemService<I, kInterfaceID, kServiceID>();
        mpService.store(service, std::memory_order_relaxed);
        mGeneration.store(generation, std::memory_order_relaxed);
        return service;
    }

private:
    std::atomic<I*> mpService{nullptr};
    std::atomic<uint32> mGeneration{0};
};
