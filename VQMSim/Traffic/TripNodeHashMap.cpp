#include "VQMSim/Traffic/TripNodeHashMap.h"

#include <algorithm>
#include <cstring>

TripNodeHashMap::TripNodeHashMap() : mBuckets(kBucketCount, nullptr) {}

TripNode* TripNodeHashMap::FindNode(uint32 key) const
{
    for (TripNode* node = mBuckets[BucketOf(key)]; node; node = node->nextInBucket)
        if (node->key == key)
            return node;
    return nullptr;
}

TripNode* TripNodeHashMap::GetNode(uint32 key)
{
    const uint32 bucket = BucketOf(key);
    for (TripNode* node = mBuckets[bucket]; node; node = node->nextInBucket)
        if (node->key == key)
            return node;
    TripNode* node = TakeFreeNode();
    node->key = key;
    node->bucket = bucket;
    int x = 0, z = 0;
    TripNode::ParseTripLocation(key, node->travelType, x, z);
    node->x = int16(x);
    node->z = int16(z);
    node->inOpenList = false;
    node->closed = false;
    node->nextInBucket = mBuckets[bucket];
    mBuckets[bucket] = node;
    return node;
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
    // Blocks past those in use are still zero from their last clearing.
    for (size_t block = 0; block < mBlocksInUse; ++block)
        std::memset(static_cast<void*>(mBlocks[block].get()), 0, sizeof(TripNode) * kBlockSize);
    mBlocksInUse = 0;
    mNextInBlock = 0;
    std::fill(mBuckets.begin(), mBuckets.end(), nullptr);
}
