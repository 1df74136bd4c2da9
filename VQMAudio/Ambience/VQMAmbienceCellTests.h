#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>

// The tests of the ambience cell filters, on cells inside the city. Each
// answers false when an object on its way is missing: no lot, no building,
// no lot configuration, no simulator grid.
namespace nVQMAmbienceCell
{
bool IsEmpty(int x, int z);
bool IsWater(int x, int z);
bool IsUnderConstruction(int x, int z);
bool HasBuilding(int x, int z);
bool IsAgriculture(int x, int z);
bool IsZoo(int x, int z);

bool HasNetwork(int x, int z, uint32 mask);
bool HasZoneType(int x, int z, int32 low, int32 high);
bool HasLotCondition(int x, int z, std::initializer_list<int32> conditions);
bool HasLotWealth(int x, int z, int32 wealth);
bool HasBuildingPurpose(int x, int z, std::initializer_list<int32> purposes);
// By the growth stage of the lot's configuration: low 0 to 2, medium 3 to 6,
// high 7 on. Industry grows in fewer stages, so an industrial lot is also
// medium at stage 1 and high from stage 2 on.
bool IsLowGrowthStage(int x, int z);
bool IsMediumGrowthStage(int x, int z);
bool IsHighGrowthStage(int x, int z);
// Grid values 0 to 255, both bounds inclusive.
bool HasCrime(int x, int z, uint32 low, uint32 high);
bool HasLandValue(int x, int z, uint32 low, uint32 high);

template <uint32 tMask> bool IsNetwork(int x, int z)
{
    return HasNetwork(x, z, tMask);
}
template <int32 tLow, int32 tHigh> bool IsZone(int x, int z)
{
    return HasZoneType(x, z, tLow, tHigh);
}
template <int32... tConditions> bool IsCondition(int x, int z)
{
    return HasLotCondition(x, z, {tConditions...});
}
template <int32 tWealth> bool IsWealth(int x, int z)
{
    return HasLotWealth(x, z, tWealth);
}
template <int32... tPurposes> bool IsPurpose(int x, int z)
{
    return HasBuildingPurpose(x, z, {tPurposes...});
}
template <uint32 tLow, uint32 tHigh> bool IsCrime(int x, int z)
{
    return HasCrime(x, z, tLow, tHigh);
}
template <uint32 tLow, uint32 tHigh> bool IsLandValue(int x, int z)
{
    return HasLandValue(x, z, tLow, tHigh);
}
} // namespace nVQMAmbienceCell
