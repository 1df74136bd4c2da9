/*
 * Takes slabs of kSlabAllocationBytes from nJXHeap, returns them there, and calls Clear on
 * destruction.
 */
#include "HBFrame/Jaxell/cJXSlabAllocatorLarge.h"

#include "HBFrame/Jaxell/JXHeap.h"

cJXSlabAllocatorLarge::~cJXSlabAllocatorLarge()
{
    Clear();
}

void* cJXSlabAllocatorLarge::AllocBlock()
{
    return nJXHeap::Allocate(kSlabAllocationBytes);
}

void cJXSlabAllocatorLarge::FreeBlock(void* slab)
{
    nJXHeap::Deallocate(slab);
}
