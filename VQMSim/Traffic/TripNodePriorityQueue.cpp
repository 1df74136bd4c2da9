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
    NoteScore(score);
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
    NoteScore(node->score);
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
    if (mbUnordered)
        SiftDownByCompare(slot, entry);
    else
        SiftDownToLeaf(slot, entry);
}

void TripNodePriorityQueue::SiftDownByCompare(uint32 slot, Entry entry)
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

void TripNodePriorityQueue::SiftDownToLeaf(uint32 slot, Entry entry)
{
    // The sift by compare moves the entry down the path of smaller children
    // (the right one only when strictly smaller) and stops above the first
    // child no smaller than the entry. Along that path scores only rise, so
    // the same slot is found by moving every child of the path up, to the
    // bottom, and the entry back up past every score no smaller than its
    // own: one compare a level on the way down instead of two and a branch.
    const Entry* heap = mHeap.data();
    const uint32 top = slot;
    for (uint32 left = slot * 2; left <= mCount; left = slot * 2)
    {
        // The grandchildren of both children are read two levels on: ask
        // for them before the compare picks the way.
        if (size_t(left) * 4 <= mCount)
            __builtin_prefetch(heap + size_t(left) * 4);
        const uint32 child = left + uint32(heap[left + 1].score < heap[left].score);
        Place(slot, heap[child]);
        slot = child;
    }
    while (slot > top && heap[slot / 2].score >= entry.score)
    {
        Place(slot, heap[slot / 2]);
        slot /= 2;
    }
    Place(slot, entry);
}

void TripNodePriorityQueue::Reorder()
{
    for (uint32 slot = 1; slot <= mCount; ++slot)
    {
        mHeap[slot].score = mNodes[mHeap[slot].number]->score;
        NoteScore(mHeap[slot].score);
    }
    for (uint32 slot = mCount / 2; slot >= 1; --slot)
        SiftDown(slot, mHeap[slot]);
}

void TripNodePriorityQueue::Clear()
{
    mCount = 0;
    mbUnordered = false;
    MarkEnd();
    mNodes.clear();
    mSlotOf.clear();
    mFreeNumbers.clear();
}
