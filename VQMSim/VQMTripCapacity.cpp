/*
 * Reads and writes a destination's capacities as one whole array property, so changing a single
 * slot means reading all twelve, altering one and writing all back.
 */
#include "VQMSim/VQMTripCapacity.h"

#include "VQMLib/cKZPropertyHelp.h"
#include "VQMSim/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <vector>

namespace VQMTripCapacity
{
bool Read(const cIKZPropertyHolder* holder, tSlots& slots)
{
    slots.fill(0);
    std::vector<uint32> values;
    if (!holder ||
        !cKZPropertyHelp::GetPropertyValue(holder, cIVQMTrafficSimulator::kMaxTripCapacityProperty, values))
        return false;
    // Values beyond the twelfth are ignored, and a shorter array leaves the remaining slots at the
    // zeros filled in above.
    std::copy_n(values.begin(), std::min<size_t>(values.size(), kSlotCount), slots.begin());
    return true;
}

void Write(cIKZPropertyHolder* holder, const tSlots& slots)
{
    if (holder)
        cKZPropertyHelp::SetPropertyValue(holder, cIVQMTrafficSimulator::kMaxTripCapacityProperty,
                                          std::vector<uint32>(slots.begin(), slots.end()));
}

uint32 Get(const cIKZPropertyHolder* holder, uint32 slot)
{
    tSlots slots;
    return slot < kSlotCount && Read(holder, slots) ? slots[slot] : 0;
}

void Set(cIKZPropertyHolder* holder, uint32 slot, uint32 value)
{
    if (slot >= kSlotCount)
        return;
    tSlots slots;
    // The result can be ignored: on failure the slots are zeros, which is the wanted starting
    // point.
    Read(holder, slots);
    slots[slot] = value;
    Write(holder, slots);
}

void RollOver(cIKZPropertyHolder* holder, tSlots& slots)
{
    if (!Read(holder, slots))
        return;
    // Each used figure is copied before it is cleared: 40 used and 25 arrived become 0 used and 40
    // arrived. Slots 0 to 3 are written back unchanged.
    for (uint32 kind = 0; kind < 4; ++kind)
    {
        slots[kArrivedSlot + kind] = slots[kUsedSlot + kind];
        slots[kUsedSlot + kind] = 0;
    }
    Write(holder, slots);
}
} // namespace VQMTripCapacity
