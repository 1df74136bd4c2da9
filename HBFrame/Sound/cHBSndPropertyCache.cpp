#include "HBFrame/Sound/cHBSndPropertyCache.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"
#include "HBFrame/Sound/cIHBSndSys.h"

cHBSndPropertyCache::cHBSndPropertyCache()
{
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                    mpResourceManager.AsPPVoidParam());
}

bool cHBSndPropertyCache::AddInstance(uint32 instance)
{
    if (!mpResourceManager)
        return false;
    cJXAutoRefCount<cIHBPersistResource> set;
    if (!mpResourceManager->GetNewResource(KeyOf(instance), cIHBPersistResource::kIID, set.AsPPVoidParam(), 0,
                                           nullptr) ||
        !set || !mpResourceManager->RegisterResource(set))
        return false;
    mInstanceSets[instance] = set;
    return true;
}

bool cHBSndPropertyCache::RemoveInstance(uint32 instance)
{
    mInstanceSets.erase(instance);
    return mpResourceManager && mpResourceManager->UnregisterResource(KeyOf(instance));
}

bool cHBSndPropertyCache::HasInstance(uint32 instance)
{
    return mpResourceManager && mpResourceManager->HasRegisteredResource(KeyOf(instance));
}

cJXAutoRefCount<cIHBPropertySetT> cHBSndPropertyCache::FindSet(uint32 instance)
{
    cJXAutoRefCount<cIHBPropertySetT> set;
    if (mpResourceManager)
        mpResourceManager->GetResource(KeyOf(instance), cIHBPropertySetT::kIID, set.AsPPVoidParam(), 0,
                                       nullptr);
    return set;
}

bool cHBSndPropertyCache::SetInstanceProperty(uint32 instance, uint32 property, const cIHBAny& value)
{
    cJXAutoRefCount<cIHBPropertySetT> set = FindSet(instance);
    return set && set->SetValue(property, value);
}

bool cHBSndPropertyCache::GetInstanceProperty(uint32 instance, uint32 property, cIHBAny* value)
{
    cJXAutoRefCount<cIHBPropertySetT> set = FindSet(instance);
    return set && value && set->Value(property, value);
}

bool cHBSndPropertyCache::HasInstanceProperty(uint32 instance, uint32 property)
{
    cJXAutoRefCount<cIHBPropertySetT> set = FindSet(instance);
    return set && set->HasValue(property);
}

bool cHBSndPropertyCache::RemoveInstanceProperty(uint32 instance, uint32 property)
{
    cJXAutoRefCount<cIHBPropertySetT> set = FindSet(instance);
    return set && set->ClearValue(property);
}

bool cHBSndPropertyCache::SetGlobalProperty(uint32 property, const cIHBAny& value)
{
    const bool set = SetInstanceProperty(kGlobalInstance, property, value);
    PostPropertyCacheMessage(kGlobalSetEvent, property, 0, 0, 0);
    return set;
}

bool cHBSndPropertyCache::GetGlobalProperty(uint32 property, cIHBAny* value)
{
    return GetInstanceProperty(kGlobalInstance, property, value);
}

bool cHBSndPropertyCache::HasGlobalProperty(uint32 property)
{
    return HasInstanceProperty(kGlobalInstance, property);
}

bool cHBSndPropertyCache::RemoveGlobalProperty(uint32 property)
{
    RemoveInstanceProperty(kGlobalInstance, property);
    PostPropertyCacheMessage(kGlobalRemovedEvent, property, 0, 0, 0);
    return true;
}

bool cHBSndPropertyCache::SetInstanceProperty(uint32 instance, uint32 property, uint32 value)
{
    return SetInstanceProperty(instance, property, static_cast<const cIHBAny&>(AnyUint32(value)));
}

bool cHBSndPropertyCache::SetGlobalProperty(uint32 property, uint32 value)
{
    return SetGlobalProperty(property, static_cast<const cIHBAny&>(AnyUint32(value)));
}

void cHBSndPropertyCache::PostPropertyCacheMessage(uint32 eventId, uint32 data1, uint32 data2, uint32 data3,
                                                   uint32 data4)
{
    cJXSysServPtr<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID> sounds;
    if (sounds)
        sounds->PostEvent(eventId, static_cast<cIHBUnknown*>(this), data1, data2, data3, data4);
}

cIHBUnknown* HBSndPropertyCacheCreate()
{
    return static_cast<cIHBSndPropertyCache*>(new cHBSndPropertyCache);
}
