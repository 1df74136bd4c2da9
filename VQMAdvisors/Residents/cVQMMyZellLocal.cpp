#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Residents/cMyZellBuildingFilter.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nsMyZellLocal
{
// How far around the home the resident knows its city's buildings.
constexpr int32 kLocalBuildingCells = 20;
constexpr uint32 kNoDistance = 0xFFFFFFFF;

// The horizontal distance in whole metres.
uint32 Distance(const float from[3], cIVQMOccupant* to)
{
    float position[3] = {};
    to->GetPosition(position);
    const float dx = position[0] - from[0];
    const float dz = position[2] - from[2];
    return uint32(std::sqrt(dx * dx + dz * dz));
}

std::vector<uint32> ExemplarGroups(cIVQMBuildingOccupant* building)
{
    std::vector<uint32> groups;
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    cHBPersistResourceKey key;
    if (development && development->GetBuildingKeyFromType(building->GetBuildingType(), key))
        cVQMOccupant::GetOccupantGroups(key, groups);
    return groups;
}
} // namespace nsMyZellLocal

void cVQMMyZell::UpdateLocalBuildings()
{
    using namespace nsMyZellLocal;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMCity* city = WL::spCity;
    if (!mRecord.residence || !occupants || !city)
        return;
    mLocalBuildings.clear();
    mbLocalBuildingsBuilt = true;
    // The square around the home stays inside the city.
    const int homeX = int(mRecord.homeCellX);
    const int homeZ = int(mRecord.homeCellZ);
    const int min[2] = {std::max(homeX - kLocalBuildingCells, 0), std::max(homeZ - kLocalBuildingCells, 0)};
    const int max[2] = {std::min(homeX + kLocalBuildingCells, city->CellCountX() - 1),
                        std::min(homeZ + kLocalBuildingCells, city->CellCountZ() - 1)};
    if (min[0] > max[0] || min[1] > max[1])
        return;
    cJXAutoRefCount<cMyZellBuildingFilter> filter(new cMyZellBuildingFilter);
    ilist<cIVQMOccupant*> list;
    occupants->GetOccupantsByStandardCityCells(list, min, max, filter, 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : list)
    {
        cJXAutoRefCount<cIVQMBuildingOccupant> building;
        if (!occupant || !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) ||
            !building)
            continue;
        const uint32 distance = Distance(mRecord.homePosition, occupant);
        for (uint32 group : ExemplarGroups(building))
        {
            const auto [entry, added] = mLocalBuildings.emplace(group, distance);
            if (!added && entry->second > distance)
                entry->second = distance;
        }
    }
    occupants->ReleaseOccupantList(list);
}

uint32 cVQMMyZell::DistanceToClosest(uint32 group)
{
    if (mRecord.state == kNotInCity || !mbLocalBuildingsBuilt)
        return nsMyZellLocal::kNoDistance;
    const auto entry = mLocalBuildings.find(group);
    return entry == mLocalBuildings.end() ? nsMyZellLocal::kNoDistance : entry->second;
}

uint32 cVQMMyZell::DistanceToClosestSpecial(uint32 buildingType)
{
    uint32 closest = nsMyZellLocal::kNoDistance;
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    if (!development)
        return closest;
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : development->GetSpecialBuildings())
    {
        cJXAutoRefCount<cIVQMBuildingOccupant> building;
        if (occupant && occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) &&
            building && building->GetBuildingType() == buildingType)
            closest = std::min(closest, nsMyZellLocal::Distance(mRecord.homePosition, occupant));
    }
    return closest;
}
