#include "VQMSim/Traffic/TripExpansions.h"

#include <algorithm>

void TripExpansions::NewCall()
{
    // After the counter wraps no entry may keep a stamp that a new call
    // could meet again.
    if (++mCall == kLastCall)
    {
        for (std::unique_ptr<Entry[]>& chunk : mChunks)
            if (chunk)
                std::fill(chunk.get(), chunk.get() + kChunkMask + 1, Entry{});
        mCall = 1;
    }
}

void TripExpansions::Record(uint32 key, float cost, const Offers& offers)
{
    const size_t index = IndexOf(key);
    const size_t chunk = index >> kChunkBits;
    if (chunk >= mChunks.size())
        mChunks.resize(chunk + 1);
    if (!mChunks[chunk])
        mChunks[chunk] = std::make_unique<Entry[]>(kChunkMask + 1);
    Entry& entry = mChunks[chunk][index & kChunkMask];
    if (entry.call == mCall && entry.cost <= cost)
        return;
    entry = {mCall, cost, offers};
}
