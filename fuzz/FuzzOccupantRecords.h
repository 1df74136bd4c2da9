#pragma once
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "fuzz/FuzzSavedRecord.h"

// Checks and loaders of occupant records that more than one target reads.
namespace nFuzzOccupantRecords
{
// A loaded occupant waits for its Init and keeps a highlight kind of four
// bits.
inline void CheckOccupant(const cVQMOccupant& occupant)
{
    FuzzRequire(!occupant.IsInitialized() && occupant.GetHighlight() < 16);
}

// A landfill tile as the class registry makes it.
class cFuzzLandfillTile : public cVQMLandfillOccupant
{
public:
    cFuzzLandfillTile() : cVQMLandfillOccupant(kFactoryTileID, 0) {}
};

inline void CheckFlora(const cVQMFloraOccupant& plant)
{
    CheckOccupant(plant);
}

inline void CheckLandfillTile(const cFuzzLandfillTile& tile)
{
    CheckOccupant(tile);
}

inline constexpr nFuzzSavedRecord::Loader kFlora{
    "flora", &nFuzzSavedRecord::LoadSaveLoad<cVQMFloraOccupant, &CheckFlora>};
inline constexpr nFuzzSavedRecord::Loader kLandfill{
    "landfill", &nFuzzSavedRecord::LoadSaveLoad<cFuzzLandfillTile, &CheckLandfillTile>};
} // namespace nFuzzOccupantRecords
