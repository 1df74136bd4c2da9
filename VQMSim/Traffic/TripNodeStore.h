#pragma once
#include "VQMSim/Traffic/TripNode.h"

#include <memory>
#include <vector>

// The path finder's node store. One slot per cell and travel type of the
// key, stamped with the search's generation, holds a page of that cell's
// nodes: the sixteen states every step of a search meets (entry edge and
// the parent's entry edge) side by side, headed by a line of their costs,
// so that a step that does not improve a state reads the slot and that
// line and no node; the start and off-map states, met only at the start
// and the city's edge, get a second page when first asked for. A mask in
// the slot says which states are in use. Clearing starts a new generation,
// so a search touches only the slots it reaches, and the pages are kept
// for the next search.
// Visits follow the buckets of a 3079-bucket hash table of the keys, newest
// node first within a bucket: the closest-node fallback decides its ties on
// that order.
class TripNodeStore
{
public:
    static constexpr uint32 kVisitBuckets = 3079;

    // The node's bucket in the visit order.
    static uint32 VisitBucketOf(uint32 key) { return uint32(uint64(key) * 2654435761ull % kVisitBuckets); }
    // The node of the key, made with its cell and travel type, everything
    // else zero, when there was none. The cost of a node of the sixteen step
    // states changes only through Improve.
    TripNode* GetNode(uint32 key)
    {
        Slot& slot = TakeSlot(key);
        const uint32 state = StateOf(key);
        const uint64 bit = uint64(1) << state;
        TripNode& node = NodeOf(slot, state);
        if (!(slot.present & bit))
        {
            slot.present |= bit;
            MakeNode(node, key);
            if (state < kStepStates)
                mStepPages[slot.stepPage].costs[state] = 0.0f;
        }
        return &node;
    }
    // For a step that reaches the key at the cost: null when the key's node
    // is in use at a cost no higher; else its node, with the cost set, made
    // when new (and made says so).
    TripNode* Improve(uint32 key, float cost, bool& made)
    {
        Slot& slot = TakeSlot(key);
        const uint32 state = StateOf(key);
        const uint64 bit = uint64(1) << state;
        made = !(slot.present & bit);
        if (state >= kStepStates)
            return ImproveOther(slot, key, cost);
        StepPage& page = mStepPages[slot.stepPage];
        if (!made && page.costs[state] <= cost)
            return nullptr;
        if (made)
        {
            slot.present |= bit;
            MakeNode(page.nodes[state], key);
        }
        page.costs[state] = cost;
        page.nodes[state].cost = cost;
        return &page.nodes[state];
    }
    // The node of the key, or null.
    TripNode* FindNode(uint32 key) const;
    void Clear();
    size_t GetNodeCount() const { return mMade.size(); }

    // Calls fn for every node in the visit order.
    template <class Fn> void ForEachNode(Fn&& fn) const
    {
        for (TripNode* node : NodesInVisitOrder())
            fn(*node);
    }

private:
    // The states of a page: the first 16 of the 64 (entry edges only), and
    // the other 48 (start or off-map).
    static constexpr uint32 kStepStates = 16;
    static constexpr uint32 kOtherStates = 48;
    static constexpr size_t kCellsPerTravelType = 256 * 256;
    static constexpr size_t kPagesPerBlock = 64;
    static constexpr uint32 kNoPage = 0xFFFFFFFF;

    struct alignas(64) StepPage
    {
        float costs[kStepStates];
        TripNode nodes[kStepStates];
    };
    struct OtherPage
    {
        TripNode nodes[kOtherStates];
    };
    struct Slot
    {
        uint32 generation = 0;
        uint32 stepPage = 0;
        uint32 otherPage = kNoPage;
        uint64 present = 0;
    };
    // Pages handed out in order and kept, in blocks that never move.
    template <class tPage> class PagePool
    {
    public:
        tPage& operator[](uint32 page) const { return mBlocks[page / kPagesPerBlock][page % kPagesPerBlock]; }
        uint32 Take();
        void Clear() { mInUse = 0; }

    private:
        std::vector<std::unique_ptr<tPage[]>> mBlocks;
        uint32 mInUse = 0;
    };

    // Cell and travel type: the key's low 24 bits.
    static size_t SlotOf(uint32 key) { return key & 0xFFFFFF; }
    // Entry edges, start and off-map bits: bits 24-28 and 31 of the key.
    static uint32 StateOf(uint32 key) { return ((key >> 24) & 0x1F) | ((key >> 26) & 0x20); }
    Slot& TakeSlot(uint32 key)
    {
        const size_t index = SlotOf(key);
        if (index >= mSlots.size())
            GrowSlots(index);
        Slot& slot = mSlots[index];
        if (slot.generation != mGeneration)
            RenewSlot(slot);
        return slot;
    }
    TripNode& NodeOf(Slot& slot, uint32 state)
    {
        if (state < kStepStates)
            return mStepPages[slot.stepPage].nodes[state];
        return OtherNodeOf(slot, state);
    }
    TripNode& OtherNodeOf(Slot& slot, uint32 state);
    TripNode* ImproveOther(Slot& slot, uint32 key, float cost);
    void GrowSlots(size_t index);
    void RenewSlot(Slot& slot);
    void MakeNode(TripNode& node, uint32 key);
    std::vector<TripNode*> NodesInVisitOrder() const;

    std::vector<Slot> mSlots;
    uint32 mGeneration = 1;
    PagePool<StepPage> mStepPages;
    PagePool<OtherPage> mOtherPages;
    // Every node of this generation, in the order made.
    std::vector<TripNode*> mMade;
};
