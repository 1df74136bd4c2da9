#include "VQMSim/Traffic/TripNodeStore.h"

#include <algorithm>

template <class tPage> uint32 TripNodeStore::PagePool<tPage>::Take()
{
    if (mInUse == mBlocks.size() * kPagesPerBlock)
        mBlocks.emplace_back(new tPage[kPagesPerBlock]);
    return mInUse++;
}

TripNode* TripNodeStore::FindNode(uint32 key) const
{
    const size_t index = SlotOf(key);
    if (index >= mSlots.size())
        return nullptr;
    const Slot& slot = mSlots[index];
    const uint32 state = StateOf(key);
    if (slot.generation != mGeneration || !(slot.present & (uint64(1) << state)))
        return nullptr;
    if (state < kStepStates)
        return &mStepPages[slot.stepPage].nodes[state];
    return &mOtherPages[slot.otherPage].nodes[state - kStepStates];
}

TripNode& TripNodeStore::OtherNodeOf(Slot& slot, uint32 state)
{
    if (slot.otherPage == kNoPage)
        slot.otherPage = mOtherPages.Take();
    return mOtherPages[slot.otherPage].nodes[state - kStepStates];
}

TripNode* TripNodeStore::ImproveOther(Slot& slot, uint32 key, float cost)
{
    const uint32 state = StateOf(key);
    const uint64 bit = uint64(1) << state;
    TripNode& node = OtherNodeOf(slot, state);
    if (!(slot.present & bit))
    {
        slot.present |= bit;
        MakeNode(node, key);
    }
    else if (node.cost <= cost)
        return nullptr;
    node.cost = cost;
    return &node;
}

void TripNodeStore::GrowSlots(size_t index)
{
    // Slots grow a travel type at a time: a search in one travel type
    // keeps the slots of one.
    mSlots.resize((index / kCellsPerTravelType + 1) * kCellsPerTravelType);
}

void TripNodeStore::RenewSlot(Slot& slot)
{
    slot.generation = mGeneration;
    slot.stepPage = mStepPages.Take();
    slot.otherPage = kNoPage;
    slot.present = 0;
}

void TripNodeStore::MakeNode(TripNode& node, uint32 key)
{
    node = TripNode{};
    node.key = key;
    int x = 0, z = 0;
    TripNode::ParseTripLocation(key, node.travelType, x, z);
    node.x = int16(x);
    node.z = int16(z);
    mMade.push_back(&node);
}

std::vector<TripNode*> TripNodeStore::NodesInVisitOrder() const
{
    // A counting sort by bucket; walking the nodes newest first puts each
    // bucket's nodes newest first.
    std::vector<size_t> next(kVisitBuckets + 1, 0);
    for (const TripNode* node : mMade)
        ++next[VisitBucketOf(node->key) + 1];
    for (size_t bucket = 1; bucket <= kVisitBuckets; ++bucket)
        next[bucket] += next[bucket - 1];
    std::vector<TripNode*> ordered(mMade.size());
    for (auto node = mMade.rbegin(); node != mMade.rend(); ++node)
        ordered[next[VisitBucketOf((*node)->key)]++] = *node;
    return ordered;
}

void TripNodeStore::Clear()
{
    mMade.clear();
    mStepPages.Clear();
    mOtherPages.Clear();
    // Slots of an earlier generation read as empty; after the counter wraps
    // no slot may keep a stamp that the new generation could meet again.
    if (++mGeneration == 0)
    {
        std::fill(mSlots.begin(), mSlots.end(), Slot{});
        mGeneration = 1;
    }
}
