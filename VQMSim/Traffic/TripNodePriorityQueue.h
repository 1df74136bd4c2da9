#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <limits>
#include <vector>

// The path finder's open list: a binary min-heap on score in slots 1 to n.
// Each push gives the node a number (kept in the node) that is free again
// once the node comes out, and the heap holds numbers with their scores,
// eight bytes a slot; a node's slot is kept in a table by number. A sift so
// compares and moves within the heap's own array and writes slots into a
// table no larger than the heap has ever been, never touching the nodes
// themselves, which lie spread over the store. Sifts move a node only past
// a strictly larger score, so of equal scores the node higher in the heap
// comes out first.
class TripNodePriorityQueue
{
public:
    TripNodePriorityQueue();

    bool IsEmpty() const { return mCount == 0; }
    size_t GetCount() const { return mCount; }
    void Push(TripNode* node) { Push(node, node->score); }
    // The node's score as just set: a node being pushed is only written.
    void Push(TripNode* node, float score);
    // The node of least score, or null when empty.
    TripNode* Pop();
    // After the node's score went down.
    void UpdateNode(TripNode* node);
    // After scores changed either way.
    void Reorder();
    void Clear();

private:
    static constexpr size_t kInitialSlots = 100;
    struct Entry
    {
        float score;
        uint32 number;
    };
    void Place(uint32 slot, const Entry& entry)
    {
        mHeap[slot] = entry;
        mSlotOf[entry.number] = slot;
    }
    // The slot after the last holds a score no score is above, so that a
    // sift down needs no test for a missing right child.
    void MarkEnd() { mHeap[size_t(mCount) + 1].score = std::numeric_limits<float>::infinity(); }
    uint32 TakeNumber(TripNode* node);
    // The entry goes into the heap at the slot, or above or below it: it is
    // handed in, not read back from a slot just written.
    void SiftUp(uint32 slot, Entry entry);
    void SiftDown(uint32 slot, Entry entry);
    void SiftDownByCompare(uint32 slot, Entry entry);
    void SiftDownToLeaf(uint32 slot, Entry entry);
    // A score that compares with nothing (NaN) breaks the rising order along
    // a path that the sift to a leaf relies on; once there was one, until
    // cleared, sifts compare at every level.
    void NoteScore(float score) { mbUnordered |= score != score; }

    std::vector<Entry> mHeap;
    uint32 mCount = 0;
    // By number: the node, and its slot while in the heap.
    std::vector<TripNode*> mNodes;
    std::vector<uint32> mSlotOf;
    std::vector<uint32> mFreeNumbers;
    bool mbUnordered = false;
};
