/*
 * Decides which occupants count as static buildings and keeps their heights in map 1. Stamping
 * filters by that test itself, so the walks over the city or a neighbourhood can pass it whatever
 * they find. Removal first resets the ground round a building and then stamps its neighbours
 * again, in that order, because stamps overlap.
 */
#include "VQMEffects/cVQMStaticBuildings.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/cIVQMEffectMaps.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
bool HasBuildingProperty(const cIKZPropertyHolder& holder)
{
    for (uint32 id = cVQMStaticBuildings::kFirstBuildingProperty;
         id <= cVQMStaticBuildings::kLastBuildingProperty; ++id)
        if (holder.HasProperty(id))
            return true;
    return false;
}

bool IsBuildingOccupant(cIVQMOccupant& occupant)
{
    void* face = nullptr;
    // Only the answer matters, so the reference gained by a successful query is released at once.
    if (!occupant.QueryInterface(cVQMStaticBuildings::kBuildingOccupantIID, &face) || !face)
        return false;
    static_cast<cIHBUnknown*>(face)->Release();
    return true;
}
} // namespace

bool cVQMStaticBuildings::IsStaticBuilding(cIVQMOccupant* occupant)
{
    // A null occupant, or one without properties, is no static building. The excluding property
    // outweighs everything else, and one property of the building range is enough.
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    if (!holder || holder->HasProperty(kExcludedProperty) || !HasBuildingProperty(*holder))
        return false;
    bool standsLikeABuilding = false;
    return IsBuildingOccupant(*occupant) ||
           (cKZPropertyHelp::GetPropertyValue(holder, kStandsLikeABuildingProperty, standsLikeABuilding) &&
            standsLikeABuilding);
}

namespace
{
// Neighbours this far round a removed building may have lost part of
// their stamp.
constexpr int kRestampReach = 4;

// Every occupant of the cell rectangle (both corners inclusive) of the type,
// 0 for all, to fn; the list is given back afterwards.
template <class tFn> void ForEachOccupantOfCells(const VQMRect<int>& cells, uint32 type, tFn fn)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return;
    ilist<cIVQMOccupant*> list;
    const int low[2] = {cells.x1, cells.z1};
    const int high[2] = {cells.x2, cells.z2};
    if (occupants->GetOccupantsByStandardCityCells(list, low, high, type, 0xFFFFFFFFu))
        for (cIVQMOccupant* occupant : list)
            fn(occupant);
    // Runs even when the query reports failure, so the list is given back on either path.
    occupants->ReleaseOccupantList(list);
}
} // namespace

void cVQMStaticBuildings::Stamp(cIVQMEffectMaps& maps, cIVQMOccupant* occupant, float& tallest)
{
    if (!IsStaticBuilding(occupant))
        return;
    float low[3], high[3];
    occupant->GetBoundingBox(low, high);
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // Cells are inclusive but the map holds vertices, hence the + 1: cells 10 to 12 touch vertices
    // 10 to 13. The map takes the height of the box, while tallest takes the altitude of its top.
    maps.SetValueAboveTerrain(1, {cells.x1, cells.z1, cells.x2 + 1, cells.z2 + 1}, high[1] - low[1],
                              kStampRings);
    tallest = std::max(tallest, high[1]);
}

void cVQMStaticBuildings::Unstamp(cIVQMEffectMaps& maps, cIVQMOccupant* occupant, float& tallest)
{
    if (!IsStaticBuilding(occupant))
        return;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // Covers the stamped vertices and the two rings round them: cells 10 to 12 reset vertices 8 to
    // 15. The 2 and 3 here follow from kStampRings and must change with it.
    maps.ResetValueToTerrain(1, {cells.x1 - 2, cells.z1 - 2, cells.x2 + 3, cells.z2 + 3});
    const VQMRect<int> around{cells.x1 - kRestampReach, cells.z1 - kRestampReach,
                              cells.x2 + kRestampReach + 1, cells.z2 + kRestampReach + 1};
    // The building may still be listed while it goes: it is not stamped back.
    ForEachOccupantOfCells(around, cIVQMOccupant::kTypeBuilding,
                           [&](cIVQMOccupant* neighbour)
                           {
                               if (neighbour != occupant)
                                   Stamp(maps, neighbour, tallest);
                           });
}

void cVQMStaticBuildings::StampAll(cIVQMEffectMaps& maps, float& tallest)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return;
    // The last cell is count - 1 because both corners are inclusive: 64 cells run from 0 to 63.
    const VQMRect<int> city{0, 0, int(terrain->CellCountX()) - 1, int(terrain->CellCountZ()) - 1};
    ForEachOccupantOfCells(city, 0, [&](cIVQMOccupant* occupant) { Stamp(maps, occupant, tallest); });
}
