#include "HBFrame/Persist/cHBPersistCacheStrategyBasic.h"

#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByType.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"

cHBPersistCacheStrategyBasic::~cHBPersistCacheStrategyBasic()
{
    FlushCache();
}

bool cHBPersistCacheStrategyBasic::Init()
{
    return true;
}

bool cHBPersistCacheStrategyBasic::Shutdown()
{
    cJXAutoLock guard(mMapLock);
    FlushCache();
    return true;
}

void cHBPersistCacheStrategyBasic::SetKeyFilter(cIHBPersistResourceKeyFilter* filter)
{
    mpKeyFilter = filter;
}

cIHBPersistResourceKeyFilter* cHBPersistCacheStrategyBasic::GetKeyFilter()
{
    return mpKeyFilter;
}

bool cHBPersistCacheStrategyBasic::GetResource(const cHBPersistResourceKey& key, cIHBPersistResource** out)
{
    cJXAutoLock guard(mMapLock);
    const auto found = mResources.find(key);
    if (found == mResources.end() || found->second == nullptr)
        return false;
    found->second->AddRef();
    *out = found->second;
    return true;
}

bool cHBPersistCacheStrategyBasic::CacheResource(const cHBPersistResourceKey& key,
                                                 cIHBPersistResource& resource)
{
    cJXAutoLock guard(mMapLock);
    const auto [slot, inserted] = mResources.try_emplace(key, &resource);
    if (!inserted)
        return false;
    resource.AddRef();
    resource.SetKey(key);
    return true;
}

bool cHBPersistCacheStrategyBasic::UncacheResource(const cHBPersistResourceKey& key)
{
    cIHBPersistResource* resource;
    {
        cJXAutoLock guard(mMapLock);
        const auto found = mResources.find(key);
        if (found == mResources.end())
            return false;
        resource = found->second;
        mResources.erase(found);
    }
    // Released outside the map: a resource's destructor may reach the cache.
    if (resource)
        resource->Release();
    return true;
}

bool cHBPersistCacheStrategyBasic::HasCachedResource(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mMapLock);
    return mResources.contains(key);
}

bool cHBPersistCacheStrategyBasic::CanCacheResource(const cHBPersistResourceKey& key)
{
    return !mpKeyFilter || mpKeyFilter->IsKeyIncluded(key);
}

uint32 cHBPersistCacheStrategyBasic::GetCachedResourceList(cIHBPersistResourceKeyList* list,
                                                           cIHBPersistResourceKeyFilter* filter)
{
    cJXAutoLock guard(mMapLock);
    uint32 count = 0;
    for (const auto& [mapKey, resource] : mResources)
    {
        const cHBPersistResourceKey key = resource ? resource->GetKey() : mapKey;
        if (!CanCacheResource(key) || (filter && !filter->IsKeyIncluded(key)))
            continue;
        if (list)
            list->Insert(key);
        ++count;
    }
    return count;
}

uint32 cHBPersistCacheStrategyBasic::GetCachedResourceListForType(cIHBPersistResourceKeyList* list,
                                                                  uint32 type)
{
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> filter(new cHBPersistResourceKeyFilterByType(type));
    return GetCachedResourceList(list, filter);
}

bool cHBPersistCacheStrategyBasic::OnIdle(uint32)
{
    if (!IsGarbageCollectionActive())
        return true;
    if (mIdleCount++ >= kIdleCallsPerCollection)
    {
        mIdleCount = 0;
        GarbageCollect();
    }
    return true;
}

bool cHBPersistCacheStrategyBasic::IsGarbageCollectionActive()
{
    cJXAutoLock guard(mLock);
    return mbCollecting;
}

void cHBPersistCacheStrategyBasic::SetGarbageCollectionActive(bool active)
{
    cJXAutoLock guard(mLock);
    mbCollecting = active;
}

bool cHBPersistCacheStrategyBasic::GarbageCollect()
{
    cJXAutoLock guard(mMapLock);
    bool released = false;
    for (auto entry = mResources.begin(); entry != mResources.end();)
    {
        cIHBPersistResource* resource = entry->second;
        if (resource && resource->GetRefCount() > 1)
        {
            ++entry;
            continue;
        }
        entry = mResources.erase(entry);
        if (resource)
        {
            resource->Release();
            released = true;
        }
    }
    return released;
}

bool cHBPersistCacheStrategyBasic::ForceGarbageCollection()
{
    bool released = false;
    for (int32 pass = 0; pass < kMaxForcedPasses && GarbageCollect(); ++pass)
        released = true;
    return released;
}

void cHBPersistCacheStrategyBasic::FlushCache()
{
    // Emptied first, so resources released below never see a stale entry.
    auto resources = std::move(mResources);
    mResources.clear();
    for (const auto& [key, resource] : resources)
        if (resource)
            resource->Release();
}
