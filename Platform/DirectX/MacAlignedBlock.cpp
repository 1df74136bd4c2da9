/*
 * Over-allocates a zeroed heap block and offsets into it to give an aligned start.
 */
#include "Platform/DirectX/MacAlignedBlock.h"

#include <cstdint>

MacAlignedBlock::~MacAlignedBlock()
{
    Free();
}

void MacAlignedBlock::Allocate(size_t length, size_t alignment)
{
    Free();
    if (length == 0)
        return;
    mRaw = new uint8[length + alignment]();
    uintptr_t address = reinterpret_cast<uintptr_t>(mRaw);
    // At address 40 with alignment 32, 40 % 32 is 8, so the start moves 24 bytes to 64.
    mAligned = mRaw + (alignment - address % alignment) % alignment;
    mLength = length;
}

void MacAlignedBlock::Free()
{
    delete[] mRaw;
    mRaw = mAligned = nullptr;
    mLength = 0;
}
