#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

// The edge densities of the traffic simulator, keyed as the traffic record
// stores them: z in bits 0-7, x in bits 8-15, the travel type in bits 16-23
// and the plane in bit 24. A flat slot per key finds an entry in one step;
// the entries themselves sit side by side, so a walk over them is a walk over
// memory. Used like the map it replaces: entries are made on first use and a
// reference stays valid until its own entry or the last one is erased.
class cVQMEdgeDensityTable
{
public:
    using key_type = uint32;
    using mapped_type = cIVQMTrafficSimulator::TrafficEdgeDensity;
    struct Entry
    {
        uint32 first = 0;
        mapped_type second;
    };
    using Entries = std::deque<Entry>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    static constexpr uint32 kTravelTypes = cIVQMTrafficSimulator::kTravelTypeCount;
    static constexpr size_t kCellKeys = 0x10000;
    static constexpr size_t kSlotsPerCell = size_t(kTravelTypes) * 2;

    cVQMEdgeDensityTable() = default;
    cVQMEdgeDensityTable(const cVQMEdgeDensityTable& other);
    cVQMEdgeDensityTable& operator=(const cVQMEdgeDensityTable& other);
    cVQMEdgeDensityTable(cVQMEdgeDensityTable&&) noexcept = default;
    cVQMEdgeDensityTable& operator=(cVQMEdgeDensityTable&&) noexcept = default;

    // Only keys of a cell, a travel type and a plane have a place.
    static bool IsValidKey(uint32 key);

    // An invalid key reaches a scratch entry that is never stored.
    mapped_type& operator[](uint32 key);
    // The entry for the key, made empty if it was missing.
    void try_emplace(uint32 key) { (*this)[key]; }
    mapped_type* Find(uint32 key);
    const mapped_type* Find(uint32 key) const;
    size_t count(uint32 key) const { return Find(key) ? 1 : 0; }
    void erase(uint32 key);
    void erase(const_iterator first, const_iterator last);
    void clear();
    void reserve(size_t entries) { (void)entries; }

    bool empty() const { return mEntries.empty(); }
    size_t size() const { return mEntries.size(); }
    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

    // The entries of one cell key (x << 8 | z), each travel type and plane.
    template <class tWork> void ForEachOfCell(uint32 cellKey, tWork&& work)
    {
        if (!mpSlots)
            return;
        const uint32* slot = &mpSlots[CellPlace(cellKey) * kSlotsPerCell];
        for (size_t i = 0; i < kSlotsPerCell; ++i)
            if (slot[i] != 0)
                work(mEntries[slot[i] - 1].second);
    }

    // Asks the processor for the entries of one cell key, which lie anywhere
    // in the table's memory, ahead of a walk reaching them.
    void PrefetchCell(uint32 cellKey) const
    {
        if (!mpSlots)
            return;
        const uint32* slot = &mpSlots[CellPlace(cellKey) * kSlotsPerCell];
        for (size_t i = 0; i < kSlotsPerCell; ++i)
            if (slot[i] != 0)
                PrefetchEntry(mEntries[slot[i] - 1]);
    }
    // Asks for every line of one entry, to be written: an entry is longer
    // than a line and may straddle three, and the deque's short blocks lie
    // wherever they were allocated, so even a walk in order outruns the
    // processor's own fetching.
    static void PrefetchEntry(const Entry& entry)
    {
        const char* first = reinterpret_cast<const char*>(&entry);
        __builtin_prefetch(first, 1);
        __builtin_prefetch(first + sizeof(Entry) / 2, 1);
        __builtin_prefetch(first + sizeof(Entry) - 1, 1);
    }

private:
    // The cells' slots lie z-major, row by row as the cycle's scans walk
    // the city, so that a scan reads them one after another instead of a
    // whole column apart.
    static size_t CellPlace(uint32 cellKey) { return ((cellKey & 0xFF) << 8) | ((cellKey >> 8) & 0xFF); }
    static size_t SlotOf(uint32 key);
    void MakeSlots();

    // Per key, the entry's place plus one; 0 for none. Made with the first
    // entry, so an empty table costs nothing.
    std::unique_ptr<uint32[]> mpSlots;
    Entries mEntries;
    mapped_type mScratch;
};
