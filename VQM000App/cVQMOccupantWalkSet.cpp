#include "VQM000App/cVQMOccupantWalkSet.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstSlotCount = 256;
}

void cVQMOccupantWalkSet::clear()
{
    mSize = 0;
    if (++mWalk != 0)
        return;
    // The walk numbers wrapped: no old slot may pass for one of the new walk.
    std::fill(mSlots.begin(), mSlots.end(), Slot());
    mWalk = 1;
}

// Multiplicative hashing of the address without its alignment bits; the
// slot holding it, or the free slot where it would go.
size_t cVQMOccupantWalkSet::SlotOf(const void* address) const
{
    const size_t mask = mSlots.size() - 1;
    const uint64 key = uint64(reinterpret_cast<uintptr_t>(address)) >> 3;
    for (size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;; i = (i + 1) & mask)
    {
        const Slot& slot = mSlots[i];
        if (slot.walk != mWalk || slot.address == address)
            return i;
    }
}

bool cVQMOccupantWalkSet::insert(const void* address)
{
    if (2 * (size_t(mSize) + 1) > mSlots.size())
        Grow();
    Slot& slot = mSlots[SlotOf(address)];
    if (slot.walk == mWalk)
        return false;
    slot = {address, mWalk};
    ++mSize;
    return true;
}

void cVQMOccupantWalkSet::Grow()
{
    std::vector<Slot> old(std::max(kFirstSlotCount, 2 * mSlots.size()));
    old.swap(mSlots);
    for (const Slot& slot : old)
        if (slot.walk == mWalk)
            mSlots[SlotOf(slot.address)] = slot;
}
