#pragma once
#include "HBFrame/Jaxell/Memory/cJXSlabAllocator.h"

// Blocks of 16 to 64 KiB; each slab is one C-heap block.
class cJXSlabAllocatorLarge : public cJXSlabAllocator<14, 16>
{
public:
    // 512 KiB of units plus slack, as the slabs have always been sized.
    static constexpr unsigned int kSlabAllocationBytes = 0x90007;

    ~cJXSlabAllocatorLarge() override;

protected:
    void* AllocBlock() override;
    void FreeBlock(void* slab) override;
};
