/*
 * Keeps one entry per city cell and answers whether a lot's property already holds a given list of
 * numbers. Reset must size the grid first; until then, and outside the city, IsCurrent returns
 * false while Remember and Forget do nothing.
 */
#include "VQMSim/Traffic/cVQMLotSubnetworkCache.h"

#include <algorithm>

void cVQMLotSubnetworkCache::Reset(int cellCountX, int cellCountZ)
{
    mCellCountX = std::max(cellCountX, 0);
    mCellCountZ = std::max(cellCountZ, 0);
    mEntries.clear();
    mEntries.resize(size_t(mCellCountX) * size_t(mCellCountZ));
}

const cVQMLotSubnetworkCache::Entry* cVQMLotSubnetworkCache::EntryAt(int x, int z) const
{
    const bool inside = x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ;
    return inside ? &mEntries[size_t(z) * size_t(mCellCountX) + size_t(x)] : nullptr;
}

bool cVQMLotSubnetworkCache::IsCurrent(int x, int z, const cIKZProperty* property,
                                       const std::vector<uint32>& numbers) const
{
    const Entry* entry = EntryAt(x, z);
    // The count is compared first, which also keeps std::equal within the entry's six numbers.
    // Order matters: the same numbers in another sequence do not match.
    if (!entry || !property || static_cast<const cIKZProperty*>(entry->mpProperty) != property ||
        entry->mCount != numbers.size())
        return false;
    return std::equal(numbers.begin(), numbers.end(), entry->mNumbers);
}

void cVQMLotSubnetworkCache::Remember(int x, int z, cIKZProperty* property,
                                      const std::vector<uint32>& numbers)
{
    Entry* entry = EntryAt(x, z);
    if (!entry)
        return;
    // Numbers past the 16 bits that edges hold are never kept.
    const bool fits =
        numbers.size() <= kKeptNumbers &&
        std::all_of(numbers.begin(), numbers.end(), [](uint32 number) { return number <= 0xFFFF; });
    if (!property || !fits)
    {
        // A list that cannot be kept still clears the entry; otherwise the older numbers could
        // later pass as current.
        Forget(x, z);
        return;
    }
    entry->mpProperty = property;
    entry->mCount = uint8(numbers.size());
    std::copy(numbers.begin(), numbers.end(), entry->mNumbers);
}

void cVQMLotSubnetworkCache::Forget(int x, int z)
{
    if (Entry* entry = EntryAt(x, z))
        *entry = Entry();
}
