#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>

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

// Read in place: the traffic passes ask every lot for several slots a day,
// and copying the whole property for each cost more than the passes' work.
void cVQMTrafficSimulator::GetTripCapacities(const cIKZPropertyHolder* holder, uint32 firstSlot,
                                             uint32* values, uint32 count)
{
    cIKZProperty* property = holder ? holder->GetProperty(kMaxTripCapacityProperty) : nullptr;
    const cIHBVariant* value = property ? property->GetPropertyValue() : nullptr;
    const bool slots = value && (value->GetType() & tagJXVariant::kVoid) != 0;
    const size_t width = slots ? cJXVariant::ElementSize(value->GetType()) : 0;
    const uint32 stored = slots ? value->GetCount() : 0;
    for (uint32 i = 0; i < count; ++i)
    {
        const uint32 slot = firstSlot + i;
        if (slot >= stored)
            values[i] = 0;
        else if (width == sizeof(uint16))
            values[i] = static_cast<const uint16*>(value->RefVoid())[slot];
        else if (width == sizeof(uint32))
            values[i] = static_cast<const uint32*>(value->RefVoid())[slot];
        else
            values[i] = 0;
    }
}

uint32 cVQMTrafficSimulator::GetTripCapacity(const cIKZPropertyHolder* holder, uint32 slot)
{
    uint32 value = 0;
    GetTripCapacities(holder, slot, &value, 1);
    return value;
}

void cVQMTrafficSimulator::SetTripCapacity(cIKZPropertyHolder* holder, uint32 slot, uint32 value)
{
    const TripCapacityWrite write{slot, value};
    SetTripCapacities(holder, &write, 1);
}

void cVQMTrafficSimulator::SetTripCapacities(cIKZPropertyHolder* holder, const TripCapacityWrite* writes,
                                             size_t count)
{
    // Slots past the twelve are not written, and a holder that gets none
    // stays as it was.
    const TripCapacityWrite* const end = writes + count;
    const auto inRange = [](const TripCapacityWrite& write) { return write.mSlot < kTripCapacitySlots; };
    if (!holder || std::none_of(writes, end, inRange))
        return;
    std::vector<uint32> slots;
    bool wide = false;
    ReadTripCapacities(holder, slots, wide);
    slots.resize(kTripCapacitySlots, 0);
    for (const TripCapacityWrite* write = writes; write != end; ++write)
    {
        if (!inRange(*write))
            continue;
        slots[write->mSlot] = write->mValue;
        // Once a value needs the wide form, the slots keep it.
        wide = wide || write->mValue > kNarrowTripCapacityMax;
    }
    if (wide)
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
