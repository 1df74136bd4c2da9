// A landfill zone's garbage: the heaps' capacity, the month's decay and
// intake, the packing into the front heaps, road access and upkeep.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

// Shares the capacity of all member cells evenly among the valid heaps. Twelve cells of 100 over
// six heaps give 200 each.
void cVQMLandfillZone::RecalculateCapacity()
{
    const int32 valid = GetNumValidHeaps();
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    const double perCell = pollution ? double(pollution->GetLandfillTileCapacity()) : 0.0;
    // Ties go to the even neighbour, as the current rounding mode does.
    const double share = valid < 1 ? 0.0 : std::nearbyint(double(GetCellCount()) * perCell / valid);
    // The cap keeps the conversion in range and the share within a signed 32-bit value.
    const uint32 perHeap = uint32(std::min(share, double(INT32_MAX)));
    for (cGarbageHeap& heap : mHeaps)
    {
        heap.capacity = heap.valid ? perHeap : 0;
        // Garbage over the new capacity goes back to the city's supply: a heap of 250 cut to 200
        // returns 50. An invalid heap has capacity 0 and so returns everything.
        if (heap.amount <= heap.capacity)
            continue;
        if (pollution)
            pollution->AddToGarbageSupply(int(heap.amount - heap.capacity));
        heap.amount = heap.capacity;
    }
    // Multiplied in 64 bits so it can't overflow before the cap. Rounding can move the total: 1000
    // over six heaps is 167 each, 1002 in all.
    mTotalCapacity = int32(std::min<int64>(int64(perHeap) * valid, INT32_MAX));
}

void cVQMLandfillZone::GetCapacity(uint32& available, uint32& used, uint32& capacity) const
{
    available = used = capacity = 0;
    for (const cGarbageHeap& heap : mHeaps)
    {
        capacity += heap.capacity;
        used += heap.amount;
        available += heap.FreeSpace();
    }
}

uint32 cVQMLandfillZone::GetAvailableCapacity() const
{
    uint32 available = 0, used = 0, capacity = 0;
    GetCapacity(available, used, capacity);
    return available;
}

void cVQMLandfillZone::UpdateZone(int32& garbage)
{
    // Access is settled first, because it decides both the sign and whether garbage is taken
    // below.
    mbConnected = IsZoneConnected();
    if (mbConnected)
        RemoveZot();
    else
        AddZot();
    // One limit is shared by the whole zone. Twelve cells taking 50 each allow 600, but only 400
    // if that is all the garbage on offer.
    const int64 perZone = int64(GetCellCount()) * VQMLandfillTuning::sCurrent.maxTakePerTile;
    int32 limit = int32(std::clamp<int64>(std::min<int64>(garbage, perZone), INT32_MIN, INT32_MAX));
    for (cGarbageHeap& heap : mHeaps)
    {
        if (!heap.valid)
            continue;
        // Decay comes before intake, so the room it frees can be filled in the same pass. It goes
        // on without road access too.
        DecayGarbage(heap);
        if (mbConnected)
            TakeGarbage(heap, garbage, limit);
        // True just when the flag disagrees with the amount, so tiles are redone only on a change.
        // The flag is set before the tiles, which are chosen by it.
        if ((heap.amount == 0) == heap.filled)
        {
            heap.filled = heap.amount > 0;
            UpdateSurroundingTiles(heap);
        }
    }
    RedistributeGarbage();
}

void cVQMLandfillZone::DecayGarbage(cGarbageHeap& heap) const
{
    if (heap.amount == 0)
        return;
    const VQMLandfillTuning& tuning = VQMLandfillTuning::sCurrent;
    // In single precision, as the rate is kept: 25 x 0.1 is 2.5 and goes to 2.
    const float rounded = std::nearbyint(float(heap.amount) * tuning.decayRate);
    // A heap with garbage loses at least 1, or small amounts would never go: 3 x 0.1 rounds to 0
    // and becomes 1.
    uint32 decay = rounded < 1.0f ? 1 : uint32(std::min(double(rounded), double(UINT32_MAX)));
    // The tuning cap applies to each heap here, and the heap's own amount keeps the subtraction
    // from wrapping below zero.
    decay = std::min({decay, tuning.maxDecayPerZone, heap.amount});
    heap.amount -= decay;
}

