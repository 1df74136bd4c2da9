#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "HBFrame/Jaxell/cJXVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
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

// Read in place: the traffic passes ask every lot for several slots a day,
// and copying the whole property for each cost more than the passes' work.
uint32 cVQMTrafficSimulator::GetTripCapacity(const cIKZPropertyHolder* holder, uint32 slot)
{
    cIKZProperty* property = holder ? holder->GetProperty(kMaxTripCapacityProperty) : nullptr;
    const cIHBVariant* value = property ? property->GetPropertyValue() : nullptr;
    if (!value || (value->GetType() & tagJXVariant::kVoid) == 0 || slot >= value->GetCount())
        return 0;
    switch (cJXVariant::ElementSize(value->GetType()))
    {
    case sizeof(uint16):
        return static_cast<const uint16*>(value->RefVoid())[slot];
    case sizeof(uint32):
        return static_cast<const uint32*>(value->RefVoid())[slot];
    default:
        return 0;
    }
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
