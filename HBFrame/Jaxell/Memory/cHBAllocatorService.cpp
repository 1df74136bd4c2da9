/*
 * Forwards the service's memory calls to the C heap and its reference counting to the system
 * service base. QueryInterface answers for the allocator interface itself and leaves other ids to
 * that base.
 */
#include "HBFrame/Jaxell/Memory/cHBAllocatorService.h"

#include "HBFrame/Jaxell/Memory/JXHeap.h"

cHBAllocatorService::cHBAllocatorService() : cJXSystemService(kServiceID, kPriority) {}

bool cHBAllocatorService::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBAllocatorService::kIID)
    {
        *out = static_cast<cIHBAllocatorService*>(this);
        // The caller owns this reference and must release it.
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

// Overridden so that calls through the allocator interface reach the base's count too.
uint32 cHBAllocatorService::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBAllocatorService::Release()
{
    return cJXSystemService::Release();
}

void* cHBAllocatorService::Allocate(unsigned int size)
{
    return nJXHeap::Allocate(size);
}

void cHBAllocatorService::Deallocate(void* block)
{
    nJXHeap::Deallocate(block);
}

void* cHBAllocatorService::Reallocate(void* block, unsigned int size)
{
    return nJXHeap::Reallocate(block, size);
}
