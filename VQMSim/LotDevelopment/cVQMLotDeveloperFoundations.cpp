// Finding, removing and renewing the foundations under lots and buildings,
// and whether an object's ground needs one.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <limits>

namespace
{
// Used as the count limit in the occupant queries, so that no foundation is cut off before
// FirstFoundationOfUsage filters them by usage.
constexpr uint32 kAllFoundations = 0xFFFFFFFF;
constexpr float kFoundationCellMetres = 16.0f;
// A foundation is looked for along a thin vertical line at the position.
constexpr float kFoundationProbe = 0.05f;
// Having either bit set marks a lot as having a foundation. AddLotFoundation sets both bits, and a
// change here must match its set flags.
constexpr int kFoundationFlagBits = 0x3;
// Every side of a lot.
constexpr int kAllLotSides = 15;

// The usage is stored with a foundation when it is laid: AddBuildingFoundation passes 1 and
// AddLotFoundation passes 2. The values here must stay equal to those, or the lookups stop finding
// what was laid.
enum eFoundationUsage : int
{
    kUnderBuilding = 1,
    kUnderLot = 2,
    kUnderProp = 3,
    kUnderOther = 4,
};

// The result is never kUnderLot, so a lookup that starts from an occupant does not return the
// lot's foundation. GetLotFoundation is the way to that one.
int FoundationUsageFor(const cIVQMOccupant& occupant)
{
    switch (occupant.GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
        return kUnderBuilding;
    case cIVQMOccupant::kTypeProp:
        return kUnderProp;
    default:
        return kUnderOther;
    }
}

// Metres become a cell index by dropping the fraction: 40 m / 16 = 2.5 gives cell 2.
int FoundationCell(float metres)
{
    return VQMSimNumbers::Truncate<int>(metres / kFoundationCellMetres);
}

// The first foundation of the list with the usage, without a reference.
cIVQMFoundationOccupant* FirstFoundationOfUsage(const ilist<cIVQMOccupant*>& occupants, int usage)
{
    // A building's foundation and its lot's can share a cell, so the usage decides between them.
    // Where several match, the first listed wins.
    for (cIVQMOccupant* occupant : occupants)
    {
        auto foundation = VQMSimNumbers::Face<cIVQMFoundationOccupant>(occupant);
        if (foundation && foundation->GetUsage() == usage)
            return foundation;
    }
    return nullptr;
}
} // namespace

// The occupant manager holds the foundations it lists, so the one found
// outlives the list's references.
cIVQMFoundationOccupant* cVQMLotDeveloper::GetFoundationByStandardCityCell(int usage, int x, int z)
{
    if (!mpOccupantManager)
        return nullptr;
    // The same cell serves as both corners, which limits the search to that one cell.
    const int cell[2] = {x, z};
    ilist<cIVQMOccupant*> found;
    mpOccupantManager->GetOccupantsByStandardCityCells(found, cell, cell, cIVQMOccupant::kTypeFoundation,
                                                       kAllFoundations);
    cIVQMFoundationOccupant* foundation = FirstFoundationOfUsage(found, usage);
    mpOccupantManager->ReleaseOccupantList(found);
    return foundation;
}

cIVQMFoundationOccupant* cVQMLotDeveloper::GetFoundationByPosition(int usage, float x, float z)
{
    if (!mpOccupantManager)
        return nullptr;
    // The height is left unbounded, so a foundation is found at whatever altitude it was laid.
    constexpr float kHighest = std::numeric_limits<float>::max();
    const float min[3] = {x - kFoundationProbe, -kHighest, z + kFoundationProbe};
    const float max[3] = {x - kFoundationProbe, kHighest, z + kFoundationProbe};
    ilist<cIVQMOccupant*> found;
    mpOccupantManager->GetOccupantsByBBox(found, min, max, cIVQMOccupant::kTypeFoundation, kAllFoundations);
    cIVQMFoundationOccupant* foundation = FirstFoundationOfUsage(found, usage);
    mpOccupantManager->ReleaseOccupantList(found);
    return foundation;
}

cIVQMFoundationOccupant* cVQMLotDeveloper::GetFoundationByOccupant(cIVQMOccupant* occupant)
{
    if (!occupant)
        return nullptr;
    float position[3] = {};
    occupant->GetPosition(position);
    return GetFoundationByPosition(FoundationUsageFor(*occupant), position[0], position[2]);
}

cIVQMFoundationOccupant* cVQMLotDeveloper::GetLotFoundation(cIVQMLot* lot)
{
    if (!lot)
        return nullptr;
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    return GetFoundationByStandardCityCell(kUnderLot, x, z);
}

// A null foundation is refused here, which lets callers pass a lookup's result straight in. True
// means that a foundation was found and handed to the manager for removal.
bool cVQMLotDeveloper::RemoveFoundationOccupant(cIVQMFoundationOccupant* foundation)
{
    if (!foundation || !mpOccupantManager)
        return false;
    mpOccupantManager->RemoveOccupant(foundation->AsOccupant(), true, 0);
    return true;
}

