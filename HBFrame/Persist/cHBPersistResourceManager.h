/*
 * Declares the resource manager as a system service that joins three registries: factories by
 * class and type, segments in search order, and cache strategies in order of preference.
 * GetResource ties them together, while the other entry points work on one or two of them. Results
 * go out through pointer parameters and carry a reference, but the two ByIndex getters return
 * plain pointers without one. The creation and reading steps are virtual, so a derived class can
 * replace one of them and keep the rest of the path.
 */
#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Persist/cIHBPersistCacheStrategy.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"

#include <deque>
#include <list>
#include <unordered_map>
#include <vector>

// Four recursive locks, each over one registry, taken in the order cache,
// factory, segment when several are held; resources may be asked for from
// any thread.
class cHBPersistResourceManager
    : public cJXAddedFaces<cHBPersistResourceManager, cJXSystemService, cIHBPersistResourceManager>
{
public:
    static constexpr uint32 kCLSID = 0x656B8F27;
    static constexpr int32 kServicePriority = 1000000;
    // The first instance GetNewResource(type, ...) hands out.
    static constexpr uint32 kFirstNewInstance = 0xFFFF;

    cHBPersistResourceManager();
    cHBPersistResourceManager(const cHBPersistResourceManager&) = delete;
    cHBPersistResourceManager& operator=(const cHBPersistResourceManager&) = delete;

    // Answers from the cache when it can, so callers using the same key normally share one
    // resource.
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                     cIHBUnknown* outer) override;
    // Reads a fresh copy outside the cache; changes to it do not show in the shared resource.
    bool GetPrivateResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                            cIHBUnknown* outer) override;
    // Creates an empty resource without looking for a stored record or a cached one under the key.
    bool GetNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                        cIHBUnknown* outer) override;
    // Makes up the key itself from the type, mNewResourceGroup and the running instance number.
    bool GetNewResource(uint32 type, uint32 iid, void** out, uint32 param, cIHBUnknown* outer) override;
    bool RegisterResource(const cHBPersistResourceKey& key, cIHBPersistResource& resource) override;
    bool RegisterResource(cIHBPersistResource* resource) override;
    bool UnregisterResource(const cHBPersistResourceKey& key) override;
    bool HasRegisteredResource(const cHBPersistResourceKey& key) override;
    bool Save(const cHBPersistResourceKey& key, cIHBPersistDBSegment& segment) override;
    bool Save(cIHBPersistResourceKeyList& keys, cIHBPersistDBSegment& segment) override;
    bool SaveResource(cIHBPersistResource* resource, const cHBPersistResourceKey& key,
                      cIHBPersistDBSegment& segment) override;
    bool TestForKey(cHBPersistResourceKey& key) override;
    uint32 GetResourceList(cIHBPersistResourceKeyList** out, cIHBPersistResourceKeyFilter* filter) override;
    uint32 GetResourceListForType(cIHBPersistResourceKeyList** out, uint32 type) override;
    uint32 GetAvailableResourceList(cIHBPersistResourceKeyList** out,
                                    cIHBPersistResourceKeyFilter* filter) override;
    uint32 GetAvailableResourceListForType(cIHBPersistResourceKeyList** out, uint32 type) override;
    bool RegisterObjectFactory(uint32 classID, uint32 type, cIHBPersistResourceFactory* factory) override;
    bool UnregisterObjectFactory(uint32 classID) override;
    bool FindObjectFactory(const cIHBPersistResource& resource, cIHBPersistResourceFactory** out) override;
    bool FindObjectFactory(const cHBPersistResourceKey& key, cIHBPersistResourceFactory** out) override;
    bool FindObjectFactory(uint32 type, cIHBPersistResourceFactory** out) override;
    uint32 GetFactoryCount() override;
    cIHBPersistResourceFactory* GetFactoryByIndex(uint32 index) override;
    bool RegisterDBSegment(cIHBPersistDBSegment& segment) override;
    bool RegisterDBSegmentFront(cIHBPersistDBSegment& segment) override;
    bool RegisterDBSegmentBack(cIHBPersistDBSegment& segment) override;
    bool UnregisterDBSegment(cIHBPersistDBSegment& segment) override;
    bool TestDBSegment(cIHBPersistDBSegment& segment) override;
    bool FindDBSegment(const cHBPersistResourceKey& key, cIHBPersistDBSegment** out) override;
    bool FindDBSegment(uint32 segmentID, cIHBPersistDBSegment** out) override;
    uint32 GetSegmentCount() override;
    cIHBPersistDBSegment* GetSegmentByIndex(uint32 index) override;
    // count is both input and output: capacity going in, number of pointers stored coming out.
    uint32 EnumerateDBSegments(cIHBPersistDBSegment** segments, uint32& count) override;
    bool EnumerateDBSegments(bool (*fn)(cIHBPersistDBSegment* segment, void* data), void* data) override;
    bool OpenDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, bool write) override;
    bool CloseDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) override;
    bool AddCacheStrategy(cIHBPersistCacheStrategy* strategy) override;
    bool RemoveCacheStrategy(cIHBPersistCacheStrategy* strategy) override;
    bool IsGarbageCollectionActive() override;
    void SetGarbageCollectionActive(bool active) override;
    bool ForceGarbageCollection() override;

    ~cHBPersistResourceManager() override;
    bool Init() override;
    bool Shutdown() override;
    // Returns false when no strategy accepts the key; the creating methods treat that as harmless
    // and still deliver the resource.
    virtual bool AddResourceToCache(const cHBPersistResourceKey& key, cIHBPersistResource* resource);
    virtual bool CreateNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                                   cIHBUnknown* outer);
    // Finds factory and segment for the key, then leaves the reading to ReadRecord; it does not
    // touch the cache.
    virtual bool CreateAndSerialize(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                                    cIHBUnknown* outer);
    virtual bool ReadRecord(const cHBPersistResourceKey& key, cIHBPersistResourceFactory* factory,
                            cIHBPersistDBSegment* segment, uint32 iid, void** out, uint32 param,
                            cIHBUnknown* outer);
    bool OnIdle(uint32 count) override;

