#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace nKZRes
{
// The command language's variables by qualified name. Files set thousands of
// them and read them back by name on nearly every line, so the names sit in
// one open-addressed array of 32-bit slots, small enough to stay in the
// cache, and the entries in the order they were made: a lookup touches one
// slot and one entry. An entry stays where it is until
// its variable is erased, so a value's text may be kept while others are set.
class cVariableTable
{
public:
    // Null when the name is not set.
    const std::string* Find(std::string_view name) const;
    void Set(std::string_view name, std::string_view value);
    // Erases every variable whose name begins with prefix.
    void EraseWithPrefix(std::string_view prefix);
    size_t Size() const { return mEntries.size() - mFreeEntries.size(); }

private:
    struct cEntry
    {
        std::string name;
        std::string value;
        bool live = false;
    };

    static uint64 Hash(std::string_view name);
    // The slot that holds name, or the empty slot where it would go.
    size_t SlotOf(std::string_view name, uint64 hash) const;
    uint32 NewEntry(std::string_view name, std::string_view value);
    // Places every live entry into a slot array of slotCount (a power of two).
    void Rehash(size_t slotCount);
    uint32 SlotFor(uint64 hash, uint32 entry) const;
    bool TagMatches(uint32 slot, uint64 hash) const;
    uint32 EntryOf(uint32 slot) const { return (slot & mEntryMask) - 1; }

    std::deque<cEntry> mEntries;
    std::vector<uint32> mFreeEntries;
    // Per slot: the entry's index + 1 in the bits of mEntryMask (the entries
    // never outnumber the slots), the high bits of the name's hash above them;
    // 0 when empty.
    std::vector<uint32> mSlots;
    uint32 mEntryMask = 0;
};
} // namespace nKZRes
