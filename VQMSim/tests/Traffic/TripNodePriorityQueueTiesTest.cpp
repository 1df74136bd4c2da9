#include "VQMSim/Traffic/TripNodePriorityQueue.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
// A heap of node pointers in slots 1 to n that compares at every level of a
// sift and moves a node only past a strictly larger score: the order of
// equal scores the path finder's results are decided by.
class ReferenceHeap
{
public:
    void Push(TripNode* node)
    {
        mSlots.push_back(node);
        SiftUp(mSlots.size() - 1);
    }
    TripNode* Pop()
    {
        if (mSlots.size() == 1)
            return nullptr;
        TripNode* top = mSlots[1];
        Put(1, mSlots.back());
        mSlots.pop_back();
        mSlotOf.erase(top);
        if (mSlots.size() > 1)
            SiftDown(1);
        return top;
    }
    void Lowered(TripNode* node) { SiftUp(mSlotOf.at(node)); }
    size_t Size() const { return mSlots.size() - 1; }
    TripNode* At(size_t slot) const { return mSlots[slot]; }

private:
    void Put(size_t slot, TripNode* node)
    {
        mSlots[slot] = node;
        mSlotOf[node] = slot;
    }
    void SiftUp(size_t slot)
    {
        TripNode* node = mSlots[slot];
        for (; slot > 1 && mSlots[slot / 2]->score > node->score; slot /= 2)
            Put(slot, mSlots[slot / 2]);
        Put(slot, node);
    }
    void SiftDown(size_t slot)
    {
        TripNode* node = mSlots[slot];
        for (;;)
        {
            size_t smallest = slot;
            float smallestScore = node->score;
            for (size_t child : {slot * 2, slot * 2 + 1})
                if (child < mSlots.size() && mSlots[child]->score < smallestScore)
                {
                    smallest = child;
                    smallestScore = mSlots[child]->score;
                }
            if (smallest == slot)
                break;
            Put(slot, mSlots[smallest]);
            slot = smallest;
        }
        Put(slot, node);
    }

    std::vector<TripNode*> mSlots{nullptr};
    std::unordered_map<TripNode*, size_t> mSlotOf;
};

// Pushes, pops and lowerings at random, each pop checked against the
// reference. Few distinct scores, so that nearly every sift meets equal
// ones, and a heap of some thousands of nodes; a node that came out may go
// in again. One push in nanEvery gets a score that compares with nothing.
void ExpectTheReferenceOrder(TripNodePriorityQueue& queue, uint32 seed, uint32 nanEvery)
{
    std::mt19937 random(seed);
    std::vector<TripNode> nodes(4000);
    std::vector<bool> open(nodes.size(), false);
    ReferenceHeap reference;
    for (int step = 0; step < 60000; ++step)
    {
        const uint32 roll = random() % 10;
        if (roll < 5)
        {
            const size_t pick = random() % nodes.size();
            if (open[pick])
                continue;
            nodes[pick].score = nanEvery && random() % nanEvery == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                                     : float(random() % 6);
            open[pick] = true;
            queue.Push(&nodes[pick]);
            reference.Push(&nodes[pick]);
        }
        else if (roll < 9)
        {
            TripNode* expected = reference.Pop();
            ASSERT_EQ(queue.Pop(), expected) << step;
            if (expected)
                open[size_t(expected - nodes.data())] = false;
        }
        else if (reference.Size() > 0)
        {
            TripNode* node = reference.At(1 + random() % reference.Size());
            node->score -= 1.0f;
            queue.UpdateNode(node);
            reference.Lowered(node);
        }
    }
    while (TripNode* expected = reference.Pop())
        ASSERT_EQ(queue.Pop(), expected);
    EXPECT_TRUE(queue.IsEmpty());
}
} // namespace

TEST(TripNodePriorityQueueTest, AmongManyEqualScoresNodesComeOutInTheOrderOfACompareAtEveryLevel)
{
    TripNodePriorityQueue queue;
    ExpectTheReferenceOrder(queue, 11, 0);
    // Scores that compare with nothing, and after a clear none again.
    queue.Clear();
    ExpectTheReferenceOrder(queue, 12, 50);
    queue.Clear();
    ExpectTheReferenceOrder(queue, 13, 0);
}
