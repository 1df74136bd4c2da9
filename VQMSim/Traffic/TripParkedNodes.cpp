#include "VQMSim/Traffic/TripParkedNodes.h"

#include <algorithm>
#include <cstddef>
#include <limits>

void TripParkedNodes::Park(TripNode& node)
{
    node.parked = true;
    mEntries.push_back({&node, mPopScores.size()});
}

void TripParkedNodes::KeepUnpopped()
{
    // Latest first, with the highest score that came out since each entry;
    // a node's latest entry decides, and its earlier ones are passed over.
    // The kept entries close up towards the end, in their order.
    float highest = -std::numeric_limits<float>::infinity();
    size_t pops = mPopScores.size();
    size_t kept = mEntries.size();
    for (size_t index = mEntries.size(); index-- > 0;)
    {
        const Entry entry = mEntries[index];
        for (; pops > entry.pops; --pops)
            highest = std::max(highest, mPopScores[pops - 1]);
        if (!entry.node->parked)
            continue;
        entry.node->parked = false;
        if (!(highest > entry.node->score))
            mEntries[--kept] = {entry.node, 0};
    }
    mEntries.erase(mEntries.begin(), mEntries.begin() + std::ptrdiff_t(kept));
    for (const Entry& entry : mEntries)
        entry.node->parked = true;
    mPopScores.clear();
}

void TripParkedNodes::DropAll()
{
    for (const Entry& entry : mEntries)
        entry.node->parked = false;
    Forget();
}

void TripParkedNodes::Forget()
{
    mEntries.clear();
    mPopScores.clear();
}
