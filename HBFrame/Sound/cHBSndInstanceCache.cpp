/*
 * Keeps a list of instance IDs for each object ID, in the order they were added and without
 * duplicates. One instance may stand in the lists of several objects, so some calls work on one
 * object and others search them all. No lock is taken here.
 */
#include "HBFrame/Sound/cHBSndInstanceCache.h"

#include <algorithm>

namespace
{
bool Holds(const cIHBSndInstanceCache::InstanceList& list, uint32 instance)
{
    return std::find(list.begin(), list.end(), instance) != list.end();
}

void Remove(cIHBSndInstanceCache::InstanceList& list, uint32 instance)
{
    // Kept entries move forward, then the tail is cut: 4, 7, 9 without 7 leaves 4, 9.
    list.erase(std::remove(list.begin(), list.end(), instance), list.end());
}
} // namespace

bool cHBSndInstanceCache::AddObject(uint32 object)
{
    // An object already known keeps its list.
    mObjects.try_emplace(object);
    return true;
}

bool cHBSndInstanceCache::RemoveObject(uint32 object)
{
    mObjects.erase(object);
    return true;
}

bool cHBSndInstanceCache::HasObject(uint32 object)
{
    return mObjects.contains(object);
}

bool cHBSndInstanceCache::AddInstance(uint32 object, uint32 instance)
{
    // Creates an empty list for an unknown object, so AddObject need not come first.
    InstanceList& list = mObjects[object];
    if (!Holds(list, instance))
        list.push_back(instance);
    return true;
}

bool cHBSndInstanceCache::RemoveInstance(uint32 object, uint32 instance)
{
    auto found = mObjects.find(object);
    if (found == mObjects.end())
        return false;
    Remove(found->second, instance);
    // True says that the object is known, not that it held the instance.
    return true;
}

bool cHBSndInstanceCache::HasInstance(uint32 object, uint32 instance)
{
    auto found = mObjects.find(object);
    return found != mObjects.end() && Holds(found->second, instance);
}

const cIHBSndInstanceCache::InstanceList* cHBSndInstanceCache::GetObjectInstanceIdList(uint32 object)
{
    auto found = mObjects.find(object);
    // Null means an unknown object, unlike an empty list. The pointer leads into the map and dies
    // with the object's entry.
    return found == mObjects.end() ? nullptr : &found->second;
}

bool cHBSndInstanceCache::RemoveAllInstances(uint32 instance)
{
    for (auto& [object, list] : mObjects)
        Remove(list, instance);
    return true;
}

bool cHBSndInstanceCache::FindFirstObjectFromInstance(uint32 instance, uint32& object)
{
    // The first in the map's order, not the first to receive the instance.
    for (const auto& [candidate, list] : mObjects)
        if (Holds(list, instance))
        {
            object = candidate;
            return true;
        }
    return false;
}

cIHBUnknown* HBSndInstanceCacheCreate()
{
    return static_cast<cIHBSndInstanceCache*>(new cHBSndInstanceCache);
}
