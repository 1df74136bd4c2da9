#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistResource;
class cIHBPersistResourceKeyFilter;
class cIHBPersistResourceKeyList;

// Holds built resources by key for the resource manager and frees the ones
// nobody else uses when garbage collection is on.
class cIHBPersistCacheStrategy : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6BB923E4;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void SetKeyFilter(cIHBPersistResourceKeyFilter* filter) = 0;
    // No reference added.
    virtual cIHBPersistResourceKeyFilter* GetKeyFilter() = 0;
    virtual bool GetResource(const cHBPersistResourceKey& key, cIHBPersistResource** out) = 0;
    virtual bool CacheResource(const cHBPersistResourceKey& key, cIHBPersistResource& resource) = 0;
    virtual bool UncacheResource(const cHBPersistResourceKey& key) = 0;
    virtual bool HasCachedResource(const cHBPersistResourceKey& key) = 0;
    virtual bool CanCacheResource(const cHBPersistResourceKey& key) = 0;
    // With a null list only counts.
    virtual uint32 GetCachedResourceList(cIHBPersistResourceKeyList* list,
                                         cIHBPersistResourceKeyFilter* filter) = 0;
    virtual uint32 GetCachedResourceListForType(cIHBPersistResourceKeyList* list, uint32 type) = 0;
    virtual bool OnIdle(uint32 count) = 0;
    virtual bool IsGarbageCollectionActive() = 0;
    virtual void SetGarbageCollectionActive(bool active) = 0;
    virtual bool ForceGarbageCollection() = 0;
    virtual void FlushCache() = 0;
};
