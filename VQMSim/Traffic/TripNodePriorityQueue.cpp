#include "VQMSim/Traffic/TripNodePriorityQueue.h"

TripNodePriorityQueue::TripNodePriorityQueue() : mHeap(kInitialSlots, Entry{0.0f, nullptr}) {}

void TripNodePriorityQueue::Place(uint32 slot, const Entry& entry)
{
    mHeap[slot] = entry;
    entry.node->heapIndex = slot;
}

void TripNodePriorityQueue::Push(TripNode* node)
{
    if (mCount + 1 >= mHeap.size())
        mHeap.resize(size_t(mCount) * 2, Entry{0.0f, nullptr});
    Place(++mCount, {node->score, node});
    SiftUp(mCount);
}

TripNode* TripNodePriorityQueue::Pop()
{
    if (mCount == 0)
        return nullptr;
    TripNode* top = mHeap[1].node;
    const Entry last = mHeap[mCount--];
    if (mCount > 0)
    {
        Place(1, last);
        SiftDown(1);
    }
    return top;
}

void TripNodePriorityQueue::UpdateNode(TripNode* node)
{
    mHeap[node->heapIndex].score = node->score;
    SiftUp(node->heapIndex);
}

void TripNodePriorityQueue::SiftUp(uint32 slot)
{
    const Entry entry = mHeap[slot];
    while (slot > 1 && mHeap[slot / 2].score > entry.score)
    {
        Place(slot, mHeap[slot / 2]);
        slot /= 2;
    }
    Place(slot, entry);
}

void TripNodePriorityQueue::SiftDown(uint32 slot)
{
    const Entry entry = mHeap[slot];
    for (;;)
    {
        uint32 smallest = slot;
        float smallestScore = entry.score;
        const uint32 left = slot * 2, right = left + 1;
        if (left <= mCount && mHeap[left].score < smallestScore)
        {
            smallest = left;
            smallestScore = mHeap[left].score;
        }
        if (right <= mCount && mHeap[right].score < smallestScore)
            smallest = right;
        if (smallest == slot)
            break;
        Place(slot, mHeap[smallest]);
        slot = smallest;
    }
    Place(slot, entry);
}

void TripNodePriorityQueue::Reorder()
{
    for (uint32 slot = 1; slot <= mCount; ++slot)
        mHeap[slot].score = mHeap[slot].node->score;
    for (uint32 slot = mCount / 2; slot >= 1; --slot)
        SiftDown(slot);
}
