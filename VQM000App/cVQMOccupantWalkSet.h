#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <vector>

// The occupants one walk over several cells has offered. Each slot keeps the
// number of the walk that filled it, so that starting the next walk forgets
// every member without touching the table; open addressing, at most half
// full, and the table is kept for the walks that follow.
class cVQMOccupantWalkSet
{
public:
    // Forgets every member.
    void clear();
    // False when the address is already a member.
    bool insert(const void* address);
    uint32 size() const { return mSize; }

private:
    struct Slot
    {
        const void* address = nullptr;
        uint32 walk = 0;
    };

    size_t SlotOf(const void* address) const;
    void Grow();

    std::vector<Slot> mSlots;
    uint32 mWalk = 1;
    uint32 mSize = 0;
};
