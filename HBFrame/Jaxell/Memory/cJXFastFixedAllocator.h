#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// Blocks of one size from the C heap, kept on a free list for reuse once
// given back (up to a number of them; the rest go back to the heap). Not
// locked: its owner serialises the calls.
class cJXFastFixedAllocator
{
public:
    cJXFastFixedAllocator(std::size_t blockSize, uint32 keptBlocks);
    ~cJXFastFixedAllocator();
    cJXFastFixedAllocator(const cJXFastFixedAllocator&) = delete;
    cJXFastFixedAllocator& operator=(const cJXFastFixedAllocator&) = delete;

    std::size_t BlockSize() const { return mBlockSize; }
    // Null when the heap has no memory left.
    void* Allocate();
    void Free(void* block);
    uint32 KeptBlocks() const { return mKeptCount; }

private:
    struct FreeBlock
    {
        FreeBlock* mpNext;
    };

    std::size_t mBlockSize;
    uint32 mKeptLimit;
    uint32 mKeptCount = 0;
    FreeBlock* mpFree = nullptr;
};
