#pragma once
#include "VQMEffects/Records/cVQMEffectDescription.h"

#include <string>
#include <unordered_map>
#include <vector>

// The effect descriptions in the order they were added, with names that may
// each lead to several of them: one per priority. A name's entries keep the
// order they were made in, which decides which entry a search finds first.
class cVQMEffectTable
{
public:
    static constexpr int32 kAbsent = -1;

    bool HasName(const std::string& name) const { return mNames.count(name) != 0; }
    // The name's entries, earliest first; empty for an unknown name.
    const std::vector<int32>& EntriesOf(const std::string& name) const;
    // The first entry of the name whose description has that priority.
    int32 FindWithPriority(const std::string& name, uint32 priority) const;
    void AddEntry(const std::string& name, int32 index) { mNames[name].push_back(index); }
    // Drops the first entry of the name whose description has that priority.
    void RemoveEntryWithPriority(const std::string& name, uint32 priority);
    int32 Append(const cVQMEffectDescription& description);
    int32 Size() const { return int32(mDescriptions.size()); }
    bool Contains(int32 index) const { return index >= 0 && index < Size(); }
    bool Empty() const { return mDescriptions.empty(); }
    cVQMEffectDescription& At(int32 index) { return mDescriptions[size_t(index)]; }
    const cVQMEffectDescription& At(int32 index) const { return mDescriptions[size_t(index)]; }
    const std::unordered_map<std::string, std::vector<int32>>& Names() const { return mNames; }
    void Swap(cVQMEffectTable& other);
    void Clear();

private:
    std::unordered_map<std::string, std::vector<int32>> mNames;
    std::vector<cVQMEffectDescription> mDescriptions;
};
