// Arbitrary bytes read as an occupant's, a building's, a foundation's, a plant's and a landfill
// tile's record through the game save stream, then saved and loaded again (see FuzzSavedRecord.h).
#include "VQM000App/cVQMBuildingOccupant.h"
#include "VQM000App/cVQMFloraOccupant.h"
#include "VQM000App/cVQMLandfillOccupant.h"
#include "VQMLib/cVQMFoundationOccupant.h"
#include "VQMLib/cVQMOccupant.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace
{
// A loaded occupant waits for its Init and keeps a highlight kind of four
// bits.
void CheckOccupant(const cVQMOccupant& occupant)
{
    FuzzRequire(!occupant.IsInitialized() && occupant.GetHighlight() < 16);
}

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

// A landfill tile as the class registry makes it.
class cFuzzLandfillTile : public cVQMLandfillOccupant
{
public:
    cFuzzLandfillTile() : cVQMLandfillOccupant(kFactoryTileID, 0) {}
};

void CheckFlora(const cVQMFloraOccupant& plant)
{
    CheckOccupant(plant);
}

void CheckLandfillTile(const cFuzzLandfillTile& tile)
{
    CheckOccupant(tile);
}

const nFuzzSavedRecord::Loader kOccupantRecords[] = {
    {"occupant", &nFuzzSavedRecord::LoadSaveLoad<cVQMOccupant, &CheckOccupant>},
    {"building", &nFuzzSavedRecord::LoadSaveLoad<cVQMBuildingOccupant, &CheckBuilding>},
    {"foundation", &nFuzzSavedRecord::LoadSaveLoad<cVQMFoundationOccupant, &CheckFoundation>},
    {"flora", &nFuzzSavedRecord::LoadSaveLoad<cVQMFloraOccupant, &CheckFlora>},
    {"landfill", &nFuzzSavedRecord::LoadSaveLoad<cFuzzLandfillTile, &CheckLandfillTile>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kOccupantRecords);
    return 0;
}
