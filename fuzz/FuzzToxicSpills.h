#pragma once
// Arbitrary bytes as a run of toxic spills: cells in and out of the city,
// amounts of any sign and size, hoses turned on and off, and seconds going
// by. Whatever they are, every spill the instance tracks is filed on a cell
// of the city and holds waste after its update, the disaster runs exactly
// while a spill lies, and once the hoses have had their time every spill is
// gone.
#include "VQMDisasters/tests/ToxicDisasterWorld.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace nFuzzToxicSpills
{
constexpr uint32 kMostSteps = 64;
// Enough hoses on every spill wash even the largest amount away at once.
constexpr int32 kFloodingHoses = std::numeric_limits<int32>::max() / 4 + 1;

inline void CheckSpills(cToxicDisasterWorld& world, int32 cells)
{
    const uint32 count = world.mManager->GetToxicCount();
    FuzzRequire(world.mFiled.CountOfType(cIVQMOccupant::kTypeToxicSpill) == count);
    FuzzRequire(world.mLayer.mBegun - world.mLayer.mEnded == (count != 0 ? 1 : 0));
    if (count == 0)
        return;
    for (const auto& spill : world.Instance()->GetSpills())
    {
        int32 x = -1;
        int32 z = -1;
        spill->GetCell(x, z);
        FuzzRequire(x >= 0 && z >= 0 && x < cells && z < cells);
    }
}

inline void SpillAndWash(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cToxicDisasterWorld world;
    const int32 cells = world.mSizedCity.mCells;
    for (uint32 step = 0; step < kMostSteps && bytes.Left() > 0; ++step)
    {
        const int32 x = bytes.Next<int8>();
        const int32 z = bytes.Next<int8>();
        const int32 amount = bytes.Next<int32>();
        const int8 hoses = bytes.Next<int8>();
        const bool spilt = world.mManager->SpillToxicWaste(x, z, amount);
        FuzzRequire(spilt == (x >= 0 && z >= 0 && x < cells && z < cells));
        if (cVQMToxicOccupant* spill = world.SpillAt(x, z))
            spill->SetHosed(hoses);
        const bool ticked = bytes.Next<uint8>() & 1;
        if (ticked)
            world.Tick();
        CheckSpills(world, cells);
        // An update leaves only spills that still hold waste.
        if (ticked && world.mManager->GetToxicCount() != 0)
            for (const auto& spill : world.Instance()->GetSpills())
                FuzzRequire(spill->GetAmount() > 0);
    }
    if (world.mManager->GetToxicCount() != 0)
        for (const auto& spill : world.Instance()->GetSpills())
            spill->SetHosed(kFloodingHoses);
    world.Tick();
    FuzzRequire(world.mManager->GetToxicCount() == 0 && world.mManager->GetInstances()->empty());
    CheckSpills(world, cells);
}

// Bytes for three spills, one outside the city, two hoses on the second and
// a tick after each: the target's seed.
inline std::string SpillBytes()
{
    std::string bytes;
    const auto put = [&bytes](const auto& value)
    { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const struct
    {
        int8 x, z;
        int32 amount;
        int8 hoses;
    } spills[] = {{3, 4, 120, 0}, {10, 12, 500, 2}, {-1, 20, 9, 1}};
    for (const auto& spill : spills)
    {
        put(spill.x);
        put(spill.z);
        put(spill.amount);
        put(spill.hoses);
        put(uint8(1));
    }
    return bytes;
}
} // namespace nFuzzToxicSpills
