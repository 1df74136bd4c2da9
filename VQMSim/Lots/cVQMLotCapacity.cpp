// The lot's capacities, populations, occupancy and jobs.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A building's own list of jobs: pairs of (wealth key, count), and counts
// that replace those of the pairs.
constexpr uint32 kPropertyJobPairs = 0x27812841;
constexpr uint32 kPropertyJobCounts = 0x27812843;

// Turns a wealth key into an index of the jobs array, 1 to 3. Any other key gives 0, which GetJobs
// takes as a sign to skip the pair.
int JobEntryOfKey(uint32 key)
{
    switch (key)
    {
    case 0x2010:
        return 1;
    case 0x2020:
        return 2;
    case 0x2030:
        return 3;
    default:
        return 0;
    }
}
} // namespace

// On success index is also the position of the matching group in mPopulations, whose groups run
// parallel to these. A type in several groups is found in the first; on null, index equals the
// number of groups.
const std::map<uint32, uint16>* cVQMLot::CapacityGroupOf(const Profile& profile, uint32 developerType,
                                                         size_t& index)
{
    for (index = 0; index < profile.mCapacityGroups.size(); ++index)
    {
        if (profile.mCapacityGroups[index].contains(developerType))
            return &profile.mCapacityGroups[index];
    }
    return nullptr;
}

// The building's purpose and the wealth together give the developer type. Passing false keeps the
// state check, so a lot neither under construction nor occupied reports 0.
uint16 cVQMLot::GetCapacity(WealthType wealth) const
{
    const Profile* profile = GetBuildingType(true) != 0 ? BuildingProfile() : nullptr;
    return profile ? GetCapacity(DeveloperType(profile->mPurpose, wealth), false) : 0;
}

uint16 cVQMLot::GetCapacity(uint32 developerType, bool regardlessOfState) const
{
    if (!(regardlessOfState || HasCapacity()) || GetBuildingType(true) == 0)
        return 0;
    const Profile* profile = BuildingProfile();
    size_t index = 0;
    const auto* group = profile ? CapacityGroupOf(*profile, developerType, index) : nullptr;
    return group ? group->at(developerType) : 0;
}

// The result is a ceiling for the type's whole population, not the room left beside it: its own
// count is not subtracted, only the part of the building that other types in the same group fill.
uint16 cVQMLot::GetAvailableCapacity(uint32 developerType, bool includeVacant) const
{
    if (!(mState == kOccupied || (includeVacant && mState == kVacant)))
        return 0;
    const Profile* profile = BuildingProfile();
    size_t index = 0;
    const auto* group = profile ? CapacityGroupOf(*profile, developerType, index) : nullptr;
    if (!group)
        return 0;
    const uint16 capacity = group->at(developerType);
    double free = 1.0;
    for (const auto& [type, typeCapacity] : *group)
    {
        // A population group that does not exist yet counts as empty, and skipping zero capacities
        // avoids a division by zero.
        if (type == developerType || typeCapacity == 0 || index >= mPopulations.size())
            continue;
        const auto population = mPopulations[index].find(type);
        if (population != mPopulations[index].end())
            free -= double(population->second) / typeCapacity;
    }
    if (free == 1.0)
        return capacity;
    // Others filling more than the whole building leave no room.
    if (!profile->mbSharedCapacity || free <= 0.0)
        return 0;
    // In a shared group with capacities 100 and 50, where 25 of the 50 are taken, free is 0.5 and
    // the first type may reach 50.
    return uint16(std::nearbyint(free * capacity));
}

uint16 cVQMLot::GetPopulation(uint32 developerType) const
{
    uint32 sum = 0;
    for (const PopulationGroup& group : mPopulations)
    {
        const auto found = group.find(developerType);
        if (found != group.end())
            sum += found->second;
    }
    // The sum is kept in 32 bits and capped at 65535, so a type held in several groups cannot wrap
    // round to a small number.
    return uint16(std::min<uint32>(sum, std::numeric_limits<uint16>::max()));
}

// Too large a population is cut to what fits and still returns true; false means that no capacity
// group holds the type. Vacant lots are not included in the limit, so any state but occupied
// stores 0.
bool cVQMLot::SetPopulation(uint32 developerType, uint16 population)
{
    const Profile* profile = BuildingProfile();
    size_t index = 0;
    if (!profile || !CapacityGroupOf(*profile, developerType, index))
        return false;
    population = std::min(population, GetAvailableCapacity(developerType, false));
    // A lot loaded without its groups gets them here rather than writing
    // past its list.
    if (mPopulations.size() <= index)
        mPopulations.resize(profile->mCapacityGroups.size());
    mPopulations[index][developerType] = population;
    UpdatePrimaryOccupantWealth();
    return true;
}

