#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <array>

class cIKZPropertyHolder;

// A destination's twelve trip capacities in its holder's property
// cIVQMTrafficSimulator::kMaxTripCapacityProperty: slots 0-3 the maximum
// per destination kind, 4-7 used this period, 8-11 arrived last period.
namespace VQMTripCapacity
{
constexpr uint32 kSlotCount = 12;
constexpr uint32 kUsedSlot = 4;
constexpr uint32 kArrivedSlot = 8;
using tSlots = std::array<uint32, kSlotCount>;

// False, with zeros, when the holder has no capacities; missing slots of a
// short array read 0.
bool Read(const cIKZPropertyHolder* holder, tSlots& slots);
void Write(cIKZPropertyHolder* holder, const tSlots& slots);
// 0 for a slot past the twelve or a holder without capacities.
uint32 Get(const cIKZPropertyHolder* holder, uint32 slot);
// Creates the capacities as zeros first; a slot past the twelve is ignored.
void Set(cIKZPropertyHolder* holder, uint32 slot, uint32 value);
// Used becomes arrived-last-period and used starts again at 0; a holder
// without capacities is left as it is. Fills maximum with slots 0-3.
void RollOver(cIKZPropertyHolder* holder, tSlots& slots);
} // namespace VQMTripCapacity
