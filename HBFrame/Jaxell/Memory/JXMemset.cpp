#include "HBFrame/Jaxell/Memory/JXMemset.h"

#include "HBFrame/Jaxell/Types/JXTargetClones.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kBlockBytes = 32;

// Repeats a block over whole blocks from p, which is block-aligned, to at
// most end and returns where it stopped. The block is one register of the
// widest vector unit the processor has (chosen at load time), or two of the
// baseline's.
QM_AVX2_CLONES uint8* FillAlignedBlocks(uint8* p, uint8* end, const uint8* block)
{
    using tBlock = uint8 __attribute__((vector_size(kBlockBytes), may_alias));
    tBlock value;
    std::memcpy(&value, block, kBlockBytes);
    for (; end - p >= std::ptrdiff_t(kBlockBytes); p += kBlockBytes)
        *reinterpret_cast<tBlock*>(p) = value;
    return p;
}

// Fills count units with value: single units up to a block boundary, whole
// blocks as wide stores, then the rest unit by unit. The block is built from
// the value's bytes in memory order and starts on a unit boundary, so any
// start address gives the same units.
template <class Unit> void FillUnits(uint8* p, Unit value, size_t count)
{
    uint8 block[kBlockBytes];
    for (size_t i = 0; i < kBlockBytes; i += sizeof(Unit))
        std::memcpy(block + i, &value, sizeof(Unit));
    uint8* const end = p + count * sizeof(Unit);
    if (reinterpret_cast<std::uintptr_t>(p) % sizeof(Unit) == 0)
    {
        for (; p != end && reinterpret_cast<std::uintptr_t>(p) % kBlockBytes != 0; p += sizeof(Unit))
            std::memcpy(p, &value, sizeof(Unit));
        p = FillAlignedBlocks(p, end, block);
    }
    else
    {
        // Units off their natural alignment never reach a block boundary.
        for (; end - p >= std::ptrdiff_t(kBlockBytes); p += kBlockBytes)
            std::memcpy(p, block, kBlockBytes);
    }
    for (; p != end; p += sizeof(Unit))
        std::memcpy(p, &value, sizeof(Unit));
}

// A value whose bytes are all alike is a byte fill, which the C library
// does fastest.
template <class Unit> bool IsByteRepeat(Unit value)
{
    Unit repeated = 0;
    for (size_t i = 0; i < sizeof(Unit); ++i)
        repeated = Unit(repeated << 8 | (value & 0xFF));
    return repeated == value;
}

template <class Unit> void Fill(void* p, Unit value, uint32 count)
{
    if (IsByteRepeat(value))
        std::memset(p, value & 0xFF, size_t(count) * sizeof(Unit));
    else
        FillUnits(static_cast<uint8*>(p), value, count);
}
} // namespace

void memset8(void* p, uint8 value, uint32 count)
{
    std::memset(p, value, count);
}

void memset16(void* p, uint16 value, uint32 count)
{
    Fill(p, value, count);
}

void memset32(void* p, uint32 value, uint32 count)
{
    Fill(p, value, count);
}
