#pragma once
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstring>
#include <memory>

// An automata group's drive records read off fuzzed bytes as they would be
// stored, whatever the values.
namespace nFuzzDriveRecords
{
// The first slots of a drive record, one float each; the rest stay 0.
inline std::unique_ptr<tAutomataDriveParams> DriveRecord(cFuzzByteReader& bytes, uint32 slots)
{
    auto record = std::make_unique<tAutomataDriveParams>();
    for (uint32 slot = 0; slot < slots; ++slot)
        record->mSlots[slot] = bytes.Next<float>();
    return record;
}

// Every field of a player-drive record, byte by byte.
inline std::unique_ptr<tAutomataPlayerDriveParams> PlayerDriveRecord(cFuzzByteReader& bytes)
{
    auto record = std::make_unique<tAutomataPlayerDriveParams>();
    uint8 raw[sizeof(tAutomataPlayerDriveParams)];
    for (uint8& byte : raw)
        byte = bytes.Next<uint8>();
    std::memcpy(static_cast<void*>(record.get()), raw, sizeof raw);
    return record;
}
} // namespace nFuzzDriveRecords
