#include "VQMSim/Traffic/TripNodeStore.h"

#include <algorithm>

const uint32* TripNodeStore::FindEntry(uint32 key) const
{
    const size_t slot = SlotOf(key);
    if (slot >= mSlots.size() || mSlots[slot].generation != mGeneration)
        return nullptr;
    return &mTables[size_t(mSlots[slot].table) * kStatesPerTable + StateOf(key)];
}

TripNode* TripNodeStore::FindNode(uint32 key) const
{
    const uint32* entry = FindEntry(key);
    return entry && *entry != kNoNode ? &NodeAt(*entry - 1) : nullptr;
}

TripNode* TripNodeStore::GetNode(uint32 key)
{
    uint32& entry = TakeEntry(key);
    if (entry != kNoNode)
        return &NodeAt(entry - 1);
    TripNode* node = TakeFreeNode();
    entry = uint32(mNodeCount);
    *node = TripNode{};
    node->key = key;
    int x = 0, z = 0;
    TripNode::ParseTripLocation(key, node->travelType, x, z);
    node->x = int16(x);
    node->z = int16(z);
    return node;
}

uint32& TripNodeStore::TakeEntry(uint32 key)
{
    const size_t slot = SlotOf(key);
    // Slots grow a travel type at a time: a search in one travel type
    // keeps the slots of one.
    if (slot >= mSlots.size())
        mSlots.resize((slot / kCellsPerTravelType + 1) * kCellsPerTravelType);
    Slot& cell = mSlots[slot];
    if (cell.generation != mGeneration)
    {
        cell.generation = mGeneration;
        cell.table = TakeTable();
    }
    return mTables[size_t(cell.table) * kStatesPerTable + StateOf(key)];
}

uint32 TripNodeStore::TakeTable()
{
    const size_t first = size_t(mTablesInUse) * kStatesPerTable;
    if (first + kStatesPerTable > mTables.size())
        mTables.resize(first + kStatesPerTable, kNoNode);
    else
        std::fill_n(mTables.begin() + ptrdiff_t(first), kStatesPerTable, kNoNode);
    return mTablesInUse++;
}

TripNode* TripNodeStore::TakeFreeNode()
{
    if (mNodeCount == mBlocks.size() * kBlockSize)
        mBlocks.emplace_back(new TripNode[kBlockSize]);
    return &NodeAt(mNodeCount++);
}

std::vector<TripNode*> TripNodeStore::NodesInVisitOrder() const
{
    // A counting sort by bucket; walking the nodes newest first puts each
    // bucket's nodes newest first.
    std::vector<size_t> next(kVisitBuckets + 1, 0);
    for (size_t index = 0; index < mNodeCount; ++index)
        ++next[VisitBucketOf(NodeAt(index).key) + 1];
    for (size_t bucket = 1; bucket <= kVisitBuckets; ++bucket)
        next[bucket] += next[bucket - 1];
    std::vector<TripNode*> ordered(mNodeCount);
    for (size_t index = mNodeCount; index-- > 0;)
    {
        TripNode& node = NodeAt(index);
        ordered[next[VisitBucketOf(node.key)]++] = &node;
    }
    return ordered;
}

void TripNodeStore::Clear()
{
    mNodeCount = 0;
    mTablesInUse = 0;
    // Slots of an earlier generation read as empty; after the counter wraps
    // no slot may keep a stamp that the new generation could meet again.
    if (++mGeneration == 0)
    {
        std::fill(mSlots.begin(), mSlots.end(), Slot{});
        mGeneration = 1;
    }
}
