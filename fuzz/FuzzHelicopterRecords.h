#pragma once
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// The helicopter's record, of either version, read through the game save
// stream, saved and loaded again; a loaded helicopter's pad is a place it
// can stand on.
namespace nFuzzHelicopterRecords
{
// A helicopter outside any city and manager, as its record reads.
class cFuzzHelicopter : public cVQMHelicopter
{
public:
    cFuzzHelicopter() : cVQMHelicopter(nullptr, {}) {}
};

inline void CheckHelicopter(const cFuzzHelicopter& helicopter)
{
    nFuzzOccupantRecords::CheckOccupant(helicopter);
    const cQ3DVector3& home = helicopter.GetHome();
    FuzzRequire(std::isfinite(home.x) && std::isfinite(home.y) && std::isfinite(home.z));
    FuzzRequire(!helicopter.GetFlightData() && !helicopter.GetControl());
}

inline constexpr nFuzzSavedRecord::Loader kHelicopterRecords[] = {
    {"helicopter", &nFuzzSavedRecord::LoadSaveLoad<cFuzzHelicopter, &CheckHelicopter>},
};

inline void LoadHelicopterRecords(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kHelicopterRecords);
}
} // namespace nFuzzHelicopterRecords
