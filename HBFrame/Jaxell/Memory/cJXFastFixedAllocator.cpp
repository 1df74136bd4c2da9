/*
 * Hands out blocks of one size, the last returned first. The list's links lie inside the free
 * blocks, so keeping them costs no extra memory.
 */
#include "HBFrame/Jaxell/Memory/cJXFastFixedAllocator.h"

#include <algorithm>
#include <cstdlib>

// The size is raised to that of a link, which a freed block must hold.
cJXFastFixedAllocator::cJXFastFixedAllocator(std::size_t blockSize, uint32 keptBlocks)
    : mBlockSize(std::max(blockSize, sizeof(FreeBlock))), mKeptLimit(keptBlocks)
{
}

// Frees the kept blocks only; those still handed out are not on the list.
cJXFastFixedAllocator::~cJXFastFixedAllocator()
{
    while (mpFree)
    {
        FreeBlock* next = mpFree->mpNext;
        std::free(mpFree);
        mpFree = next;
    }
}

void* cJXFastFixedAllocator::Allocate()
{
    if (!mpFree)
        return std::malloc(mBlockSize);
    FreeBlock* block = mpFree;
    mpFree = block->mpNext;
    --mKeptCount;
    return block;
}

void cJXFastFixedAllocator::Free(void* block)
{
    if (!block)
        return;
    if (mKeptCount >= mKeptLimit)
    {
        std::free(block);
        return;
    }
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->mpNext = mpFree;
    mpFree = freed;
    ++mKeptCount;
}
