#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

// The block-size classes of the general fast allocator. Only the record
// exists: nothing allocates through it.
class cJXFastAllocatorGeneral
{
public:
    static constexpr std::array<uint32, 9> kBlockSizes = {8, 16, 32, 64, 128, 256, 512, 1024, 2048};
};
