// The schools, hospitals and health-affecting buildings the simulator lists.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

#include <algorithm>
#include <numeric>

// Keeps the school, hospital and health-affecting building lists in two stages and hands their
// contents to callers. Newly inserted buildings wait in separate new lists until this sort moves
// them, along with the reference held on them, into the per-type or main lists. The counts and
// getters read both stages, so a building shows up before it has been sorted.
void cVQMResidentialSimulator::SortNewBuildings()
{
    SortIntoTypeLists(mNewSchools, mSchoolLists, kSchoolOccupantGroupArray.data(), kSchoolTypeCount);
    SortIntoTypeLists(mNewHospitals, mHospitalLists, kHospitalOccupantGroupArray.data(), kHospitalTypeCount);
    mHealthAffectingBuildings.splice(mHealthAffectingBuildings.end(), mNewHealthAffectingBuildings);
}

// The group's index in the array is also the list index, so both must keep the same order. A
// building in groups 1 and 3 goes to list 1 only, as the search stops at the first match.
void cVQMResidentialSimulator::SortIntoTypeLists(OccupantList& fresh, tOccupantLists& lists,
                                                 const uint32* groups, size_t groupCount)
{
    for (cIVQMOccupant* building : fresh)
    {
        const uint32* group =
            building ? std::find_if(groups, groups + groupCount,
                                    [building](uint32 g) { return building->IsOccupantGroup(g); })
                     : groups + groupCount;
        // A building of none of the types is no longer listed.
        if (group == groups + groupCount || size_t(group - groups) >= lists.size())
        {
            if (building)
                building->Release();
            continue;
        }
        // The reference taken on insertion moves along with the pointer, so there is no AddRef
        // here.
        lists[size_t(group - groups)].push_back(building);
    }
    // Drops only the pointers; their references were passed on or released above.
    fresh.clear();
}

bool cVQMResidentialSimulator::InAnyGroup(cIVQMOccupant* building, const std::vector<uint32>& groups)
{
    return std::any_of(groups.begin(), groups.end(),
                       [building](uint32 g) { return building->IsOccupantGroup(g); });
}

// Adds to the end of the output without clearing it, so the getters can chain several calls.
void cVQMResidentialSimulator::AppendBuildings(const OccupantList& list, ilist<cIVQMOccupant*>& out,
                                               const std::vector<uint32>* groups)
{
    for (cIVQMOccupant* building : list)
    {
        // A null filter lets all buildings through, while an empty filter vector lets none
        // through.
        if (!building || (groups && !InAnyGroup(building, *groups)))
            continue;
        // The output holds its own reference, which the receiver must release.
        building->AddRef();
        out.push_back(building);
    }
}

// Starts the sum from the unsorted count: 2 new schools and lists of 3 and 1 give 6.
uint32 cVQMResidentialSimulator::GetSchoolBuildingCount()
{
    return std::accumulate(mSchoolLists.begin(), mSchoolLists.end(), uint32(mNewSchools.size()),
                           [](uint32 sum, const OccupantList& list) { return sum + uint32(list.size()); });
}

uint32 cVQMResidentialSimulator::GetHospitalBuildingCount()
{
    return std::accumulate(mHospitalLists.begin(), mHospitalLists.end(), uint32(mNewHospitals.size()),
                           [](uint32 sum, const OccupantList& list) { return sum + uint32(list.size()); });
}

void cVQMResidentialSimulator::GetSchoolBuildings(ilist<cIVQMOccupant*>& buildings,
                                                  const std::vector<uint32>* groups)
{
    for (const OccupantList& list : mSchoolLists)
        AppendBuildings(list, buildings, groups);
    AppendBuildings(mNewSchools, buildings, groups);
}

void cVQMResidentialSimulator::GetHospitalBuildings(ilist<cIVQMOccupant*>& buildings,
                                                    const std::vector<uint32>* groups)
{
    for (const OccupantList& list : mHospitalLists)
        AppendBuildings(list, buildings, groups);
    AppendBuildings(mNewHospitals, buildings, groups);
}

void cVQMResidentialSimulator::GetHealthAffectingBuildings(ilist<cIVQMOccupant*>& buildings)
{
    AppendBuildings(mHealthAffectingBuildings, buildings, nullptr);
    AppendBuildings(mNewHealthAffectingBuildings, buildings, nullptr);
}