std::vector<uint32> cVQMLot::GroupShares(const Profile& profile)
{
    if (mPopulations.size() < profile.mCapacityGroups.size())
        mPopulations.resize(profile.mCapacityGroups.size());
    std::vector<uint32> shares;
    for (size_t g = 0; g < profile.mCapacityGroups.size(); ++g)
    {
        const auto& group = profile.mCapacityGroups[g];
        uint32 total = 0;
        for (const auto& [type, capacity] : group)
        {
            total += capacity;
            mPopulations[g].try_emplace(type, 0);
        }
        // Integer division drops the remainder: capacities 100 and 51 give a share of 75.
        shares.push_back(group.empty() ? 0 : total / uint32(group.size()));
    }
    return shares;
}

VQMPercentage cVQMLot::GetOccupancy()
{
    const Profile* profile = GetBuildingType(true) != 0 ? BuildingProfile() : nullptr;
    if (!profile || profile->mCapacityGroups.empty())
        return VQMPercentage();
    const std::vector<uint32> shares = GroupShares(*profile);
    uint32 weight = 0;
    double filled = 0.0;
    for (size_t g = 0; g < shares.size(); ++g)
    {
        double fraction = 0.0;
        for (const auto& [type, capacity] : profile->mCapacityGroups[g])
        {
            if (capacity != 0)
                fraction += double(mPopulations[g][type]) / capacity;
        }
        weight += shares[g];
        // The running sum is cut to a whole number after each group. Shares 75 and 50, filled 0.5
        // and 1.0, give 37.5 cut to 37, then 87, and 87 of 125 is an occupancy of 0.696.
        filled = std::trunc(filled + shares[g] * fraction);
    }
    return VQMPercentage(weight > 0 ? float(filled / weight) : 0.0f);
}

void cVQMLot::GetOccupancyByType(std::map<uint32, VQMPercentage>& occupancy)
{
    occupancy.clear();
    const Profile* profile = BuildingProfile();
    if (!profile)
        return;
    const std::vector<uint32> shares = GroupShares(*profile);
    uint32 total = 0;
    for (uint32 share : shares)
        total += share;
    if (total == 0)
        return;
    for (size_t g = 0; g < shares.size(); ++g)
    {
        for (const auto& [type, capacity] : profile->mCapacityGroups[g])
        {
            if (capacity == 0)
                continue;
            // A type present in several groups adds up its parts. With shares 100 and 50, a type
            // filling 20 of 50 in the second group contributes 50/150 times 0.4, about 0.133.
            VQMPercentage& entry = occupancy[type];
            entry.SetFraction(entry.GetFraction() +
                              float(double(shares[g]) / total * (double(mPopulations[g][type]) / capacity)));
        }
    }
}

void cVQMLot::GetJobs(float* jobs)
{
    // The caller's array needs at least four entries, as indices 1 to 3 are used. Clearing them
    // first makes the early returns below report no jobs.
    jobs[1] = jobs[2] = jobs[3] = 0.0f;
    const Profile* profile = GetBuildingType(true) != 0 ? BuildingProfile() : nullptr;
    if (profile && profile->mPurpose != 0)
    {
        const uint32 type = DeveloperType(profile->mPurpose, mOccupantWealth);
        const uint16 population = GetPopulation(type);
        if (cIVQMDemandSimulator* demand = WL::spDemandSim)
            demand->CalculateJobsPerUnitOfDemand(jobs, type + 1, 0);
        for (int i = 1; i <= 3; ++i)
            jobs[i] *= population;
        return;
    }
    cIVQMBuildingOccupant* building = GetBuilding();
    if (!building)
        return;
    const cIKZPropertyHolder* holder = building->AsOccupant()->AsPropertyHolder();
    std::vector<uint32> pairs;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyJobPairs, pairs))
        return;
    std::vector<float> counts;
    const bool replaced = cKZPropertyHelp::GetPropertyValue(holder, kPropertyJobCounts, counts);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    {
        const int entry = JobEntryOfKey(pairs[i]);
        if (entry == 0)
            continue;
        const size_t pair = i / 2;
        // Replacement counts are matched by pair number, and pairs beyond their end keep their
        // own. Pairs (0x2010, 40) and (0x2030, 10) with the single count 55 give jobs[1] = 55 and
        // jobs[3] = 10. A repeated key overwrites the earlier value.
        jobs[entry] = replaced && pair < counts.size() ? counts[pair] : float(pairs[i + 1]);
    }
}
