#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>

class cIVQMOccupant;

// The tests of the ambience occupant filters. Each answers false when an
// object on its way is missing: no lot, no building, no service.
namespace nVQMAmbienceOccupant
{
bool IsBuilding(cIVQMOccupant* occupant);
bool IsFlora(cIVQMOccupant* occupant);
bool IsTraffic(cIVQMOccupant* occupant);
bool IsOnFire(cIVQMOccupant* occupant);
bool IsPowered(cIVQMOccupant* occupant);
// Distressed also needs the lower corner of the occupant's cells to lie in
// the city; abandoned does not.
bool IsDistressed(cIVQMOccupant* occupant);
bool IsAbandoned(cIVQMOccupant* occupant);

bool IsInAnyGroup(cIVQMOccupant* occupant, std::initializer_list<uint32> groups);
bool HasBuildingPurpose(cIVQMOccupant* occupant, std::initializer_list<int32> purposes);
// The wealth of the lot that holds the occupant.
bool HasLotWealth(cIVQMOccupant* occupant, int32 wealth);

bool IsOfType(cIVQMOccupant* occupant, uint32 type);

template <uint32 tType> bool IsType(cIVQMOccupant* occupant)
{
    return IsOfType(occupant, tType);
}
template <uint32... tGroups> bool IsInGroup(cIVQMOccupant* occupant)
{
    return IsInAnyGroup(occupant, {tGroups...});
}
template <int32... tPurposes> bool HasPurpose(cIVQMOccupant* occupant)
{
    return HasBuildingPurpose(occupant, {tPurposes...});
}
template <int32 tWealth> bool HasWealth(cIVQMOccupant* occupant)
{
    return HasLotWealth(occupant, tWealth);
}
} // namespace nVQMAmbienceOccupant
