#pragma once
#include "HBFrame/Jaxell/Memory/cJXSlabAllocator.h"

class cJXSlabAllocatorLarge;

// Blocks of 512 bytes to 16 KiB; each slab is a 16 KiB block of a large slab
// allocator, which must outlive this one.
class cJXSlabAllocatorSmall : public cJXSlabAllocator<9, 14>
{
public:
    explicit cJXSlabAllocatorSmall(cJXSlabAllocatorLarge& source);
    ~cJXSlabAllocatorSmall() override;

protected:
    void* AllocBlock() override;
    void FreeBlock(void* slab) override;

private:
    cJXSlabAllocatorLarge& mSource;
};
