#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The path finder's step costs by cell and travel type, each worked out at
// its first asking in a call of FindPath and read back after: during one
// call the networks and their traffic stand still, between calls they may
// change. A search meets each cell through up to sixteen states, and each
// of them steps into the cells around it.
class TripStepCosts
{
public:
    // The costs of the last call are forgotten.
    void NewCall();
    // The cost of entering the cell of the key's low 24 bits (cell and
    // travel type); compute(float&) works it out the first time, false
    // where the cell has none.
    template <class tCompute> bool Get(uint32 key, float& cost, tCompute&& compute)
    {
        const size_t index = key & 0xFFFFFF;
        if (index >= mEntries.size())
            Grow(index);
        Entry& entry = mEntries[index];
        if ((entry.stamp >> 1) != mCall)
            entry.stamp = (mCall << 1) | uint32(compute(entry.cost));
        cost = entry.cost;
        return entry.stamp & 1;
    }

private:
    static constexpr size_t kCellsPerTravelType = 256 * 256;
    static constexpr uint32 kLastCall = 0x7FFFFFFF;
    struct Entry
    {
        // The call that worked the cost out, and in bit 0 whether there is
        // one.
        uint32 stamp = 0;
        float cost = 0.0f;
    };
    void Grow(size_t index);

    std::vector<Entry> mEntries;
    uint32 mCall = 1;
};
