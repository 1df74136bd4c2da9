#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <utility>
#include <vector>

// Counted references by 32-bit ID, in the order of the map it keeps them in.
// No lock of its own: its owner's guards it. What it lets go of it hands
// out, so that the reference can go once the owner's lock is released.
template <class tInterface, class tMap> class cHBSndIdRegistry
{
public:
    using Ref = cJXAutoRefCount<tInterface>;

    // An ID keeps the first object it was given.
    bool Add(uint32 id, tInterface* object) { return mEntries.try_emplace(id, object).second; }
    // The ID's object becomes this one.
    void Replace(uint32 id, tInterface* object, Ref& replaced)
    {
        Ref& entry = mEntries[id];
        replaced = std::move(entry);
        entry = object;
    }
    // Whether the ID has an entry; its object, null for an empty one.
    bool Find(uint32 id, Ref& object) const
    {
        auto found = mEntries.find(id);
        if (found == mEntries.end())
            return false;
        object = found->second;
        return true;
    }
    bool Take(uint32 id, Ref& taken)
    {
        auto found = mEntries.find(id);
        if (found == mEntries.end())
            return false;
        return TakeEntry(found, taken);
    }
    // The first entry, in the map's order, that holds the object.
    bool Take(tInterface* object, Ref& taken)
    {
        auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                  [object](const auto& entry) { return entry.second == object; });
        if (found == mEntries.end())
            return false;
        return TakeEntry(found, taken);
    }
    tMap TakeAll() { return std::exchange(mEntries, tMap()); }
    std::vector<Ref> Objects() const
    {
        std::vector<Ref> objects;
        objects.reserve(mEntries.size());
        for (const auto& entry : mEntries)
            objects.push_back(entry.second);
        return objects;
    }

private:
    bool TakeEntry(typename tMap::iterator entry, Ref& taken)
    {
        taken = std::move(entry->second);
        mEntries.erase(entry);
        return true;
    }

    tMap mEntries;
};
