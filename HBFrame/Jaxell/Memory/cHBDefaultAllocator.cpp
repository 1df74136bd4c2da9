/*
 * Passes the allocator object's requests straight to the heap functions, keeping no record of the
 * blocks.
 */
#include "HBFrame/Jaxell/Memory/cHBDefaultAllocator.h"

#include "HBFrame/Jaxell/Memory/JXHeap.h"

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
