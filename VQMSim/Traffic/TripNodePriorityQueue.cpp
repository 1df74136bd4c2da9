#include "VQMSim/Traffic/TripNodePriorityQueue.h"

TripNodePriorityQueue::TripNodePriorityQueue() : mHeap(kInitialSlots, Entry{0.0f, 0})
{
    MarkEnd();
}

void TripNodePriorityQueue::Push(TripNode* node, float score)
{
    // Room for the new last slot and the stop mark after it.
    if (size_t(mCount) + 3 > mHeap.size())
        mHeap.resize(size_t(mCount) * 2 + 3, Entry{0.0f, 0});
    const uint32 number = TakeNumber(node);
    node->openListNumber = number;
    ++mCount;
    MarkEnd();
    SiftUp(mCount, {score, number});
}

TripNode* TripNodePriorityQueue::Pop()
{
    if (mCount == 0)
        return nullptr;
    TripNode* top = mNodes[mHeap[1].number];
    mFreeNumbers.push_back(mHeap[1].number);
    const Entry last = mHeap[mCount--];
    MarkEnd();
    if (mCount > 0)
    {
        SiftDown(1, last);
        // The next node out is read soon; ask for it while this one is
        // expanded.
        __builtin_prefetch(mNodes[mHeap[1].number]);
    }
    return top;
}

uint32 TripNodePriorityQueue::TakeNumber(TripNode* node)
{
    // The number of a node that came out goes to the next node pushed, so
    // the tables by number stay as small as the heap.
    if (!mFreeNumbers.empty())
    {
        const uint32 number = mFreeNumbers.back();
        mFreeNumbers.pop_back();
        mNodes[number] = node;
        return number;
    }
    mNodes.push_back(node);
    mSlotOf.push_back(0);
    return uint32(mNodes.size() - 1);
}

void TripNodePriorityQueue::UpdateNode(TripNode* node)
{
    const uint32 slot = mSlotOf[node->openListNumber];
    SiftUp(slot, {node->score, node->openListNumber});
}

void TripNodePriorityQueue::SiftUp(uint32 slot, Entry entry)
{
    while (slot > 1 && mHeap[slot / 2].score > entry.score)
    {
        Place(slot, mHeap[slot / 2]);
        slot /= 2;
    }
    Place(slot, entry);
}

void TripNodePriorityQueue::SiftDown(uint32 slot, Entry entry)
{
    const Entry* heap = mHeap.data();
    // The right child of the last parent may be the stop mark, never
    // smaller than anything, so only the left child is held against the
    // count.
    for (uint32 left = slot * 2; left <= mCount; left = slot * 2)
    {
        const float leftScore = heap[left].score, rightScore = heap[left + 1].score;
        const bool leftSmaller = leftScore < entry.score;
        const float smallestScore = leftSmaller ? leftScore : entry.score;
        uint32 smallest = leftSmaller ? left : slot;
        smallest = rightScore < smallestScore ? left + 1 : smallest;
        if (smallest == slot)
            break;
        Place(slot, heap[smallest]);
        slot = smallest;
    }
    Place(slot, entry);
}

void TripNodePriorityQueue::Reorder()
{
    for (uint32 slot = 1; slot <= mCount; ++slot)
        mHeap[slot].score = mNodes[mHeap[slot].number]->score;
    for (uint32 slot = mCount / 2; slot >= 1; --slot)
        SiftDown(slot, mHeap[slot]);
}

void TripNodePriorityQueue::Clear()
{
    mCount = 0;
    MarkEnd();
    mNodes.clear();
    mSlotOf.clear();
    mFreeNumbers.clear();
}
