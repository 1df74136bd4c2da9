#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <vector>

// The path finder's open list: a binary min-heap on score in slots 1 to n,
// each node keeping its slot. Each slot holds its node's score beside the
// node, so that a sift compares within the heap's own array rather than
// reading nodes spread over the store. Sifts move a node only past a
// strictly larger score, so of equal scores the node higher in the heap
// comes out first.
class TripNodePriorityQueue
{
public:
    TripNodePriorityQueue();

    bool IsEmpty() const { return mCount == 0; }
    size_t GetCount() const { return mCount; }
    void Push(TripNode* node);
    // The node of least score, or null when empty.
    TripNode* Pop();
    // After the node's score went down.
    void UpdateNode(TripNode* node);
    // After scores changed either way.
    void Reorder();
    void Clear() { mCount = 0; }

private:
    static constexpr size_t kInitialSlots = 100;
    struct Entry
    {
        float score;
        TripNode* node;
    };
    void Place(uint32 slot, const Entry& entry);
    void SiftUp(uint32 slot);
    void SiftDown(uint32 slot);

    std::vector<Entry> mHeap;
    uint32 mCount = 0;
};
