#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <vector>

// The path finder's open list: a binary min-heap on score in slots 1 to n,
// each node keeping its slot. Sifts move a node only past a strictly larger
// score, so of equal scores the node higher in the heap comes out first.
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
    void UpdateNode(TripNode* node) { SiftUp(node->heapIndex); }
    // After scores changed either way.
    void Reorder();
    void Clear() { mCount = 0; }

private:
    static constexpr size_t kInitialSlots = 100;
    void Place(uint32 slot, TripNode* node);
    void SiftUp(uint32 slot);
    void SiftDown(uint32 slot);

    std::vector<TripNode*> mHeap;
    uint32 mCount = 0;
};
