#include "VQMSim/Traffic/TripStepCosts.h"

#include <algorithm>

void TripStepCosts::NewCall()
{
    // After the counter wraps no entry may keep a stamp that a new call
    // could meet again.
    if (++mCall > kLastCall)
    {
        std::fill(mEntries.begin(), mEntries.end(), Entry{});
        mCall = 1;
    }
}

void TripStepCosts::Grow(size_t index)
{
    // A travel type at a time: a search in one travel type keeps the
    // entries of one.
    mEntries.resize((index / kCellsPerTravelType + 1) * kCellsPerTravelType);
}
