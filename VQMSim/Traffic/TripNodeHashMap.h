#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <memory>
#include <vector>

// The path finder's node store: chained buckets over nodes taken in order
// from blocks of 4096, which are zero-filled when taken into use and reused
// by Clear rather than freed. The table starts at 3079 buckets and doubles
// whenever the nodes outnumber the buckets, so that a search over a whole
// city keeps its chains short; visits still follow the starting table's
// buckets, on which the search's ties are decided.
class TripNodeHashMap
{
public:
    static constexpr uint32 kBucketCount = 3079;
    static constexpr size_t kBlockSize = 4096;

    TripNodeHashMap();

    // The node's bucket in the starting table (kept in the node).
    static uint32 BucketOf(uint32 key) { return uint32(HashOf(key) % kBucketCount); }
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
    size_t GetTableSize() const { return mBuckets.size(); }

    // Calls fn for every node in the order of the starting table: by
    // BucketOf, and within a bucket the newest node first.
    template <class Fn> void ForEachNode(Fn&& fn) const
    {
        if (mBuckets.size() == kBucketCount)
        {
            for (TripNode* head : mBuckets)
                for (TripNode* node = head; node; node = node->nextInBucket)
                    fn(*node);
            return;
        }
        for (TripNode* node : NodesInStartingOrder())
            fn(*node);
    }

private:
    static uint64 HashOf(uint32 key) { return uint64(key) * 2654435761ull; }
    size_t SlotOf(uint32 key) const { return size_t(HashOf(key) % mBuckets.size()); }
    TripNode* TakeFreeNode();
    TripNode& NodeAt(size_t index) const { return mBlocks[index / kBlockSize][index % kBlockSize]; }
    void Link(TripNode* node);
    void Grow();
    std::vector<TripNode*> NodesInStartingOrder() const;

    std::vector<TripNode*> mBuckets;
    std::vector<std::unique_ptr<TripNode[]>> mBlocks;
    size_t mBlocksInUse = 0;
    size_t mNextInBlock = 0;
};
