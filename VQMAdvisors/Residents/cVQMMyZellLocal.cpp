/*
 * Answers questions about the surroundings of the resident's home: distances to kinds of building,
 * funding of the nearest stations, traffic beside the lot, and grades of the nearest school or
 * hospital. UpdateLocalBuildings fills a table with the nearest distance for each occupant group,
 * and DistanceToClosest only reads it, so the table has to be filled again when the home or its
 * surroundings change. The other queries ask the simulators on every call and store nothing. A
 * missing simulator gives 0, or kNoDistance where a distance is wanted.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMAdvisors/Residents/cMyZellBuildingFilter.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nsMyZellLocal
{
// How far around the home the resident knows its city's buildings.
constexpr int32 kLocalBuildingCells = 20;
// The largest uint32 works both as the answer for no such building and as the start of a search
// for the smallest, since real distances compare below it.
constexpr uint32 kNoDistance = 0xFFFFFFFF;

// The horizontal distance in whole metres.
uint32 Distance(const float from[3], cIVQMOccupant* to)
{
    float position[3] = {};
    to->GetPosition(position);
    // Index 1, the height, is left out. Offsets of 3 and 4 give 5, and a fraction is cut off
    // rather than rounded, so 12.9 becomes 12.
    const float dx = position[0] - from[0];
    const float dz = position[2] - from[2];
    return uint32(std::sqrt(dx * dx + dz * dz));
}

std::vector<uint32> ExemplarGroups(cIVQMBuildingOccupant* building)
{
    std::vector<uint32> groups;
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    cHBPersistResourceKey key;
    // The groups come from the building type's resource key, not from the placed building. A type
    // without a key yields an empty list, and such a building adds nothing to the table.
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
    // Returning here, before the clear, keeps the table from the last successful call.
    if (!mRecord.residence || !occupants || !city)
        return;
    mLocalBuildings.clear();
    // Set before the search, so a square without buildings still counts as built and every group
    // then reads as kNoDistance.
    mbLocalBuildingsBuilt = true;
    // The square around the home stays inside the city.
    const int homeX = int(mRecord.homeCellX);
    const int homeZ = int(mRecord.homeCellZ);
    // A home at cell 5 gives 0 to 25, and one at cell 60 in a city of 64 cells gives 40 to 63.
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
        // Occupants that do not offer the building interface are passed over, because only
        // buildings have a type to look groups up by.
        if (!occupant || !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) ||
            !building)
            continue;
        const uint32 distance = Distance(mRecord.homePosition, occupant);
        for (uint32 group : ExemplarGroups(building))
        {
            // emplace leaves an existing entry alone, so the first building of a group sets the
            // distance and later ones only lower it. Distances of 90, 40 and 70 leave 40.
            const auto [entry, added] = mLocalBuildings.emplace(group, distance);
            if (!added && entry->second > distance)
                entry->second = distance;
        }
    }
    // The list goes back to the manager only after the loop, since the occupants in it are used
    // until then.
    occupants->ReleaseOccupantList(list);
}

uint32 cVQMMyZell::DistanceToClosest(uint32 group)
{
    // Before the first UpdateLocalBuildings the answer is the same as for a group that is not
    // within reach, so callers cannot tell the two apart.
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
    // Goes through every special building in the city at the time of the call. Neither the table
    // nor its limit of 20 cells applies here.
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : development->GetSpecialBuildings())
    {
        cJXAutoRefCount<cIVQMBuildingOccupant> building;
        if (occupant && occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) &&
            building && building->GetBuildingType() == buildingType)
            closest = std::min(closest, nsMyZellLocal::Distance(mRecord.homePosition, occupant));
    }
    return closest;
}

namespace nsMyZellLocal
{
// The funding percentage of the station nearest the home among those whose
// funding is known; 0 when there is none.
template <class tFunding>
int32 NearestStationFunding(ilist<cIVQMOccupant*>& stations, const float home[3], tFunding funding)
{
    uint32 nearest = kNoDistance;
    int32 percent = 0;
    for (cIVQMOccupant* station : stations)
    {
        VQMPercentage fraction;
        // A station whose funding cannot be read is dropped before its distance counts, so a
        // farther one with known funding can still be chosen.
        if (!station || !funding(station, fraction))
            continue;
        const uint32 distance = Distance(home, station);
        // On equal distances the station met first is kept.
        if (distance < nearest)
        {
            nearest = distance;
            // The fraction becomes whole percent, 0.5 giving 50, and any remainder is cut off.
            percent = int32(fraction.GetFraction() * 100.0f);
        }
    }
    // Releases what the caller had the simulator put in the list, so the callers have nothing left
    // to release.
    nsAdvisorValues::ReleaseOccupants(stations);
    return percent;
}

int32 CellCongestion(cIVQMTrafficSimulator& traffic, cIVQMSimGrid<uint8>* congestion, int x, int z)
{
    // A cell without capacity for this network counts as 0 whatever the congestion map holds
    // there.
    if (!congestion || traffic.GetCapacity(cIVQMTrafficSimulator::NetworkType(1), x, z) == 0)
        return 0;
    return congestion->GetCellValue(x, z);
}
} // namespace nsMyZellLocal

int32 cVQMMyZell::LocalPoliceFunding()
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    ilist<cIVQMOccupant*> stations;
    if (!police)
        return 0;
    police->GetPoliceStations(stations);
    // The lambda's result says whether the funding is known, which NearestStationFunding uses to
    // skip stations. The second argument is null because only the fraction is wanted.
    return nsMyZellLocal::NearestStationFunding(
        stations, mRecord.homePosition,
        [police](cIVQMOccupant* station, VQMPercentage& fraction)
        { return police->GetStationFunding(station, nullptr, &fraction); });
}

int32 cVQMMyZell::LocalFireFunding()
{
    cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
    ilist<cIVQMOccupant*> stations;
    if (!fire)
        return 0;
    fire->GetFireStations(stations);
    return nsMyZellLocal::NearestStationFunding(
        stations, mRecord.homePosition,
        [fire](cIVQMOccupant* station, VQMPercentage& fraction)
        { return fire->GetStationFunding(station, nullptr, &fraction); });
}

// Finds the worst congestion in the ring of cells one step outside the home lot. The lot's own
// cells are not looked at unless the city edge pushes the ring back onto them.
int32 cVQMMyZell::LocalTrafficCongestion()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMCity* city = WL::spCity;
    if (!traffic || !city || !mHomeLot)
        return 0;
    VQMRect<int> cells;
    mHomeLot->GetBoundingRect(cells);
    const int last = city->CellCountX() - 1;
    // A lot from 10 to 12 is ringed by 9 to 13; one starting at cell 0 keeps 0 as its side of the
    // ring.
    const int x1 = std::clamp(cells.x1 - 1, 0, last);
    const int z1 = std::clamp(cells.z1 - 1, 0, last);
    const int x2 = std::clamp(cells.x2 + 1, 0, last);
    const int z2 = std::clamp(cells.z2 + 1, 0, last);
    if (x1 > x2 || z1 > z2)
        return 0;
    cIVQMSimGrid<uint8>* congestion = traffic->GetCongestionMap();
    int32 largest = 0;
    const auto look = [&](int x, int z)
    { largest = std::max(largest, nsMyZellLocal::CellCongestion(*traffic, congestion, x, z)); };
    // The two rows include the corners, and the loop over z then leaves out both end rows. A ring
    // of 5 by 5 cells is 5 + 5 + 3 + 3 = 16 looks, none of them twice.
    for (int x = x1; x <= x2; ++x)
    {
        look(x, z1);
        look(x, z2);
    }
    for (int z = z1 + 1; z < z2; ++z)
    {
        look(x1, z);
        look(x2, z);
    }
    return largest;
}

namespace nsMyZellLocal
{
using tQuery = bool (cIVQMResidentialSimulator::*)(cIVQMOccupant*, cIVQMResidentialSimulator::tQueryData&);

// The grade of the nearest of the buildings in the group, as the building
// states it once its query answers; 0 when there is none.
float NearestGrade(ilist<cIVQMOccupant*>& buildings, uint32 group, const float home[3],
                   cIVQMResidentialSimulator& residents, tQuery query)
{
    constexpr uint32 kGradeProperty = 0x292453C5;
    cIVQMOccupant* nearest = nullptr;
    uint32 nearestDistance = kNoDistance;
    for (cIVQMOccupant* building : buildings)
    {
        // Buildings outside the wanted group are left out before distances are compared, so the
        // list may hold all kinds of school or hospital.
        if (!building || !building->IsOccupantGroup(group))
            continue;
        const uint32 distance = Distance(home, building);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = building;
        }
    }
    float grade = 0;
    cIVQMResidentialSimulator::tQueryData data;
    // The query is asked only for the nearest building and its data is not read; the answer just
    // decides whether the grade counts. If it fails, the result is 0 and no farther building is
    // tried, unlike the station search.
    if (nearest && (residents.*query)(nearest, data) &&
        !cKZPropertyHelp::GetPropertyValue(nearest->AsPropertyHolder(), kGradeProperty, grade))
        grade = 0;
    // nearest points at an occupant from the list, so its grade has to be read before the list is
    // released.
    nsAdvisorValues::ReleaseOccupants(buildings);
    return grade;
}
} // namespace nsMyZellLocal

float cVQMMyZell::LocalSchoolGrade(uint32 group)
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (!residents)
        return 0;
    ilist<cIVQMOccupant*> schools;
    residents->GetSchoolBuildings(schools, nullptr);
    // Schools and hospitals differ only in the list and the query, so the query goes in as a
    // member function pointer to be called on the same simulator.
    return nsMyZellLocal::NearestGrade(schools, group, mRecord.homePosition, *residents,
                                       &cIVQMResidentialSimulator::GetSchoolQueryData);
}

float cVQMMyZell::LocalHospitalGrade(uint32 group)
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (!residents)
        return 0;
    ilist<cIVQMOccupant*> hospitals;
    residents->GetHospitalBuildings(hospitals, nullptr);
    return nsMyZellLocal::NearestGrade(hospitals, group, mRecord.homePosition, *residents,
                                       &cIVQMResidentialSimulator::GetHospitalQueryData);
}
