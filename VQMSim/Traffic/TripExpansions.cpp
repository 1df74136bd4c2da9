#include "VQMSim/Traffic/TripExpansions.h"

#include <algorithm>

void TripExpansions::NewCall()
{
    // After the counter wraps no entry may keep a stamp that a new call
    // could meet again.
    if (++mCall == kLastCall)
    {
        std::fill(mEntries.begin(), mEntries.end(), Entry{});
        mCall = 1;
    }
}

void TripExpansions::Record(uint32 key, float cost, const Offers& offers)
{
    const size_t index = IndexOf(key);
    // A travel type at a time: a search in one travel type keeps the
    // entries of one.
    if (index >= mEntries.size())
        mEntries.resize((index / (kCellsPerTravelType * 4) + 1) * kCellsPerTravelType * 4);
    Entry& entry = mEntries[index];
    if (entry.call == mCall && entry.cost <= cost)
        return;
    entry = {mCall, cost, offers};
}