void cVQMLandfillZone::TakeGarbage(cGarbageHeap& heap, int32& garbage, int32& limit) const
{
    if (limit <= 0 || heap.FreeSpace() == 0)
        return;
    // Compared in 64 bits, as the free space is unsigned and the limit signed.
    const int32 taken = int32(std::min<int64>(heap.FreeSpace(), limit));
    heap.amount += uint32(taken);
    if (cIVQMPollutionSimulator* pollution = WL::spPollutionSim)
    {
        pollution->AddToGarbageSupply(-taken);
        pollution->GarbagePutInLandfill(taken);
    }
    // Both counters belong to the caller, so the next heap sees what is left. A limit of 600 over
    // heaps with 250 free gives 250, 250 and 100.
    garbage -= taken;
    limit -= taken;
}

void cVQMLandfillZone::RedistributeGarbage()
{
    uint64 capacity = 0, amount = 0;
    for (const cGarbageHeap& heap : mHeaps)
    {
        capacity += heap.capacity;
        amount += heap.amount;
    }
    const int32 valid = GetNumValidHeaps();
    // Nothing to pack, or no valid heap, which would divide by zero below.
    if (amount == 0 || valid == 0)
        return;
    // The garbage packs into the heaps first in index order.
    const uint64 share = capacity / uint64(valid);
    // Three heaps of capacity 200 holding 100, 150 and 50 end as 200, 100 and 0. The share is the
    // average capacity, which matches each heap's own because RecalculateCapacity gives valid
    // heaps equal ones.
    for (cGarbageHeap& heap : mHeaps)
        if (heap.valid)
        {
            const uint64 given = std::min(amount, share);
            heap.amount = uint32(given);
            amount -= given;
        }
}

bool cVQMLandfillZone::IsZoneConnected() const
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (!traffic)
        return false;
    // A copy is widened by the four direct neighbours, so the zone's own region stays as it is and
    // diagonal contact doesn't count.
    VQMCellRegion<int> reach = mRegion;
    reach.Inflate(VQMCellRegion<int>::kFourNeighbors);
    std::vector<uint32> subnetworks;
    traffic->GetSubnetworksInRegion(reach, subnetworks);
    std::vector<uint32> counts;
    // Touching a road isn't enough: one of the touched subnetworks must also hold an occupant of a
    // listed type. Counts are indexed by subnetwork number, and a number past the end of the list
    // counts as none.
    for (const uint32 type : kConnectingTypes)
    {
        counts.clear();
        traffic->GetOccupantCountForAllSubnetworks(type, counts);
        for (const uint32 subnetwork : subnetworks)
            if (subnetwork < counts.size() && counts[subnetwork] != 0)
                return true;
    }
    return false;
}

int64 cVQMLandfillZone::GetMaintenanceCost()
{
    const int64 fallback = VQMLandfillTuning::sCurrent.defaultTileCost;
    int64 total = 0;
    const VQMRect<int>& rect = GetRect();
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
        {
            if (!IsMember(x, z))
                continue;
            // Each member starts from the default cost, so one tile's own price doesn't carry over
            // to the next. Members without a landfill tile still cost the default.
            int64 cost = fallback;
            if (const cJXAutoRefCount<cIVQMOccupant> tile = CellOccupant(x, z, cIVQMOccupant::kTypeLandfill))
                if (const cIKZPropertyHolder* properties = tile->AsPropertyHolder())
                    cKZPropertyHelp::GetPropertyValue(properties, kPropTileCost, cost);
            total += cost;
        }
    return total;
}
