/*
 * Maps record keys to file locations through an ordered map that owns the entries and a slot table
 * that finds them quickly. Insert and Erase update both, so each map entry has exactly one slot. A
 * slot with a null info pointer is empty and ends a probe.
 */
#include "HBFrame/Persist/cHBDBPackedFileIndex.h"

#include <bit>

namespace
{
constexpr size_t kFewestSlots = 16;
} // namespace

size_t cHBDBPackedFileIndex::SlotOf(const cHBPersistResourceKey& key) const
{
    const size_t mask = mSlots.size() - 1;
    size_t at = Home(key);
    // Ends only because Reserve leaves empty slots; the mask wraps the walk and needs a
    // power-of-two table size.
    while (mSlots[at].info && !(mSlots[at].key == key))
        at = (at + 1) & mask;
    return at;
}

const cHBDBPackedFileIndex::RecordDataInfo* cHBDBPackedFileIndex::Find(const cHBPersistResourceKey& key) const
{
    return mSlots.empty() ? nullptr : mSlots[SlotOf(key)].info;
}

std::optional<cHBDBPackedFileIndex::RecordDataInfo>
cHBDBPackedFileIndex::Lookup(const cHBPersistResourceKey& key) const
{
    if (mSlots.empty())
        return std::nullopt;
    const Slot& slot = mSlots[SlotOf(key)];
    return slot.info ? std::optional(slot.copy) : std::nullopt;
}

void cHBDBPackedFileIndex::Place(const cHBPersistResourceKey& key, const RecordDataInfo* info)
{
    mSlots[SlotOf(key)] = {key, *info, info};
}

void cHBDBPackedFileIndex::Rebuild(size_t slots)
{
    mSlots.assign(slots, Slot{});
    for (const auto& [key, info] : mOrdered)
        Place(key, &info);
}

void cHBDBPackedFileIndex::Reserve(size_t count)
{
    // At most half full, so that probe runs stay short.
    const size_t slots = std::bit_ceil(std::max(kFewestSlots, count * 2));
    if (slots > mSlots.size())
        Rebuild(slots);
}

bool cHBDBPackedFileIndex::Insert(const cHBPersistResourceKey& key, const RecordDataInfo& info)
{
    // Growing comes before the emplace, so Rebuild does not see the new entry and Place adds it
    // once.
    Reserve(mOrdered.size() + 1);
    const auto [entry, inserted] = mOrdered.emplace(key, info);
    if (inserted)
        Place(key, &entry->second);
    return inserted;
}

// Shifts back the entries after an emptied slot that could not sit in their
// home slot, so that no probe run has a hole in it.
void cHBDBPackedFileIndex::CloseGap(size_t gap)
{
    const size_t mask = mSlots.size() - 1;
    for (size_t at = (gap + 1) & mask; mSlots[at].info; at = (at + 1) & mask)
    {
        const size_t home = Home(mSlots[at].key);
        // Moves an entry only if its home is not after the gap. With the gap at 5 and an entry at
        // 7, home 5 gives 2 >= 2 and moves; home 6 gives 1 >= 2 and stays.
        if (((at - home) & mask) >= ((at - gap) & mask))
        {
            mSlots[gap] = mSlots[at];
            gap = at;
        }
    }
    mSlots[gap] = Slot{};
}

void cHBDBPackedFileIndex::Erase(const cHBPersistResourceKey& key)
{
    if (mSlots.empty())
        return;
    const size_t at = SlotOf(key);
    if (!mSlots[at].info)
        return;
    // The slot goes first, so none is left pointing at an erased map node.
    CloseGap(at);
    mOrdered.erase(key);
}
