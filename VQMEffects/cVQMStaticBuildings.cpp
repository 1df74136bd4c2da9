#include "VQMEffects/cVQMStaticBuildings.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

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
    if (!occupant.QueryInterface(cVQMStaticBuildings::kBuildingOccupantIID, &face) || !face)
        return false;
    static_cast<cIHBUnknown*>(face)->Release();
    return true;
}
} // namespace

bool cVQMStaticBuildings::IsStaticBuilding(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    if (!holder || holder->HasProperty(kExcludedProperty) || !HasBuildingProperty(*holder))
        return false;
    bool standsLikeABuilding = false;
    return IsBuildingOccupant(*occupant) ||
           (cKZPropertyHelp::GetPropertyValue(holder, kStandsLikeABuildingProperty, standsLikeABuilding) &&
            standsLikeABuilding);
}
