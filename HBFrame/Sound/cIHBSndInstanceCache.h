#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

// The instance IDs that belong to each object ID.
class cIHBSndInstanceCache : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3DF613A1;

    using InstanceList = std::vector<uint32>;

    virtual bool AddObject(uint32 object) = 0;
    virtual bool RemoveObject(uint32 object) = 0;
    virtual bool HasObject(uint32 object) = 0;
    virtual bool AddInstance(uint32 object, uint32 instance) = 0;
    virtual bool RemoveInstance(uint32 object, uint32 instance) = 0;
    virtual bool HasInstance(uint32 object, uint32 instance) = 0;
    // Owned by the cache, valid until the object is removed; null when absent.
    virtual const InstanceList* GetObjectInstanceIdList(uint32 object) = 0;
    virtual bool RemoveAllInstances(uint32 instance) = 0;
    virtual bool FindFirstObjectFromInstance(uint32 instance, uint32& object) = 0;
};
