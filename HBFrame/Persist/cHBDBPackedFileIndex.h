#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <map>
#include <optional>
#include <vector>

// A package's index: where each record lies. Kept in key order, which is the
// order the index is written and listed in, with a hash beside it so that a
// read finds its record without walking the ordered tree.
class cHBDBPackedFileIndex
{
public:
    struct RecordDataInfo
    {
        uint32 position = 0;
        uint32 size = 0;
    };
    using Ordered = std::map<cHBPersistResourceKey, RecordDataInfo, ResourceKeyOrder>;

    // Stays valid until its own entry is erased.
    const RecordDataInfo* Find(const cHBPersistResourceKey& key) const;
    // A copy, read from the hash slot alone: the quickest way to a record.
    std::optional<RecordDataInfo> Lookup(const cHBPersistResourceKey& key) const;
    // False, leaving the entry there as it was, when the key is already in.
    bool Insert(const cHBPersistResourceKey& key, const RecordDataInfo& info);
    void Erase(const cHBPersistResourceKey& key);
    void Reserve(size_t count);

    Ordered::const_iterator begin() const { return mOrdered.begin(); }
    Ordered::const_iterator end() const { return mOrdered.end(); }
    size_t size() const { return mOrdered.size(); }
    bool empty() const { return mOrdered.empty(); }

private:
    // Open addressing with linear probing: one probe touches one slot, where
    // a chained hash would touch its bucket and a node. Map nodes never move,
    // so the slots point at their values, and keep a copy for Lookup.
    struct Slot
    {
        cHBPersistResourceKey key;
        RecordDataInfo copy;
        const RecordDataInfo* info = nullptr;
    };

    size_t Home(const cHBPersistResourceKey& key) const
    {
        return ResourceKeyHash()(key) & (mSlots.size() - 1);
    }
    size_t SlotOf(const cHBPersistResourceKey& key) const;
    void Place(const cHBPersistResourceKey& key, const RecordDataInfo* info);
    void Rebuild(size_t slots);
    void CloseGap(size_t gap);

    Ordered mOrdered;
    std::vector<Slot> mSlots;
};
