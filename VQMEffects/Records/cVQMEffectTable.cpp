/*
 * Finds descriptions through a map from names to lists of indexes into one vector. Descriptions
 * are never removed singly, so an index stays valid until Clear or Swap, even once no name leads
 * to it.
 */
#include "VQMEffects/Records/cVQMEffectTable.h"

#include <algorithm>

const std::vector<int32>& cVQMEffectTable::EntriesOf(const std::string& name) const
{
    // One static empty list lets callers loop over an unknown name without a check, and the
    // returned reference outlives the call.
    static const std::vector<int32> kNone;
    const auto found = mNames.find(name);
    return found == mNames.end() ? kNone : found->second;
}

int32 cVQMEffectTable::FindWithPriority(const std::string& name, uint32 priority) const
{
    for (const int32 index : EntriesOf(name))
        if (At(index).mPriority == priority)
            return index;
    return kAbsent;
}

void cVQMEffectTable::RemoveEntryWithPriority(const std::string& name, uint32 priority)
{
    const auto found = mNames.find(name);
    if (found == mNames.end())
        return;
    std::vector<int32>& entries = found->second;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](int32 index) { return At(index).mPriority == priority; });
    // Only the link goes; erasing the description too would shift the indexes held elsewhere.
    if (entry != entries.end())
        entries.erase(entry);
}

int32 cVQMEffectTable::Append(const cVQMEffectDescription& description)
{
    // No name leads to the new description until AddEntry is called with the returned index.
    mDescriptions.push_back(description);
    return int32(mDescriptions.size() - 1);
}

void cVQMEffectTable::Swap(cVQMEffectTable& other)
{
    mNames.swap(other.mNames);
    mDescriptions.swap(other.mDescriptions);
}

void cVQMEffectTable::Clear()
{
    mNames.clear();
    mDescriptions.clear();
}
