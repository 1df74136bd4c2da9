#include "VQMSim/Traffic/TripNodeHashMap.h"

#include <algorithm>
#include <cstring>

TripNodeHashMap::TripNodeHashMap() : mBuckets(kBucketCount, nullptr) {}

TripNode* TripNodeHashMap::FindNode(uint32 key) const
{
    for (TripNode* node = mBuckets[SlotOf(key)]; node; node = node->nextInBucket)
        if (node->key == key)
            return node;
    return nullptr;
}

TripNode* TripNodeHashMap::GetNode(uint32 key)
{
    if (TripNode* found = FindNode(key))
        return found;
    if (GetNodeCount() >= mBuckets.size())
        Grow();
    TripNode* node = TakeFreeNode();
    node->key = key;
    node->bucket = BucketOf(key);
    int x = 0, z = 0;
    TripNode::ParseTripLocation(key, node->travelType, x, z);
    node->x = int16(x);
    node->z = int16(z);
    node->inOpenList = false;
    node->closed = false;
    Link(node);
    return node;
}

void TripNodeHashMap::Link(TripNode* node)
{
    TripNode*& head = mBuckets[SlotOf(node->key)];
    node->nextInBucket = head;
    head = node;
}

void TripNodeHashMap::Grow()
{
    mBuckets.assign(mBuckets.size() * 2, nullptr);
    const size_t count = GetNodeCount();
    for (size_t index = 0; index < count; ++index)
        Link(&NodeAt(index));
}

std::vector<TripNode*> TripNodeHashMap::NodesInStartingOrder() const
{
    // A counting sort by starting bucket; walking the nodes newest first puts
    // each bucket's nodes in the order its chain had in the starting table.
    std::vector<size_t> next(kBucketCount + 1, 0);
    const size_t count = GetNodeCount();
    for (size_t index = 0; index < count; ++index)
        ++next[NodeAt(index).bucket + 1];
    for (size_t bucket = 1; bucket <= kBucketCount; ++bucket)
        next[bucket] += next[bucket - 1];
    std::vector<TripNode*> ordered(count);
    for (size_t index = count; index-- > 0;)
    {
        TripNode& node = NodeAt(index);
        ordered[next[node.bucket]++] = &node;
    }
    return ordered;
}

TripNode* TripNodeHashMap::TakeFreeNode()
{
    if (mBlocksInUse == 0 || mNextInBlock == kBlockSize)
    {
        if (mBlocksInUse == mBlocks.size())
        {
            mBlocks.emplace_back(new TripNode[kBlockSize]);
            std::memset(static_cast<void*>(mBlocks.back().get()), 0, sizeof(TripNode) * kBlockSize);
        }
        ++mBlocksInUse;
        mNextInBlock = 0;
    }
    return &mBlocks[mBlocksInUse - 1][mNextInBlock++];
}

void TripNodeHashMap::Clear()
{
    // Nodes past those taken are still zero from their last clearing, so a
    // short search clears only what it took of its one block.
    for (size_t block = 0; block < mBlocksInUse; ++block)
    {
        const size_t taken = block + 1 == mBlocksInUse ? mNextInBlock : kBlockSize;
        std::memset(static_cast<void*>(mBlocks[block].get()), 0, sizeof(TripNode) * taken);
    }
    mBlocksInUse = 0;
    mNextInBlock = 0;
    // Back to the starting size: the next search may be a short one, and the
    // grown table's memory stays reserved for one that is not.
    mBuckets.assign(kBucketCount, nullptr);
}
