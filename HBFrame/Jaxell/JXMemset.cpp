#include "HBFrame/Jaxell/JXMemset.h"

#include <cstdint>
#include <cstring>

namespace
{
// Short runs are not worth the alignment work.
constexpr uint32 kShortRun = 32;

template <class Unit> void FillUnits(uint8* p, Unit value, uint32 count)
{
    for (uint32 i = 0; i < count; ++i)
        std::memcpy(p + i * sizeof(Unit), &value, sizeof(Unit));
}
} // namespace

void memset8(void* p, uint8 value, uint32 count)
{
    std::memset(p, value, count);
}

void memset16(void* p, uint16 value, uint32 count)
{
    auto* bytes = static_cast<uint8*>(p);
    if (count <= kShortRun)
    {
        FillUnits(bytes, value, count);
        return;
    }
    if (reinterpret_cast<std::uintptr_t>(bytes) % 4 != 0)
    {
        FillUnits(bytes, value, 1);
        bytes += 2;
        --count;
    }
    const uint32 pair = uint32(value) | (uint32(value) << 16);
    FillUnits(bytes, pair, count / 2);
    if (count % 2 != 0)
        FillUnits(bytes + (count - 1) * 2, value, 1);
}

void memset32(void* p, uint32 value, uint32 count)
{
    FillUnits(static_cast<uint8*>(p), value, count);
}
