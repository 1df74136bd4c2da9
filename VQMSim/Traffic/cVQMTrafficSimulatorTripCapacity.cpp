#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Properties/cKZPropertyHelp.h"

namespace
{
// Slots 0-3 the maximum trip capacity of destination kinds 0-3, 4-7 the
// capacity used this period, 8-11 the trips arrived in the last period.
constexpr size_t kTripCapacitySlots = 12;
constexpr uint32 kUsedSlot = 4;
constexpr uint32 kArrivedSlot = 8;
// The largest value the narrow form holds; 0xFFFF itself needs the wide one.
constexpr uint32 kNarrowTripCapacityMax = 0xFFFE;

// The slots in either stored width, and whether they were wide.
bool ReadTripCapacities(const cIKZPropertyHolder* holder, std::vector<uint32>& slots, bool& wide)
{
    constexpr uint32 id = cIVQMTrafficSimulator::kMaxTripCapacityProperty;
    wide = false;
    std::vector<uint16> narrow;
    if (cKZPropertyHelp::GetPropertyValue(holder, id, narrow))
    {
        slots.assign(narrow.begin(), narrow.end());
        return true;
    }
    wide = cKZPropertyHelp::GetPropertyValue(holder, id, slots);
    return wide;
}
} // namespace

uint32 cVQMTrafficSimulator::GetTripCapacity(const cIKZPropertyHolder* holder, uint32 slot)
{
    std::vector<uint32> slots;
    bool wide = false;
    if (!holder || !ReadTripCapacities(holder, slots, wide))
        return 0;
    return slot < slots.size() ? slots[slot] : 0;
}

void cVQMTrafficSimulator::SetTripCapacity(cIKZPropertyHolder* holder, uint32 slot, uint32 value)
{
    if (!holder || slot >= kTripCapacitySlots)
        return;
    std::vector<uint32> slots;
    bool wide = false;
    ReadTripCapacities(holder, slots, wide);
    slots.resize(kTripCapacitySlots, 0);
    slots[slot] = value;
    if (wide || value > kNarrowTripCapacityMax)
        cKZPropertyHelp::SetPropertyValue(holder, kMaxTripCapacityProperty, slots);
    else
        cKZPropertyHelp::SetPropertyValue(holder, kMaxTripCapacityProperty,
                                          std::vector<uint16>(slots.begin(), slots.end()));
}

void cVQMTrafficSimulator::SetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index, uint32 value)
{
    SetTripCapacity(holder, index, value);
}

uint32 cVQMTrafficSimulator::GetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index)
{
    return GetTripCapacity(holder, index);
}

uint32 cVQMTrafficSimulator::GetTrafficArrived(cIKZPropertyHolder* holder, uint32 kind)
{
    return GetTripCapacity(holder, kArrivedSlot + kind);
}

uint32 cVQMTrafficSimulator::GetUsedTripCapacity(cIKZPropertyHolder* holder, uint32 kind)
{
    return GetTripCapacity(holder, kUsedSlot + kind);
}
