/*
 * Passes allocation, release and resizing straight to the C library; the size query and heap check
 * return fixed answers.
 */
#include "HBFrame/Jaxell/Memory/JXHeap.h"

#include <cstdlib>

void* nJXHeap::Allocate(unsigned int size)
{
    return std::malloc(size);
}

void nJXHeap::Deallocate(void* block)
{
    std::free(block);
}

void* nJXHeap::Reallocate(void* block, unsigned int size)
{
    return std::realloc(block, size);
}

unsigned int JXGetHeapAllocatedSize()
{
    return 0;
}

bool JXCheckHeap()
{
    return true;
}
