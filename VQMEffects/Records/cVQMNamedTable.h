#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Descriptions in the order they were added, reached by index or by a
// lower-case name. Indices are never reused; a name once given keeps its
// index.
template <class T> class cVQMNamedTable
{
public:
    static constexpr int32 kAbsent = -1;

    int32 IndexOf(const std::string& name) const
    {
        const auto found = mNames.find(name);
        return found == mNames.end() ? kAbsent : found->second;
    }
    // The index of the name, appending a fresh element for a new one.
    template <class tMake> int32 IndexFor(const std::string& name, tMake make)
    {
        const auto [entry, added] = mNames.try_emplace(name, int32(mItems.size()));
        if (added)
            mItems.push_back(make());
        return entry->second;
    }
    int32 Append(T item)
    {
        mItems.push_back(std::move(item));
        return int32(mItems.size() - 1);
    }
    int32 Size() const { return int32(mItems.size()); }
    bool Contains(int32 index) const { return index >= 0 && index < Size(); }
    T& At(int32 index) { return mItems[size_t(index)]; }
    const T& At(int32 index) const { return mItems[size_t(index)]; }
    // Appends other's elements without their names.
    void AppendItems(const cVQMNamedTable& other)
    {
        mItems.insert(mItems.end(), other.mItems.begin(), other.mItems.end());
    }
    void Swap(cVQMNamedTable& other)
    {
        mNames.swap(other.mNames);
        mItems.swap(other.mItems);
    }
    void Clear()
    {
        mNames.clear();
        mItems.clear();
    }

private:
    std::unordered_map<std::string, int32> mNames;
    std::vector<T> mItems;
};
