#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistLockedUnknown.h"
#include "HBFrame/Persist/cIHBPersistCacheStrategy.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"

#include <map>

// An ordered map from key to resource (instance first), an optional filter
// on the keys it accepts, and a collector run from idle calls. Collection is
// off until switched on. The inherited lock guards the count and the
// collection flag; the map has its own.
class cHBPersistCacheStrategyBasic : public cHBPersistLockedUnknown<cIHBPersistCacheStrategy>
{
public:
    // Idle calls that pass between two collection passes.
    static constexpr int32 kIdleCallsPerCollection = 128;
    // Passes of one forced collection, each freeing what the last one orphaned.
    static constexpr int32 kMaxForcedPasses = 8;

    cHBPersistCacheStrategyBasic() = default;
    cHBPersistCacheStrategyBasic(const cHBPersistCacheStrategyBasic&) = delete;
    cHBPersistCacheStrategyBasic& operator=(const cHBPersistCacheStrategyBasic&) = delete;

    bool Init() override;
    bool Shutdown() override;
    void SetKeyFilter(cIHBPersistResourceKeyFilter* filter) override;
    cIHBPersistResourceKeyFilter* GetKeyFilter() override;
    bool GetResource(const cHBPersistResourceKey& key, cIHBPersistResource** out) override;
    bool CacheResource(const cHBPersistResourceKey& key, cIHBPersistResource& resource) override;
    bool UncacheResource(const cHBPersistResourceKey& key) override;
    bool HasCachedResource(const cHBPersistResourceKey& key) override;
    bool CanCacheResource(const cHBPersistResourceKey& key) override;
    uint32 GetCachedResourceList(cIHBPersistResourceKeyList* list,
                                 cIHBPersistResourceKeyFilter* filter) override;
    uint32 GetCachedResourceListForType(cIHBPersistResourceKeyList* list, uint32 type) override;
    bool OnIdle(uint32 count) override;
    bool IsGarbageCollectionActive() override;
    void SetGarbageCollectionActive(bool active) override;
    bool ForceGarbageCollection() override;
    void FlushCache() override;

    ~cHBPersistCacheStrategyBasic() override;

    // One pass: frees every resource that only the cache holds.
    virtual bool GarbageCollect();

private:
    cJXCriticalSection mMapLock;
    std::map<cHBPersistResourceKey, cIHBPersistResource*, ResourceKeyOrder> mResources;
    int32 mIdleCount = 0;
    bool mbCollecting = false;
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> mpKeyFilter;
};
