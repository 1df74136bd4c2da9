/*
 * Passes memory requests straight to nJXHeap and governs its own lifetime by reference count,
 * deleting itself when the last reference goes.
 */
#include "HBFrame/Jaxell/cHBDefaultAllocator.h"

#include "HBFrame/Jaxell/JXHeap.h"
#include "HBFrame/Jaxell/JXRefCountRules.h"

bool cHBDefaultAllocator::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBAllocator::kIID)
        return false;
    *out = static_cast<cIHBAllocator*>(this);
    // The pointer handed out carries a reference that the receiver must release.
    AddRef();
    return true;
}

uint32 cHBDefaultAllocator::AddRef()
{
    return ++mRefCount;
}

uint32 cHBDefaultAllocator::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    // Returns the local copy, because mRefCount may already be gone with the object.
    return remaining;
}

void* cHBDefaultAllocator::Allocate(unsigned int size)
{
    return nJXHeap::Allocate(size);
}

void cHBDefaultAllocator::Deallocate(void* block)
{
    nJXHeap::Deallocate(block);
}

void* cHBDefaultAllocator::Reallocate(void* block, unsigned int size)
{
    return nJXHeap::Reallocate(block, size);
}
