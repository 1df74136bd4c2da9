/*
 * Borrows its slabs from the large allocator as blocks of one size and gives them back to it.
 */
#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorSmall.h"

#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorLarge.h"

namespace
{
// 1 << 14 is 16384 bytes, the smallest block the large allocator's 14 to 16 range covers. Alloc
// and Free must be given the same value.
constexpr int kSlabLog2 = 14;
}

cJXSlabAllocatorSmall::cJXSlabAllocatorSmall(cJXSlabAllocatorLarge& source) : mSource(source) {}

cJXSlabAllocatorSmall::~cJXSlabAllocatorSmall()
{
    Clear();
}

void* cJXSlabAllocatorSmall::AllocBlock()
{
    return mSource.Alloc(kSlabLog2);
}

void cJXSlabAllocatorSmall::FreeBlock(void* slab)
{
    mSource.Free(slab, kSlabLog2);
}
