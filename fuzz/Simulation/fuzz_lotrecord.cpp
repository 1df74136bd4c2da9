// Arbitrary bytes read as a lot's and a business unit's record through the
// game save stream, then saved and loaded again (see FuzzSavedRecord.h).
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_lotrecord
{
namespace
{
// A loaded lot covers an ordered rectangle, and what it answers from its
// populations stays within them.
void CheckLot(const cVQMLot& lot)
{
    VQMRect<int> cells;
    lot.GetBoundingRect(cells);
    FuzzRequire(lot.IsInitialized() && cells.x1 <= cells.x2 && cells.z1 <= cells.z2);
    FuzzRequire(lot.GetPopulations().size() <= 255);
    for (const auto& group : lot.GetPopulations())
    {
        for (const auto& [type, population] : group)
            FuzzRequire(lot.GetPopulation(type) >= population);
    }
}

void CheckUnit(const cVQMBusinessUnit& unit)
{
    for (const auto& member : unit.GetMembers())
        FuzzRequire(member != nullptr);
}

const nFuzzSavedRecord::Loader kLotRecords[] = {
    {"lot", &nFuzzSavedRecord::LoadSaveLoad<cVQMLot, &CheckLot>},
    {"business unit", &nFuzzSavedRecord::LoadSaveLoad<cVQMBusinessUnit, &CheckUnit>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLotRecords);
    return 0;
}
} // namespace fuzz_lotrecord

QM_FUZZ_ENTRY(lotrecord)
