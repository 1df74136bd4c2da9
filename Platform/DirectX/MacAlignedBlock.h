#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// A heap block whose usable start is aligned, for memory handed to OpenGL.
class MacAlignedBlock
{
public:
    MacAlignedBlock() = default;
    MacAlignedBlock(const MacAlignedBlock&) = delete;
    MacAlignedBlock& operator=(const MacAlignedBlock&) = delete;
    ~MacAlignedBlock();

    // Replaces the block with a zeroed one of length bytes (none for 0).
    void Allocate(size_t length, size_t alignment);
    void Free();
    uint8* Data() const { return mAligned; }
    size_t Length() const { return mLength; }

private:
    size_t mLength = 0;
    uint8* mAligned = nullptr;
    uint8* mRaw = nullptr;
};
