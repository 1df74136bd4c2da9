// Arbitrary bytes read as an occupant's, a building's, a foundation's, a plant's and a landfill
// tile's record through the game save stream, then saved and loaded again (see FuzzSavedRecord.h).
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzOccupantRecords.h"

#include <cstdint>

namespace fuzz_occupants
{
namespace
{
using nFuzzOccupantRecords::CheckOccupant;

// A loaded building faces one of its four sides.
void CheckBuilding(const cVQMBuildingOccupant& building)
{
    CheckOccupant(building);
    FuzzRequire(building.GetOrientation() >= 0 && building.GetOrientation() <= 3);
}

// A loaded foundation faces one of its four sides.
void CheckFoundation(const cVQMFoundationOccupant& foundation)
{
    CheckOccupant(foundation);
    FuzzRequire(foundation.GetOrientation() >= 0 && foundation.GetOrientation() <= 3);
}

const nFuzzSavedRecord::Loader kOccupantRecords[] = {
    {"occupant", &nFuzzSavedRecord::LoadSaveLoad<cVQMOccupant, &CheckOccupant>},
    {"building", &nFuzzSavedRecord::LoadSaveLoad<cVQMBuildingOccupant, &CheckBuilding>},
    {"foundation", &nFuzzSavedRecord::LoadSaveLoad<cVQMFoundationOccupant, &CheckFoundation>},
    nFuzzOccupantRecords::kFlora,
    nFuzzOccupantRecords::kLandfill,
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kOccupantRecords);
    return 0;
}
} // namespace fuzz_occupants

QM_FUZZ_ENTRY(occupants)