private:
    using tSegmentPtr = cJXAutoRefCount<cIHBPersistDBSegment>;
    using tStrategyPtr = cJXAutoRefCount<cIHBPersistCacheStrategy>;

    // Builds an empty key list with one reference for the caller.
    static cIHBPersistResourceKeyList* NewKeyList(cIHBPersistResourceKeyList** out);
    // A cached resource, with one reference, or null.
    cJXAutoRefCount<cIHBPersistResource> FindCached(const cHBPersistResourceKey& key);
    // Creates through factory, sets the key, caches and answers iid.
    bool CacheNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                          cIHBUnknown* outer);
    // Expects mSegmentLock to be held by the caller and returns false if the segment is not
    // listed.
    bool RemoveSegment(cIHBPersistDBSegment& segment);
    // Empties strategies, factories and segments; used by both Shutdown and the destructor, so it
    // has to bear being run twice.
    void ReleaseAll();

    cJXCriticalSection mFactoryLock;
    // The factories of each class in order of registration; the first one serves lookups.
    std::unordered_map<uint32, std::vector<cJXAutoRefCount<cIHBPersistResourceFactory>>> mFactoriesByClass;
    // Class IDs bound to each type. Entries outlive the factories: an ID may stand here while
    // mFactoriesByClass has nothing for it, and a lookup must allow for that.
    std::unordered_map<uint32, std::vector<uint32>> mClassesByType;
    cJXCriticalSection mSegmentLock;
    // Search order for records, front first. A segment appears at most once, because registering
    // it removes the earlier entry.
    std::deque<tSegmentPtr> mSegments;
    // Guards mStrategies and is also held while GetResource creates a resource, so it can be kept
    // for as long as a read takes.
    cJXCriticalSection mCacheLock;
    // Asked from front to back; the newest addition is at the front.
    std::list<tStrategyPtr> mStrategies;
    // Guards the instance counter and is taken last, after the cache lock. Switching garbage
    // collection on or off and asking for its state take it as well.
    cJXCriticalSection mCounterLock;
    // Next instance to give out; it goes up by one per request and is not set back by ReleaseAll.
    uint32 mNextNewInstance = kFirstNewInstance;
    uint32 mNewResourceGroup = 0;
};
