#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <vector>

// Counted references by 32-bit ID, in the order of the map it keeps them in.
// No lock of its own: its owner's guards it and every count change it makes.
template <class tInterface, class tMap> class cHBSndIdRegistry
{
public:
    using Interface = tInterface;
    using Ref = cJXAutoRefCount<tInterface>;

    // An ID keeps the first object it was given.
    bool Add(uint32 id, tInterface* object) { return mEntries.try_emplace(id, object).second; }
    // The ID's object becomes this one.
    void Replace(uint32 id, tInterface* object) { mEntries[id] = object; }
    // Whether the ID has an entry; its object, null for an empty one.
    bool Find(uint32 id, tInterface*& object) const
    {
        auto found = mEntries.find(id);
        if (found == mEntries.end())
            return false;
        object = found->second;
        return true;
    }
    bool Erase(uint32 id) { return mEntries.erase(id) != 0; }
    // The first entry, in the map's order, that holds the object.
    bool Erase(tInterface* object)
    {
        auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                  [object](const auto& entry) { return entry.second == object; });
        if (found == mEntries.end())
            return false;
        mEntries.erase(found);
        return true;
    }
    void Clear() { mEntries.clear(); }
    std::vector<Ref> Objects() const
    {
        std::vector<Ref> objects;
        objects.reserve(mEntries.size());
        for (const auto& entry : mEntries)
            objects.push_back(entry.second);
        return objects;
    }

private:
    tMap mEntries;
};
