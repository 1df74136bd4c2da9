/*
 * Answers questions about road access from two sources: the subnetwork numbers stored as a
 * property on each lot, and the published records indexed by those numbers. Lot queries read the
 * numbers first and then look up each record, skipping numbers that have none. Area queries
 * collect the numbers from the road cells instead. Nothing here changes the simulator's state.
 */
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

// What the published subnetwork records and the lots' numbers say about
// who can drive to whom.

namespace
{
// The lot's subnetwork numbers; empty for a lot without road access.
std::vector<uint32> LotSubnetworks(cIVQMLot* lot)
{
    std::vector<uint32> subnetworks;
    if (const cIKZPropertyHolder* holder = lot ? lot->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, cVQMTrafficSimulator::kPropLotSubnetworks, subnetworks);
    return subnetworks;
}

uint32 PopulationOf(const cVQMTrafficSimulator::SubnetworkInfo& record, uint32 key)
{
    // Uses find because the record is const and a key nobody has must count as 0 without gaining
    // an entry.
    const auto found = record.mPopulations.find(key);
    return found == record.mPopulations.end() ? 0 : found->second;
}
} // namespace

const cVQMTrafficSimulator::SubnetworkInfo* cVQMTrafficSimulator::GetPublishedSubnetwork(uint32 number) const
{
    // A lot may carry a number beyond the published table, so callers must test for null.
    return number < mSubnetworks.size() ? &mSubnetworks[number] : nullptr;
}

bool cVQMTrafficSimulator::AreLotsConnected(cIVQMLot* a, cIVQMLot* b) const
{
    const std::vector<uint32> fromA = LotSubnetworks(a);
    const std::vector<uint32> fromB = LotSubnetworks(b);
    // One shared number is enough: {2, 5} and {5} are connected if 5 has a record. A lot without
    // numbers is connected to nothing, itself included.
    return std::any_of(fromA.begin(), fromA.end(),
                       [&](uint32 number) {
                           return GetPublishedSubnetwork(number) &&
                                  std::find(fromB.begin(), fromB.end(), number) != fromB.end();
                       });
}

uint32 cVQMTrafficSimulator::GetConnectedOccupantCount(cIVQMLot* lot, uint32 key) const
{
    // The largest record is taken, not the sum, because a lot on two subnetworks is counted in
    // full in both. Records of 300 and 500 give 500.
    uint32 largest = 0;
    for (const uint32 number : LotSubnetworks(lot))
        if (const SubnetworkInfo* record = GetPublishedSubnetwork(number))
            largest = std::max(largest, PopulationOf(*record, key));
    return largest;
}

uint32 cVQMTrafficSimulator::GetConnectedDestinationCount(cIVQMLot* lot, int kind)
{
    // The kind indexes a fixed array, so values outside it, negative ones included, give 0.
    if (kind < 0 || kind >= int(kDestinationKinds))
        return 0;
    uint32 largest = 0;
    for (const uint32 number : LotSubnetworks(lot))
        if (const SubnetworkInfo* record = GetPublishedSubnetwork(number))
            largest = std::max(largest, record->mCapacities[kind]);
    return largest;
}

bool cVQMTrafficSimulator::GetSubnetworksForLot(cIVQMLot* lot, std::vector<uint32>& subnetworks) const
{
    subnetworks.clear();
    const cIKZPropertyHolder* holder = lot ? lot->AsPropertyHolder() : nullptr;
    // False means a null lot, no property holder or no stored numbers.
    return holder && cKZPropertyHelp::GetPropertyValue(holder, kPropLotSubnetworks, subnetworks);
}

void cVQMTrafficSimulator::GetSubnetworksInRectangle(const VQMRect<int>& rect,
                                                     std::vector<uint32>& subnetworks) const
{
    subnetworks.clear();
    // Clamped to the city, so a rectangle wholly outside gives an empty list. AddCellSubnetworks
    // skips 0 and numbers already listed.
    for (int x = std::max(rect.x1, 0); x <= std::min(rect.x2, mMaxCellX); ++x)
        for (int z = std::max(rect.z1, 0); z <= std::min(rect.z2, mMaxCellZ); ++z)
            AddCellSubnetworks(x, z, subnetworks);
}

void cVQMTrafficSimulator::GetSubnetworksInRegion(const VQMCellRegion<int>& region,
                                                  std::vector<uint32>& subnetworks) const
{
    subnetworks.clear();
    const VQMRect<int>& bounds = region.Bounds();
    // Walks the region's bounds and tests each cell, since the region need not fill them.
    for (int x = std::max(bounds.x1, 0); x <= std::min(bounds.x2, mMaxCellX); ++x)
        for (int z = std::max(bounds.z1, 0); z <= std::min(bounds.z2, mMaxCellZ); ++z)
            if (region.IsCellIncluded(x, z))
                AddCellSubnetworks(x, z, subnetworks);
}

void cVQMTrafficSimulator::GetOccupantCountForAllSubnetworks(uint32 key, std::vector<uint32>& counts) const
{
    counts.assign(mSubnetworks.size(), 0);
    // Number 0 means no subnetwork, so its slot stays 0 and counts can be indexed directly by
    // number.
    for (size_t number = 1; number < mSubnetworks.size(); ++number)
        counts[number] = PopulationOf(mSubnetworks[number], key);
}
