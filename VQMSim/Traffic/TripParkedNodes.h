#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <vector>

// The nodes a call of the path finder keeps out of its open list: reached at
// a cost that an expansion of the call covers, they would come out of it
// offering no step. A search that ends unfinished or successful may carry on
// in a later call that no longer knows those expansions; the nodes the open
// list would still hold by then go back into it there. The open list would
// have given a node out once a node of a higher score came out after it was
// parked (ties between equal scores are the open list's own).
class TripParkedNodes
{
public:
    // A node came out of the open list; before the first node is parked
    // that decides nothing.
    void NotePop(float score)
    {
        if (!mEntries.empty())
            mPopScores.push_back(score);
    }
    // The node, its score as set, leaves the open list for this call.
    void Park(TripNode& node);
    // Before a call that carries the search on, while the nodes keep the
    // scores they were parked at: drops the nodes the open list would have
    // given out by now. A new search forgets them all instead.
    void KeepUnpopped();
    // The open list ran empty: it would have given out every node.
    void DropAll();
    // The nodes are gone with their store.
    void Forget();
    // Hands push every node kept, in the order parked, and starts afresh.
    template <class tPush> void TakeBack(tPush&& push)
    {
        for (const Entry& entry : mEntries)
            if (entry.node->parked)
            {
                entry.node->parked = false;
                push(*entry.node);
            }
        Forget();
    }

private:
    struct Entry
    {
        TripNode* node;
        // The pops before it was parked.
        size_t pops;
    };
    // A node parked again after its score went down is listed again.
    std::vector<Entry> mEntries;
    std::vector<float> mPopScores;
};
