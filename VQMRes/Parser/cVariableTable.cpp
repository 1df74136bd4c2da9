/*
 * Keeps names and values in a deque of entries and finds them through slots probed one after
 * another from the name's hash. Set makes room before it probes, so SlotOf meets an empty slot and
 * ends. EraseWithPrefix frees entries for NewEntry to use again, then rebuilds the slots: merely
 * emptying one would cut a probe run and hide the names behind it.
 */
#include "VQMRes/Parser/cVariableTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace nKZRes
{
namespace
{
// A power of two, and Set only doubles it, as the mask in SlotOf requires.
constexpr size_t kFirstSlotCount = 64;

uint32 TagBitsOf(uint64 hash)
{
    return uint32(hash >> 32);
}
} // namespace

uint64 cVariableTable::Hash(std::string_view name)
{
    // Names are short: eight bytes at a time, inline, then a final mix so
    // that both the low bits (the slot) and the high ones (the tag) depend on
    // every byte.
    constexpr uint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64 hash = name.size() * kMultiplier;
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8)
    {
        uint64 chunk;
        std::memcpy(&chunk, name.data() + i, 8);
        hash = std::rotl((hash ^ chunk) * kMultiplier, 29);
    }
    // The last bytes one by one: a copy of a varying length would be a call.
    uint64 tail = 0;
    for (; i < name.size(); ++i)
        tail = (tail << 8) | uint8(name[i]);
    hash = (hash ^ tail) * kMultiplier;
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ull;
    return hash ^ (hash >> 29);
}

const std::string* cVariableTable::Find(std::string_view name) const
{
    // Before the first Set there are no slots, and SlotOf has nothing to probe.
    if (mSlots.empty())
        return nullptr;
    const uint32 slot = mSlots[SlotOf(name, Hash(name))];
    return slot ? &mEntries[EntryOf(slot)].value : nullptr;
}

// With 64 slots, a Set made when 48 names are held grows them to 128, since 4 * 49 exceeds 3 * 64.
// This comes before the slot is looked up, because Rehash would invalidate the reference.
void cVariableTable::Set(std::string_view name, std::string_view value)
{
    // At most three quarters full: probe runs stay short, mostly within one
    // cache line.
    if (4 * (Size() + 1) > 3 * mSlots.size())
        Rehash(std::max(kFirstSlotCount, 2 * mSlots.size()));
    const uint64 hash = Hash(name);
    uint32& slot = mSlots[SlotOf(name, hash)];
    if (slot)
        mEntries[EntryOf(slot)].value.assign(value);
    else
        slot = SlotFor(hash, NewEntry(name, value));
}

void cVariableTable::EraseWithPrefix(std::string_view prefix)
{
    bool erased = false;
    for (size_t i = 0; i < mEntries.size(); ++i)
    {
        cEntry& entry = mEntries[i];
        if (!entry.live || !entry.name.starts_with(prefix))
            continue;
        // Clears live too, so Rehash passes the entry over.
        entry = cEntry();
        mFreeEntries.push_back(uint32(i));
        erased = true;
    }
    if (erased)
        Rehash(mSlots.size());
}

size_t cVariableTable::SlotOf(std::string_view name, uint64 hash) const
{
    const size_t mask = mSlots.size() - 1;
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask)
    {
        const uint32 slot = mSlots[i];
        if (!slot || (TagMatches(slot, hash) && mEntries[EntryOf(slot)].name == name))
            return i;
    }
}

uint32 cVariableTable::NewEntry(std::string_view name, std::string_view value)
{
    uint32 index;
    if (mFreeEntries.empty())
    {
        index = uint32(mEntries.size());
        mEntries.emplace_back();
    }
    else
    {
        index = mFreeEntries.back();
        mFreeEntries.pop_back();
    }
    cEntry& entry = mEntries[index];
    entry.name.assign(name);
    entry.value.assign(value);
    entry.live = true;
    return index;
}

uint32 cVariableTable::SlotFor(uint64 hash, uint32 entry) const
{
    // With 64 slots the mask is 63: entry 4 is kept as 5 in the low six bits. Adding 1 keeps a
    // used slot from being 0 even when its tag bits are.
    return (TagBitsOf(hash) & ~mEntryMask) | (entry + 1);
}

bool cVariableTable::TagMatches(uint32 slot, uint64 hash) const
{
    return ((slot ^ TagBitsOf(hash)) & ~mEntryMask) == 0;
}

void cVariableTable::Rehash(size_t slotCount)
{
    mSlots.assign(slotCount, 0);
    // Set before the loop, as SlotFor and TagMatches split a slot by it.
    mEntryMask = uint32(slotCount - 1);
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].live)
        {
            const uint64 hash = Hash(mEntries[i].name);
            mSlots[SlotOf(mEntries[i].name, hash)] = SlotFor(hash, uint32(i));
        }
}
} // namespace nKZRes