// Bits outside the mask survive: flags 0x7 become 0x4, which keeps the retaining walls' bit. Null
// is accepted because callers pass GetLot's result unchecked.
void cVQMLotDeveloper::ClearLotFoundationFlags(cIVQMLot* lot)
{
    if (lot)
        lot->SetFlags(lot->GetFlags() & ~kFoundationFlagBits);
}

// The lot's flags are touched only for the lot usage and only after a foundation was removed. A
// building's foundation can go without its lot losing its mark.
bool cVQMLotDeveloper::RemoveFoundation(int usage, float x, float z)
{
    if (!RemoveFoundationOccupant(GetFoundationByPosition(usage, x, z)))
        return false;
    if (usage == kUnderLot && mpLotManager)
        ClearLotFoundationFlags(mpLotManager->GetLot(FoundationCell(x), FoundationCell(z), false));
    return true;
}

bool cVQMLotDeveloper::RemoveLotFoundation(int x, int z)
{
    if (!RemoveFoundationOccupant(GetFoundationByStandardCityCell(kUnderLot, x, z)))
        return false;
    if (mpLotManager)
        ClearLotFoundationFlags(mpLotManager->GetLot(x, z, false));
    return true;
}

// The flags of the given lot are cleared even when no foundation was found, unlike in the overload
// by cell. The result still tells whether one was removed.
bool cVQMLotDeveloper::RemoveLotFoundation(cIVQMLot* lot)
{
    if (!lot)
        return false;
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    const bool removed = RemoveLotFoundation(x, z);
    ClearLotFoundationFlags(lot);
    return removed;
}

bool cVQMLotDeveloper::RemoveBuildingFoundation(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    return RemoveFoundation(kUnderBuilding, position[0], position[2]);
}

// The foundation is laid again at the lot's altitude, of the type it had.
void cVQMLotDeveloper::UpdateLotFoundation(cIVQMLot* lot)
{
    if (!lot || !(lot->GetFlags() & kFoundationFlagBits))
        return;
    if (cIVQMFoundationOccupant* foundation = GetLotFoundation(lot))
    {
        // The type has to be read before the removal, since the foundation may not exist
        // afterwards.
        const uint32 foundationType = foundation->GetFoundationType();
        // Removal also clears the flag bits tested above; AddLotFoundation sets them again.
        RemoveLotFoundation(lot);
        // The lot keeps its altitude and the ground is not levelled. Passing false for walls also
        // matters because the walls branch of AddLotFoundation calls
        // UpdateSurroundingLotFoundations, and with true the renewal could pass back and forth
        // between neighbours.
        AddLotFoundation(lot, foundationType, true, false, false);
        return;
    }
    // The lot is marked but no foundation was found, so the type is picked from the configuration.
    // Without a configuration, or with type 0, nothing is laid.
    AddLotFoundation(lot, lot->GetLotConfiguration(), true, false, false);
}

// A foundation's bottom reaches down to the altitude of neighbouring lots that have one. When this
// lot's altitude changes, the neighbours' foundations have to be laid again to follow it.
void cVQMLotDeveloper::UpdateSurroundingLotFoundations(cIVQMLot* lot)
{
    if (!lot || !mpLotManager)
        return;
    cIVQMLotManager::LotList neighbours;
    mpLotManager->GetLotsSurroundingLot(lot, neighbours, kAllLotSides);
    for (const cJXAutoRefCount<cIVQMLot>& neighbour : neighbours)
        if (neighbour->GetFlags() & kFoundationFlagBits)
            UpdateLotFoundation(neighbour);
}

void cVQMLotDeveloper::UpdateLotRetainingWalls(cIVQMLot* lot)
{
    cVQMLotRetainingWallOccupant::UpdateRetainingWalls(lot);
}

// The points are boxes' corners, (x, y, z); the cells they cover reach one
// past the far corner's cell.
bool cVQMLotDeveloper::IsLotObjectFoundationRequired(const float* min, const float* max)
{
    if (!min || !max || !mpCity)
        return false;
    VQMRect<int> cells;
    mpCity->PositionToCell(min[0], min[2], cells.x1, cells.z1);
    mpCity->PositionToCell(max[0], max[2], cells.x2, cells.z2);
    // Far corners in cells 3 and 4, for example, make the rectangle end at cell 4 + 1 = 5 on that
    // axis.
    cells.x2 = VQMSimNumbers::WrapAdd(cells.x2, 1);
    cells.z2 = VQMSimNumbers::WrapAdd(cells.z2, 1);
    // The comparison is strict, so ground exactly at the tuned slope needs no foundation.
    return GetAreaSlope(cells, true) > mFoundationSlope;
}

bool cVQMLotDeveloper::IsLotObjectFoundationRequired(cIVQMOccupant* occupant)
{
    return occupant && GetOccupantSlope(occupant, true) > mFoundationSlope;
}
