#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <memory>
#include <vector>

// The path finder's node store: chained buckets over nodes taken in order
// from blocks of 4096, which are zero-filled when taken into use and reused
// by Clear rather than freed.
class TripNodeHashMap
{
public:
    static constexpr uint32 kBucketCount = 3079;
    static constexpr size_t kBlockSize = 4096;

    TripNodeHashMap();

    static uint32 BucketOf(uint32 key) { return uint32((uint64(key) * 2654435761ull) % kBucketCount); }
    // The node of the key, made with its cell and travel type and both flags
    // clear when there was none.
    TripNode* GetNode(uint32 key);
    // The node of the key, or null.
    TripNode* FindNode(uint32 key) const;
    void Clear();
    size_t GetNodeCount() const
    {
        return mBlocksInUse == 0 ? 0 : (mBlocksInUse - 1) * kBlockSize + mNextInBlock;
    }

    // Calls fn for every node in bucket order, each chain from its head.
    template <class Fn> void ForEachNode(Fn&& fn) const
    {
        for (TripNode* head : mBuckets)
            for (TripNode* node = head; node; node = node->nextInBucket)
                fn(*node);
    }

private:
    TripNode* TakeFreeNode();

    std::vector<TripNode*> mBuckets;
    std::vector<std::unique_ptr<TripNode[]>> mBlocks;
    size_t mBlocksInUse = 0;
    size_t mNextInBlock = 0;
};
