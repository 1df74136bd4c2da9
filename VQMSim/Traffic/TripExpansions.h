#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <memory>
#include <vector>

// The path finder's record of the expansions of one call of FindPath, by
// cell, travel type and entry edge: the least cost a state of them was
// expanded at with every step it offered taken, and what bounds those
// steps, the largest step cost and the smallest cost limit. States that
// differ only in the previous entry edge offer the same steps wherever the
// way on does not depend on it, so a later one of no lower cost would only
// offer again what a recorded expansion offered for less; it is refused
// nothing when its cost plus the largest step stays within the smallest
// limit. Between calls the networks and their traffic may change, and the
// record starts afresh.
class TripExpansions
{
public:
    // What one expansion offered.
    struct Offers
    {
        float largestStep = 0.0f;
        float smallestLimit = 0.0f;
    };

    // The expansions of the last call are forgotten.
    void NewCall();
    // Records the expansion of a state of the key's cell, travel type and
    // entry edge at the cost.
    void Record(uint32 key, float cost, const Offers& offers);
    // Whether a state of the key's cell, travel type and entry edge at the
    // cost would offer nothing new that an expansion recorded this call did
    // not: at no lower cost and, unless limits are ignored, with every step
    // within its limit.
    bool Covers(uint32 key, float cost, bool ignoreLimits) const
    {
        const size_t index = IndexOf(key);
        const size_t chunk = index >> kChunkBits;
        if (chunk >= mChunks.size() || !mChunks[chunk])
            return false;
        const Entry& entry = mChunks[chunk][index & kChunkMask];
        return entry.call == mCall && entry.cost <= cost &&
               (ignoreLimits || cost + entry.offers.largestStep <= entry.offers.smallestLimit);
    }

private:
    // Entries come in chunks of 1024 cells of a travel type, made when a
    // search first records an expansion among them: a short search makes
    // few.
    static constexpr uint32 kChunkBits = 12;
    static constexpr size_t kChunkMask = (size_t(1) << kChunkBits) - 1;
    static constexpr uint32 kLastCall = 0xFFFFFFFF;
    struct Entry
    {
        uint32 call = 0;
        float cost = 0.0f;
        Offers offers;
    };
    // Cell and travel type (the key's low 24 bits), then the entry edge.
    static size_t IndexOf(uint32 key) { return (size_t(key & 0xFFFFFF) << 2) | ((key >> 24) & 3); }

    std::vector<std::unique_ptr<Entry[]>> mChunks;
    uint32 mCall = 1;
};
