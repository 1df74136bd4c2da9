#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndInstanceCache.h"

#include <map>

// The instance IDs of each object, objects in ascending ID order and each
// list without repeats, in order of addition. No lock: its callers keep
// their calls apart.
class cHBSndInstanceCache
    : public cJXCountedObject<cHBSndInstanceCache, eJXLastRelease::kDelete, cIHBSndInstanceCache>
{
public:
    static constexpr uint32 kCLSID = 0xBDF613B4;

    bool AddObject(uint32 object) override;
    bool RemoveObject(uint32 object) override;
    bool HasObject(uint32 object) override;
    bool AddInstance(uint32 object, uint32 instance) override;
    bool RemoveInstance(uint32 object, uint32 instance) override;
    bool HasInstance(uint32 object, uint32 instance) override;
    const InstanceList* GetObjectInstanceIdList(uint32 object) override;
    bool RemoveAllInstances(uint32 instance) override;
    bool FindFirstObjectFromInstance(uint32 instance, uint32& object) override;

private:
    ~cHBSndInstanceCache() override = default;

    std::map<uint32, InstanceList> mObjects;
};

cIHBUnknown* HBSndInstanceCacheCreate();
