#pragma once
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstddef>
#include <cstdint>

// The watercraft's records. A boat saves only its automaton; its stations,
// plan and tow are rebuilt by its manager after loading.
namespace nFuzzWatercraftRecords
{
class cFuzzBoat : public cVQMWatercraft
{
public:
    cFuzzBoat() : cVQMWatercraft(nullptr, {}) {}
};

// A loaded boat waits for its Init, stands still and has no plan.
inline void CheckBoat(const cFuzzBoat& boat)
{
    nFuzzOccupantRecords::CheckOccupant(boat);
    FuzzRequire(boat.GetSpeed() == 0.0f && boat.GetTurn() == 0.0f && boat.GetLookahead().empty());
}

inline constexpr nFuzzSavedRecord::Loader kLoaders[] = {
    {"boat", &nFuzzSavedRecord::LoadSaveLoad<cFuzzBoat, &CheckBoat>},
};

inline void LoadFuzzedRecords(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLoaders);
}
} // namespace nFuzzWatercraftRecords
