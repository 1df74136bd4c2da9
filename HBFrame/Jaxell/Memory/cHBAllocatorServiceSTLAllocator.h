#pragma once
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Memory/JXHeap.h"
#include "HBFrame/Jaxell/Memory/cHBAllocatorService.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

#include <atomic>
#include <cstddef>
#include <limits>
#include <new>

// A standard-container allocator that draws from the allocator service.
// Each element type finds the service once and keeps a reference to it for
// the rest of the process, so a container outlives the framework that
// registered the service, and a framework made later finds it still whole.
// Until the service exists the C heap is used directly, which is what the
// service itself does, so blocks may be freed by either.
template <class T> class cHBAllocatorServiceSTLAllocator
{
public:
    using value_type = T;

    cHBAllocatorServiceSTLAllocator() = default;
    template <class U> cHBAllocatorServiceSTLAllocator(const cHBAllocatorServiceSTLAllocator<U>&) {}

    T* allocate(std::size_t count)
    {
        // Standard containers require a throw here: a null block is not an option.
        if (count > std::numeric_limits<unsigned int>::max() / sizeof(T))
            throw std::bad_alloc();
        const auto size = static_cast<unsigned int>(count * sizeof(T));
        cIHBAllocatorService* service = Service();
        void* block = service ? service->Allocate(size) : nJXHeap::Allocate(size);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t)
    {
        cIHBAllocatorService* service = Service();
        if (service)
            service->Deallocate(block);
        else
            nJXHeap::Deallocate(block);
    }

    template <class U> bool operator==(const cHBAllocatorServiceSTLAllocator<U>&) const { return true; }

private:
    static cIHBAllocatorService* Service()
    {
        // Containers on several threads may race to the first look-up: the
        // first keeps its reference, the others give theirs back.
        static std::atomic<cIHBAllocatorService*> sService{nullptr};
        cIHBAllocatorService* service = sService.load(std::memory_order_acquire);
        if (service)
            return service;
        cIHBFrameWork* framework = JXGetFramework();
        if (!framework ||
            !framework->GetSystemService(cHBAllocatorService::kServiceID, cIHBAllocatorService::kIID,
                                         reinterpret_cast<void**>(&service)))
            return nullptr;
        cIHBAllocatorService* kept = nullptr;
        if (sService.compare_exchange_strong(kept, service, std::memory_order_acq_rel))
            return service;
        service->Release();
        return kept;
    }
};
