#include "VQMSim/Traffic/TripParkedNodes.h"

#include <algorithm>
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
    std::vector<Entry> kept;
    float highest = -std::numeric_limits<float>::infinity();
    size_t pops = mPopScores.size();
    for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry)
    {
        for (; pops > entry->pops; --pops)
            highest = std::max(highest, mPopScores[pops - 1]);
        TripNode& node = *entry->node;
        if (!node.parked)
            continue;
        node.parked = false;
        if (!(highest > node.score))
            kept.push_back({&node, 0});
    }
    for (const Entry& entry : kept)
        entry.node->parked = true;
    std::reverse(kept.begin(), kept.end());
    mEntries = std::move(kept);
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
