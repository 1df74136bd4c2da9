#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <unordered_map>
#include <utility>
#include <vector>

// A hash map from vertex ID that walks its entries in insertion order, so
// that whatever scans it picks the same vertex on every run. Erased entries
// leave a gap that is reclaimed once gaps outnumber the live entries.
template <class tValue> class cVQMVertexOrderedMap
{
public:
    bool Contains(int vertex) const { return mIndex.count(vertex) != 0; }
    size_t Size() const { return mIndex.size(); }
    bool Empty() const { return mIndex.empty(); }

    tValue* Find(int vertex)
    {
        auto it = mIndex.find(vertex);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    const tValue* Find(int vertex) const { return const_cast<cVQMVertexOrderedMap*>(this)->Find(vertex); }

    // A new vertex goes last; a known one keeps its place and takes the value.
    tValue& Set(int vertex, const tValue& value)
    {
        auto [it, added] = mIndex.try_emplace(vertex, mEntries.size());
        if (added)
        {
            mEntries.emplace_back(vertex, value);
            mLive.push_back(true);
        }
        else
            mEntries[it->second].second = value;
        return mEntries[it->second].second;
    }

    void Erase(int vertex)
    {
        auto it = mIndex.find(vertex);
        if (it == mIndex.end())
            return;
        mLive[it->second] = false;
        mIndex.erase(it);
        if (mEntries.size() > 2 * mIndex.size() + 16)
            Compact();
    }

    void Clear()
    {
        mEntries.clear();
        mLive.clear();
        mIndex.clear();
    }

    // Positions run from 0 to End(); a position past a gap holds no entry.
    size_t End() const { return mEntries.size(); }
    bool IsLiveAt(size_t position) const { return mLive[position]; }
    std::pair<int, tValue>& At(size_t position) { return mEntries[position]; }
    const std::pair<int, tValue>& At(size_t position) const { return mEntries[position]; }

    // visit(vertex, value&) for every entry in insertion order.
    template <class tVisit> void ForEach(tVisit visit)
    {
        for (size_t i = 0; i < mEntries.size(); ++i)
            if (mLive[i])
                visit(mEntries[i].first, mEntries[i].second);
    }

private:
    void Compact()
    {
        size_t kept = 0;
        for (size_t i = 0; i < mEntries.size(); ++i)
            if (mLive[i])
            {
                mEntries[kept] = std::move(mEntries[i]);
                mIndex[mEntries[kept].first] = kept;
                ++kept;
            }
        mEntries.resize(kept);
        mLive.assign(kept, true);
    }

    std::vector<std::pair<int, tValue>> mEntries;
    std::vector<bool> mLive;
    std::unordered_map<int, size_t> mIndex;
};
