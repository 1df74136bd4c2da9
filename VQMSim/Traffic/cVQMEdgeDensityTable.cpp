/*
 * Stores entries densely in a deque and finds them through a flat array of slots, each holding an
 * entry's place plus one. Every change to the deque must keep both in step: a slot and its entry
 * name each other through the key. The slot array is allocated by the first valid operator[] and
 * then kept, even by clear.
 */
#include "VQMSim/Traffic/cVQMEdgeDensityTable.h"

#include <algorithm>

namespace
{
constexpr uint32 kPlaneBit = 1u << 24;
constexpr size_t kSlotCount = cVQMEdgeDensityTable::kCellKeys * cVQMEdgeDensityTable::kSlotsPerCell;
} // namespace

cVQMEdgeDensityTable::cVQMEdgeDensityTable(const cVQMEdgeDensityTable& other) : mEntries(other.mEntries)
{
    if (other.mpSlots)
    {
        MakeSlots();
        // Slots hold places, not pointers, so they fit the copied entries unchanged.
        std::copy(other.mpSlots.get(), other.mpSlots.get() + kSlotCount, mpSlots.get());
    }
}

cVQMEdgeDensityTable& cVQMEdgeDensityTable::operator=(const cVQMEdgeDensityTable& other)
{
    if (this != &other)
        *this = cVQMEdgeDensityTable(other);
    return *this;
}

bool cVQMEdgeDensityTable::IsValidKey(uint32 key)
{
    return (key & ~(kPlaneBit | 0x00FFFFFFu)) == 0 && ((key >> 16) & 0xFF) < kTravelTypes;
}

size_t cVQMEdgeDensityTable::SlotOf(uint32 key)
{
    const size_t type = (key >> 16) & 0xFF;
    // For x 2, z 3, type 1 and the second plane the key is 0x01010203: cell place 3 * 256 + 2 =
    // 770, slot 770 * 18 + 2 + 1 = 13863.
    return CellPlace(key) * kSlotsPerCell + type * 2 + ((key & kPlaneBit) ? 1 : 0);
}

void cVQMEdgeDensityTable::MakeSlots()
{
    if (!mpSlots)
        mpSlots = std::make_unique<uint32[]>(kSlotCount);
}

cVQMEdgeDensityTable::mapped_type& cVQMEdgeDensityTable::operator[](uint32 key)
{
    if (!IsValidKey(key))
    {
        // Cleared on each use, so nothing written through one invalid key shows up under the next.
        mScratch = mapped_type();
        return mScratch;
    }
    MakeSlots();
    uint32& slot = mpSlots[SlotOf(key)];
    if (slot == 0)
    {
        mEntries.push_back(Entry{key, mapped_type()});
        slot = uint32(mEntries.size());
    }
    return mEntries[slot - 1].second;
}

cVQMEdgeDensityTable::mapped_type* cVQMEdgeDensityTable::Find(uint32 key)
{
    return const_cast<mapped_type*>(std::as_const(*this).Find(key));
}

const cVQMEdgeDensityTable::mapped_type* cVQMEdgeDensityTable::Find(uint32 key) const
{
    if (!mpSlots || !IsValidKey(key))
        return nullptr;
    const uint32 slot = mpSlots[SlotOf(key)];
    return slot == 0 ? nullptr : &mEntries[slot - 1].second;
}

void cVQMEdgeDensityTable::erase(uint32 key)
{
    if (!mpSlots || !IsValidKey(key))
        return;
    uint32& slot = mpSlots[SlotOf(key)];
    if (slot == 0)
        return;
    // The last entry moves into the gap, so the entries stay side by side.
    const size_t place = slot - 1;
    // Emptied before the move below, which refills only the moved entry's slot. With three
    // entries, erasing the first puts the third at place 0 and sets its slot to 1. For the last
    // entry the move is skipped, as it would mark the erased key as present again.
    slot = 0;
    if (place + 1 != mEntries.size())
    {
        mEntries[place] = std::move(mEntries.back());
        mpSlots[SlotOf(mEntries[place].first)] = uint32(place + 1);
    }
    mEntries.pop_back();
}

void cVQMEdgeDensityTable::erase(const_iterator first, const_iterator last)
{
    // Keys are gathered first because each single erase moves entries and shortens the deque,
    // which would upset the iterators.
    std::vector<uint32> keys;
    for (auto entry = first; entry != last; ++entry)
        keys.push_back(entry->first);
    for (const uint32 key : keys)
        erase(key);
}

void cVQMEdgeDensityTable::clear()
{
    // Resets just the slots in use instead of all 1,179,648, and needs the entries' keys, so it
    // runs before they are dropped.
    if (mpSlots)
        for (const Entry& entry : mEntries)
            mpSlots[SlotOf(entry.first)] = 0;
    mEntries.clear();
}
