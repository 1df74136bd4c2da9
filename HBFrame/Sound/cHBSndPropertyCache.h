#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"

#include <map>

class cIHBPropertySetT;

// The sound instances' property sets. Each set is a resource of the
// resource manager, made by the factory of the property-set type and found
// again by key; the cache keeps the sets it made alive. Changing or
// removing a global property announces it through the sound system. No
// lock: its callers hold the sound system's.
class cHBSndPropertyCache
    : public cJXCountedObject<cHBSndPropertyCache, eJXLastRelease::kDelete, cIHBSndPropertyCache>
{
public:
    static constexpr uint32 kCLSID = 0x9D4C6B95;
    static constexpr uint32 kSetType = 0xEBFEE345;
    static constexpr uint32 kSetGroup = 0xAC31543D;
    static constexpr uint32 kGlobalSetEvent = 0xAA232CF8;
    static constexpr uint32 kGlobalRemovedEvent = 0xCA232CFF;

    cHBSndPropertyCache();

    static cHBPersistResourceKey KeyOf(uint32 instance) { return {kSetType, kSetGroup, instance}; }

    bool AddInstance(uint32 instance) override;
    bool RemoveInstance(uint32 instance) override;
    bool HasInstance(uint32 instance) override;
    bool SetInstanceProperty(uint32 instance, uint32 property, const cIHBAny& value) override;
    bool GetInstanceProperty(uint32 instance, uint32 property, cIHBAny* value) override;
    bool HasInstanceProperty(uint32 instance, uint32 property) override;
    bool RemoveInstanceProperty(uint32 instance, uint32 property) override;
    bool SetGlobalProperty(uint32 property, const cIHBAny& value) override;
    bool GetGlobalProperty(uint32 property, cIHBAny* value) override;
    bool HasGlobalProperty(uint32 property) override;
    bool RemoveGlobalProperty(uint32 property) override;
    bool SetInstanceProperty(uint32 instance, uint32 property, uint32 value) override;
    bool SetGlobalProperty(uint32 property, uint32 value) override;

private:
    ~cHBSndPropertyCache() override = default;

    cJXAutoRefCount<cIHBPropertySetT> FindSet(uint32 instance);
    // Posts the notification with this cache as its object; the sound
    // system is looked up each time, so a new one is found.
    void PostPropertyCacheMessage(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4);

    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
    std::map<uint32, cJXAutoRefCount<cIHBPersistResource>> mInstanceSets;
};

cIHBUnknown* HBSndPropertyCacheCreate();
