/*
 * Takes every slab from nJXHeap at one fixed size and returns it there.
 */
#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorLarge.h"

#include "HBFrame/Jaxell/Memory/JXHeap.h"

cJXSlabAllocatorLarge::~cJXSlabAllocatorLarge()
{
    // Has to happen here: once the base destructor runs, virtual calls no longer reach this
    // class's FreeBlock.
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
