#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <memory>
#include <vector>

// The path finder's node store: one slot per cell and travel type of the
// key, stamped with the search's generation, leads to a table of the cell's
// states in that travel type (entry edge, the parent's entry edge, start
// and off-map bits), which holds the states' nodes. Clearing starts a new
// generation, so a search touches only the slots it reaches; nodes are
// taken in order from blocks of 4096 that are kept for the next search.
// Visits follow the buckets of a 3079-bucket hash table of the keys, newest
// node first within a bucket: the closest-node fallback decides its ties on
// that order.
class TripNodeStore
{
public:
    static constexpr uint32 kVisitBuckets = 3079;
    static constexpr size_t kBlockSize = 4096;

    // The node's bucket in the visit order.
    static uint32 VisitBucketOf(uint32 key) { return uint32(uint64(key) * 2654435761ull % kVisitBuckets); }
    // The node of the key, made with its cell and travel type, everything
    // else zero, when there was none.
    TripNode* GetNode(uint32 key);
    // The node of the key, or null.
    TripNode* FindNode(uint32 key) const;
    void Clear();
    size_t GetNodeCount() const { return mNodeCount; }

    // Calls fn for every node in the visit order.
    template <class Fn> void ForEachNode(Fn&& fn) const
    {
        for (TripNode* node : NodesInVisitOrder())
            fn(*node);
    }

private:
    // The states of one cell in one travel type.
    static constexpr size_t kStatesPerTable = 64;
    static constexpr size_t kCellsPerTravelType = 256 * 256;
    static constexpr uint32 kNoNode = 0;

    struct Slot
    {
        uint32 generation = 0;
        uint32 table = 0;
    };

    // Cell and travel type: the key's low 24 bits.
    static size_t SlotOf(uint32 key) { return key & 0xFFFFFF; }
    // Entry edges, start and off-map bits: bits 24-28 and 31 of the key.
    static size_t StateOf(uint32 key) { return ((key >> 24) & 0x1F) | ((key >> 26) & 0x20); }
    // The table entry of the key in this generation, or null.
    const uint32* FindEntry(uint32 key) const;
    uint32& TakeEntry(uint32 key);
    uint32 TakeTable();
    TripNode* TakeFreeNode();
    TripNode& NodeAt(size_t index) const { return mBlocks[index / kBlockSize][index % kBlockSize]; }
    std::vector<TripNode*> NodesInVisitOrder() const;

    std::vector<Slot> mSlots;
    uint32 mGeneration = 1;
    // Entries are node numbers counted from 1; kNoNode is none.
    std::vector<uint32> mTables;
    uint32 mTablesInUse = 0;
    std::vector<std::unique_ptr<TripNode[]>> mBlocks;
    size_t mNodeCount = 0;
};
