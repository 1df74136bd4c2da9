#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistCacheStrategy;
class cIHBPersistDBRecord;
class cIHBPersistDBSegment;
class cIHBPersistResource;
class cIHBPersistResourceFactory;
class cIHBPersistResourceKeyFilter;
class cIHBPersistResourceKeyList;

// The service through which the program obtains resources by key: answered
// from the caches when it can, otherwise built by the factory bound to the
// key's type from the first segment that holds the key. Out-pointers are
// written only on success and carry one reference, except where noted.
class cIHBPersistResourceManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x656B8EFC;
    static constexpr uint32 kServiceID = 0x056B906E;

    // Shared and cached.
    virtual bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                             cIHBUnknown* outer) = 0;
    // Built anew on every call, never cached.
    virtual bool GetPrivateResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                                    cIHBUnknown* outer) = 0;
    virtual bool GetNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                                cIHBUnknown* outer) = 0;
    // A new empty resource under a generated key (group 0).
    virtual bool GetNewResource(uint32 type, uint32 iid, void** out, uint32 param, cIHBUnknown* outer) = 0;
    virtual bool RegisterResource(const cHBPersistResourceKey& key, cIHBPersistResource& resource) = 0;
    virtual bool RegisterResource(cIHBPersistResource* resource) = 0;
    virtual bool UnregisterResource(const cHBPersistResourceKey& key) = 0;
    virtual bool HasRegisteredResource(const cHBPersistResourceKey& key) = 0;
    virtual bool Save(const cHBPersistResourceKey& key, cIHBPersistDBSegment& segment) = 0;
    virtual bool Save(cIHBPersistResourceKeyList& keys, cIHBPersistDBSegment& segment) = 0;
    virtual bool SaveResource(cIHBPersistResource* resource, const cHBPersistResourceKey& key,
                              cIHBPersistDBSegment& segment) = 0;
    virtual bool TestForKey(cHBPersistResourceKey& key) = 0;
    virtual uint32 GetResourceList(cIHBPersistResourceKeyList** out,
                                   cIHBPersistResourceKeyFilter* filter) = 0;
    virtual uint32 GetResourceListForType(cIHBPersistResourceKeyList** out, uint32 type) = 0;
    virtual uint32 GetAvailableResourceList(cIHBPersistResourceKeyList** out,
                                            cIHBPersistResourceKeyFilter* filter) = 0;
    virtual uint32 GetAvailableResourceListForType(cIHBPersistResourceKeyList** out, uint32 type) = 0;
    // A null factory is created by class ID through the class registry.
    virtual bool RegisterObjectFactory(uint32 classID, uint32 type, cIHBPersistResourceFactory* factory) = 0;
    virtual bool UnregisterObjectFactory(uint32 classID) = 0;
    virtual bool FindObjectFactory(const cIHBPersistResource& resource, cIHBPersistResourceFactory** out) = 0;
    virtual bool FindObjectFactory(const cHBPersistResourceKey& key, cIHBPersistResourceFactory** out) = 0;
    virtual bool FindObjectFactory(uint32 type, cIHBPersistResourceFactory** out) = 0;
    virtual uint32 GetFactoryCount() = 0;
    // No reference added.
    virtual cIHBPersistResourceFactory* GetFactoryByIndex(uint32 index) = 0;
    // The segment registered last is searched first.
    virtual bool RegisterDBSegment(cIHBPersistDBSegment& segment) = 0;
    virtual bool RegisterDBSegmentFront(cIHBPersistDBSegment& segment) = 0;
    virtual bool RegisterDBSegmentBack(cIHBPersistDBSegment& segment) = 0;
    virtual bool UnregisterDBSegment(cIHBPersistDBSegment& segment) = 0;
    virtual bool TestDBSegment(cIHBPersistDBSegment& segment) = 0;
    virtual bool FindDBSegment(const cHBPersistResourceKey& key, cIHBPersistDBSegment** out) = 0;
    virtual bool FindDBSegment(uint32 segmentID, cIHBPersistDBSegment** out) = 0;
    virtual uint32 GetSegmentCount() = 0;
    // No reference added.
    virtual cIHBPersistDBSegment* GetSegmentByIndex(uint32 index) = 0;
    // Returns the number registered; copies up to count of them, front first.
    virtual uint32 EnumerateDBSegments(cIHBPersistDBSegment** segments, uint32& count) = 0;
    // Stops at the first visit that answers false.
    virtual bool EnumerateDBSegments(bool (*fn)(cIHBPersistDBSegment* segment, void* data), void* data) = 0;
    virtual bool OpenDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, bool write) = 0;
    virtual bool CloseDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) = 0;
    virtual bool AddCacheStrategy(cIHBPersistCacheStrategy* strategy) = 0;
    virtual bool RemoveCacheStrategy(cIHBPersistCacheStrategy* strategy) = 0;
    virtual bool IsGarbageCollectionActive() = 0;
    virtual void SetGarbageCollectionActive(bool active) = 0;
    virtual bool ForceGarbageCollection() = 0;
};
