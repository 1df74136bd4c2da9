/*
 * Serves persistent resources by key: a lookup asks the cache strategies first and, on a miss,
 * finds a factory for the key's type and a segment that has the record, reads it and offers the
 * result to the cache. Saving runs the other way, from a resource through its factory into a
 * record of the segment the caller names. Factories, segments and strategies are registered
 * beforehand and guarded by separate locks. A GetResource that misses keeps the cache lock while
 * it takes the factory and segment locks in turn, so code holding either of those must not go on
 * to ask for the cache lock.
 */
#include "HBFrame/Persist/cHBPersistResourceManager.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cHBDBKeptBuffers.h"
#include "HBFrame/Persist/cHBPersistCacheStrategyBasic.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByType.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistResource.h"

#include <algorithm>

namespace
{
// Resources are created under this interface and asked for the caller's iid afterwards, because
// the manager has to set the key, and often cache the resource, through it.
constexpr uint32 kResourceIID = cIHBPersistResource::kIID;
// Access modes passed to OpenRecord: reading a resource uses 1, while saving over an existing
// record, or OpenDBRecord with write set, uses 3.
constexpr uint32 kAccessRead = 1;
constexpr uint32 kAccessReadWrite = 3;

// The held slot of p as a typed out-parameter.
template <class T> T** OutOf(cJXAutoRefCount<T>& p)
{
    // The find methods take a T** while the smart pointer offers a void**, so the cast bridges the
    // two; the reference they write is then owned and released by p.
    return reinterpret_cast<T**>(p.AsPPVoidParam());
}
} // namespace

cHBPersistResourceManager::cHBPersistResourceManager()
    : cJXAddedFaces(cIHBPersistResourceManager::kServiceID, kServicePriority)
{
    // The basic strategy is the first in the list, and AddCacheStrategy puts later ones in front
    // of it, so it is asked last.
    mStrategies.emplace_back(new cHBPersistCacheStrategyBasic());
}

cHBPersistResourceManager::~cHBPersistResourceManager()
{
    // This is a second pass when Shutdown has already run; it then finds the lists empty unless
    // something was registered in between.
    ReleaseAll();
}

bool cHBPersistResourceManager::Init()
{
    return true;
}

bool cHBPersistResourceManager::Shutdown()
{
    ReleaseAll();
    // No save runs past the service: the buffers kept for the next one go.
    cHBDBKeptBuffers::Shared().FreeAll();
    return true;
}

void cHBPersistResourceManager::ReleaseAll()
{
    // All three locks stay held to the end, so a GetResource running on another thread finishes
    // before anything is released.
    cJXAutoLock cache(mCacheLock);
    cJXAutoLock factories(mFactoryLock);
    cJXAutoLock segments(mSegmentLock);
    // Strategies are told to shut down while the list still holds them; clearing first would drop
    // the references needed for the call.
    for (tStrategyPtr& strategy : mStrategies)
        strategy->Shutdown();
    mStrategies.clear();
    // The type bindings stay: a later registration of the class serves them again.
    mFactoriesByClass.clear();
    mSegments.clear();
}

// Resources

cJXAutoRefCount<cIHBPersistResource> cHBPersistResourceManager::FindCached(const cHBPersistResourceKey& key)
{
    // The caller must hold mCacheLock, since the strategy list is walked here without taking it.
    // The first strategy that has the key ends the search, and no hit leaves the pointer null.
    cJXAutoRefCount<cIHBPersistResource> resource;
    for (tStrategyPtr& strategy : mStrategies)
        if (strategy->GetResource(key, OutOf(resource)))
            break;
    return resource;
}

bool cHBPersistResourceManager::GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out,
                                            uint32 param, cIHBUnknown* outer)
{
    // Held over lookup, creation and caching, so two threads asking for the same uncached key do
    // not both read it: the second waits and then looks in the cache. The lock is recursive, which
    // lets AddResourceToCache take it again.
    cJXAutoLock guard(mCacheLock);
    cJXAutoRefCount<cIHBPersistResource> resource = FindCached(key);
    if (!resource)
    {
        // param and outer matter only on a miss; a cached resource is returned as it was first
        // created, whatever the caller passes now.
        if (!CreateAndSerialize(key, kResourceIID, resource.AsPPVoidParam(), param, outer))
            return false;
        // The result is ignored on purpose of the flow: a resource that no strategy takes is still
        // handed to the caller, and the next request reads it again.
        AddResourceToCache(key, resource);
    }
    // The caller's reference comes from QueryInterface, as the local one ends on return. If iid is
    // not supported the call fails, but a resource that was cached stays cached.
    return resource->QueryInterface(iid, out);
}

bool cHBPersistResourceManager::GetPrivateResource(const cHBPersistResourceKey& key, uint32 iid, void** out,
                                                   uint32 param, cIHBUnknown* outer)
{
    // The cache is neither asked nor filled, so two calls with one key read the record twice and
    // give two separate resources. No cache lock is needed for that.
    cJXAutoRefCount<cIHBPersistResource> resource;
    return CreateAndSerialize(key, kResourceIID, resource.AsPPVoidParam(), param, outer) &&
           resource->QueryInterface(iid, out);
}

bool cHBPersistResourceManager::CreateAndSerialize(const cHBPersistResourceKey& key, uint32 iid, void** out,
                                                   uint32 param, cIHBUnknown* outer)
{
    // The factory is looked up first, so a type without one fails before any segment is searched.
    // Both finds drop their lock on return; the references held here keep factory and segment
    // alive during the read.
    cJXAutoRefCount<cIHBPersistResourceFactory> factory;
    if (!FindObjectFactory(key, OutOf(factory)))
        return false;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!FindDBSegment(key, OutOf(segment)))
        return false;
    return ReadRecord(key, factory, segment, iid, out, param, outer);
}

bool cHBPersistResourceManager::ReadRecord(const cHBPersistResourceKey& key,
                                           cIHBPersistResourceFactory* factory, cIHBPersistDBSegment* segment,
                                           uint32 iid, void** out, uint32 param, cIHBUnknown* outer)
{
    cIHBPersistDBRecord* record = nullptr;
    // Success is not enough: the record pointer is tested too, since the factory is given a
    // reference to it.
    if (segment->OpenRecord(key, &record, kAccessRead) && record)
    {
        cJXAutoRefCount<cIHBPersistResource> resource;
        if (factory->CreateInstance(*record, kResourceIID, resource.AsPPVoidParam(), param, outer) &&
            resource)
        {
            // The key is set before the resource is handed out, so the caller does not receive one
            // that lacks it.
            resource->SetKey(key);
            // The answer is kept until the record has been closed. An unsupported iid therefore
            // still closes the record normally and does not reach the abort below.
            const bool answered = resource->QueryInterface(iid, out);
            segment->CloseRecord(record);
            // CloseRecord got the pointer by value here, so the reference that came from
            // OpenRecord is still to be given back.
            record->Release();
            return answered;
        }
    }
    // Given back whether the factory failed or the open left a record behind.
    if (record)
        segment->AbortRecord(&record);
    return false;
}

bool cHBPersistResourceManager::AddResourceToCache(const cHBPersistResourceKey& key,
                                                   cIHBPersistResource* resource)
{
    cJXAutoLock guard(mCacheLock);
    // The first strategy that accepts the key decides the outcome: if its CacheResource fails, the
    // later ones are not tried. With no strategy, as after ReleaseAll, the answer is false.
    for (tStrategyPtr& strategy : mStrategies)
        if (strategy->CanCacheResource(key))
            return strategy->CacheResource(key, *resource);
    return false;
}

bool cHBPersistResourceManager::CreateNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out,
                                                  uint32 param, cIHBUnknown* outer)
{
    cJXAutoRefCount<cIHBPersistResourceFactory> factory;
    // This CreateInstance takes a type instead of a record, so no segment is involved. The new
    // resource has not been given its key yet; CacheNewResource does that.
    return FindObjectFactory(key, OutOf(factory)) &&
           factory->CreateInstance(key.type, iid, out, param, outer);
}

bool cHBPersistResourceManager::CacheNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out,
                                                 uint32 param, cIHBUnknown* outer)
{
    cJXAutoRefCount<cIHBPersistResource> resource;
    if (!CreateNewResource(key, kResourceIID, resource.AsPPVoidParam(), param, outer) || !resource)
        return false;
    resource->SetKey(key);
    // Asked before caching, so that a resource which cannot answer iid is dropped instead of
    // staying in the cache after a failed call.
    if (!resource->QueryInterface(iid, out))
        return false;
    // As in GetResource, a refusal by the strategies does not fail the call, because the caller
    // already has its reference.
    AddResourceToCache(key, resource);
    return true;
}

bool cHBPersistResourceManager::GetNewResource(const cHBPersistResourceKey& key, uint32 iid, void** out,
                                               uint32 param, cIHBUnknown* outer)
{
    // Held across creation and caching, so a GetResource for the same key on another thread waits
    // until the new resource has been offered to the cache.
    cJXAutoLock guard(mCacheLock);
    return CacheNewResource(key, iid, out, param, outer);
}

bool cHBPersistResourceManager::GetNewResource(uint32 type, uint32 iid, void** out, uint32 param,
                                               cIHBUnknown* outer)
{
    cJXAutoLock guard(mCacheLock);
    cHBPersistResourceKey key(type, 0, 0);
    {
        // The counter has its own lock, taken after the cache lock and released before the factory
        // is called.
        cJXAutoLock counter(mCounterLock);
        key.group = mNewResourceGroup;
        // The first call gets instance 0xFFFF, the next 0x10000, and so on. A number is used up
        // even when the creation that follows fails.
        key.instance = mNextNewInstance++;
    }
    return CacheNewResource(key, iid, out, param, outer);
}

bool cHBPersistResourceManager::RegisterResource(const cHBPersistResourceKey& key,
                                                 cIHBPersistResource& resource)
{
    // The key has to be set first, because the overload called next reads it back from the
    // resource to cache it.
    resource.SetKey(key);
    return RegisterResource(&resource);
}

bool cHBPersistResourceManager::RegisterResource(cIHBPersistResource* resource)
{
    if (!resource)
        return false;
    cJXAutoLock guard(mCacheLock);
    const cHBPersistResourceKey key = resource->GetKey();
    // A key that is already cached counts as success and the cached resource stays in place, even
    // if it is a different object from the one passed in.
    return HasRegisteredResource(key) || AddResourceToCache(key, resource);
}

bool cHBPersistResourceManager::UnregisterResource(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mCacheLock);
    // Stops at the first strategy that really removes the key; one that has it but refuses lets
    // the search go on.
    for (tStrategyPtr& strategy : mStrategies)
        if (strategy->HasCachedResource(key) && strategy->UncacheResource(key))
            return true;
    return false;
}

bool cHBPersistResourceManager::HasRegisteredResource(const cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mCacheLock);
    return std::any_of(mStrategies.begin(), mStrategies.end(),
                       [&key](tStrategyPtr& strategy) { return strategy->HasCachedResource(key); });
}

// Saving

bool cHBPersistResourceManager::Save(const cHBPersistResourceKey& key, cIHBPersistDBSegment& segment)
{
    cJXAutoRefCount<cIHBPersistResource> resource;
    // The resource may come from the cache or be read from a registered segment, while the target
    // segment is the caller's and need not be registered.
    return GetResource(key, kResourceIID, resource.AsPPVoidParam(), 0, nullptr) &&
           SaveResource(resource, key, segment);
}

bool cHBPersistResourceManager::Save(cIHBPersistResourceKeyList& keys, cIHBPersistDBSegment& segment)
{
    bool allSaved = true;
    // Save stands before allSaved in the expression, so a failure does not stop the rest. With
    // three keys of which the second fails, the third is still saved and the result is false; an
    // empty list gives true.
    for (uint32 i = 0; i < keys.Size(); ++i)
        allSaved = Save(keys.GetKey(i), segment) && allSaved;
    return allSaved;
}

bool cHBPersistResourceManager::SaveResource(cIHBPersistResource* resource, const cHBPersistResourceKey& key,
                                             cIHBPersistDBSegment& segment)
{
    if (!resource)
        return false;
    cIHBPersistDBRecord* record = nullptr;
    // A record that exists is reopened for writing, and one that does not is created, so the same
    // call serves first and repeated saves.
    const bool opened = segment.TestForRecord(key) ? segment.OpenRecord(key, &record, kAccessReadWrite)
                                                   : segment.CreateNewRecord(key, &record);
    if (!opened || !record)
    {
        if (record)
            segment.AbortRecord(&record);
        return false;
    }
    cJXAutoRefCount<cIHBPersistResourceFactory> factory;
    // The factory is chosen by the type the resource reports; the key passed in only names the
    // record.
    if (!FindObjectFactory(*resource, OutOf(factory)) || !factory->Write(*resource, *record))
    {
        // A missing factory or a failed write abandons the open record instead of closing it as
        // finished.
        segment.AbortRecord(&record);
        return false;
    }
    if (segment.CloseRecord(&record))
        return true;
    // A close that fails has let the record go all the same: only the
    // reference handed out with it is left.
    record->Release();
    return false;
}

// Listings

cIHBPersistResourceKeyList* cHBPersistResourceManager::NewKeyList(cIHBPersistResourceKeyList** out)
{
    cIHBPersistResourceKeyList* list = new cHBPersistResourceKeyList();
    // This reference belongs to the caller through out; the returned pointer is the same list, for
    // filling, and adds none.
    list->AddRef();
    *out = list;
    return list;
}

uint32 cHBPersistResourceManager::GetResourceList(cIHBPersistResourceKeyList** out,
                                                  cIHBPersistResourceKeyFilter* filter)
{
    cJXAutoLock guard(mCacheLock);
    // The list is made before anything is counted, so the caller gets one to release even when the
    // count is 0.
    cIHBPersistResourceKeyList* list = NewKeyList(out);
    uint32 count = 0;
    for (tStrategyPtr& strategy : mStrategies)
        count += strategy->GetCachedResourceList(list, filter);
    return count;
}

uint32 cHBPersistResourceManager::GetAvailableResourceList(cIHBPersistResourceKeyList** out,
                                                           cIHBPersistResourceKeyFilter* filter)
{
    // The cache lock is taken before the segment lock to keep the common order, though only the
    // segments are read here.
    cJXAutoLock cache(mCacheLock);
    cJXAutoLock segments(mSegmentLock);
    cIHBPersistResourceKeyList* list = NewKeyList(out);
    uint32 count = 0;
    for (tSegmentPtr& segment : mSegments)
        count += segment->GetResourceKeyList(list, filter);
    return count;
}

uint32 cHBPersistResourceManager::GetResourceListForType(cIHBPersistResourceKeyList** out, uint32 type)
{
    // The local reference keeps the filter alive for the listing and frees it on return.
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> filter(new cHBPersistResourceKeyFilterByType(type));
    return GetResourceList(out, filter);
}

uint32 cHBPersistResourceManager::GetAvailableResourceListForType(cIHBPersistResourceKeyList** out,
                                                                  uint32 type)
{
    cJXAutoRefCount<cIHBPersistResourceKeyFilter> filter(new cHBPersistResourceKeyFilterByType(type));
    return GetAvailableResourceList(out, filter);
}

// Factories

bool cHBPersistResourceManager::RegisterObjectFactory(uint32 classID, uint32 type,
                                                      cIHBPersistResourceFactory* factory)
{
    // A factory passed in is used directly; with null, the class registry is asked for the one
    // that belongs to classID.
    cJXAutoRefCount<cIHBPersistResourceFactory> held(factory);
    if (!held)
    {
        cIHBCOM* registry = ZADID();
        // Every failure returns before the two maps are touched, so a failed registration leaves
        // no binding behind.
        if (!registry ||
            !registry->GetClassObject(classID, cIHBPersistResourceFactory::kIID, held.AsPPVoidParam()) ||
            !held)
            return false;
    }
    cJXAutoLock guard(mFactoryLock);
    mFactoriesByClass[classID].push_back(std::move(held));
    // Registering a class again for the same type appends its ID a second time. The lookup reads
    // just the first entry, so the repeat changes nothing there.
    mClassesByType[type].push_back(classID);
    return true;
}

bool cHBPersistResourceManager::UnregisterObjectFactory(uint32 classID)
{
    cJXAutoLock guard(mFactoryLock);
    // Drops all factories of the class at once but leaves its type bindings, so lookups that lead
    // to this class fail until it is registered again.
    return mFactoriesByClass.erase(classID) != 0;
}

bool cHBPersistResourceManager::FindObjectFactory(uint32 type, cIHBPersistResourceFactory** out)
{
    cJXAutoLock guard(mFactoryLock);
    const auto classes = mClassesByType.find(type);
    if (classes == mClassesByType.end() || classes->second.empty())
        return false;
    // Goes from the type to its first class and from there to that class's first factory. If a
    // type was bound to class 5 and then to 9, class 5 answers.
    const auto factories = mFactoriesByClass.find(classes->second.front());
    if (factories == mFactoriesByClass.end() || factories->second.empty())
        return false;
    cIHBPersistResourceFactory* factory = factories->second.front();
    // The reference is added while the lock is held, so an unregistration on another thread cannot
    // free the factory before the caller has it.
    factory->AddRef();
    *out = factory;
    return true;
}

bool cHBPersistResourceManager::FindObjectFactory(const cIHBPersistResource& resource,
                                                  cIHBPersistResourceFactory** out)
{
    return FindObjectFactory(resource.GetType(), out);
}

bool cHBPersistResourceManager::FindObjectFactory(const cHBPersistResourceKey& key,
                                                  cIHBPersistResourceFactory** out)
{
    return FindObjectFactory(key.type, out);
}

uint32 cHBPersistResourceManager::GetFactoryCount()
{
    cJXAutoLock guard(mFactoryLock);
    // Counts factories, not classes: one class with two factories and another with one give 3.
    size_t count = 0;
    for (const auto& [classID, factories] : mFactoriesByClass)
        count += factories.size();
    return static_cast<uint32>(count);
}

cIHBPersistResourceFactory* cHBPersistResourceManager::GetFactoryByIndex(uint32 index)
{
    cJXAutoLock guard(mFactoryLock);
    for (const auto& [classID, factories] : mFactoriesByClass)
    {
        // The index runs through the classes' lists as if they were joined. With lists of 2 and 3
        // factories, index 3 skips the first list, becomes 1 and picks the second entry of the
        // next. The order is that of the hash map, so a registration can shift it.
        if (index < factories.size())
            return factories[index];
        index -= static_cast<uint32>(factories.size());
    }
    return nullptr;
}

// Segments

bool cHBPersistResourceManager::RemoveSegment(cIHBPersistDBSegment& segment)
{
    // The caller must hold mSegmentLock. The match is by address, not by segment ID.
    const auto found = std::find(mSegments.begin(), mSegments.end(), &segment);
    if (found == mSegments.end())
        return false;
    mSegments.erase(found);
    return true;
}

bool cHBPersistResourceManager::RegisterDBSegment(cIHBPersistDBSegment& segment)
{
    return RegisterDBSegmentFront(segment);
}

bool cHBPersistResourceManager::RegisterDBSegmentFront(cIHBPersistDBSegment& segment)
{
    cJXAutoLock guard(mSegmentLock);
    // Taken before the removal: if the list held the last reference to a segment registered
    // earlier, removing it would destroy the segment about to be inserted again.
    tSegmentPtr held(&segment);
    RemoveSegment(segment);
    mSegments.push_front(std::move(held));
    return true;
}

bool cHBPersistResourceManager::RegisterDBSegmentBack(cIHBPersistDBSegment& segment)
{
    cJXAutoLock guard(mSegmentLock);
    tSegmentPtr held(&segment);
    // Removing first keeps each segment in the list once, so registering it again only moves it,
    // here to the end of the search order.
    RemoveSegment(segment);
    mSegments.push_back(std::move(held));
    return true;
}

bool cHBPersistResourceManager::UnregisterDBSegment(cIHBPersistDBSegment& segment)
{
    cJXAutoLock guard(mSegmentLock);
    return RemoveSegment(segment);
}

bool cHBPersistResourceManager::TestDBSegment(cIHBPersistDBSegment& segment)
{
    cJXAutoLock guard(mSegmentLock);
    return std::find(mSegments.begin(), mSegments.end(), &segment) != mSegments.end();
}

bool cHBPersistResourceManager::FindDBSegment(const cHBPersistResourceKey& key, cIHBPersistDBSegment** out)
{
    cJXAutoLock guard(mSegmentLock);
    // Segments are asked from front to back, so when two of them have the key, the one nearer the
    // front supplies the record.
    for (tSegmentPtr& segment : mSegments)
        if (segment->TestForRecord(key))
        {
            segment->AddRef();
            *out = segment;
            return true;
        }
    return false;
}

bool cHBPersistResourceManager::FindDBSegment(uint32 segmentID, cIHBPersistDBSegment** out)
{
    cJXAutoLock guard(mSegmentLock);
    for (tSegmentPtr& segment : mSegments)
        if (segment->GetSegmentID() == segmentID)
        {
            segment->AddRef();
            *out = segment;
            return true;
        }
    return false;
}

bool cHBPersistResourceManager::TestForKey(cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mSegmentLock);
    // Looks at segments alone; a resource that exists only in the cache is not found here.
    return std::any_of(mSegments.begin(), mSegments.end(),
                       [&key](tSegmentPtr& segment) { return segment->TestForRecord(key); });
}

uint32 cHBPersistResourceManager::GetSegmentCount()
{
    cJXAutoLock guard(mSegmentLock);
    return static_cast<uint32>(mSegments.size());
}

cIHBPersistDBSegment* cHBPersistResourceManager::GetSegmentByIndex(uint32 index)
{
    cJXAutoLock guard(mSegmentLock);
    // No reference is added, unlike in the find methods, so the pointer depends on the segment
    // staying registered or being held elsewhere.
    return index < mSegments.size() ? static_cast<cIHBPersistDBSegment*>(mSegments[index]) : nullptr;
}

uint32 cHBPersistResourceManager::EnumerateDBSegments(cIHBPersistDBSegment** segments, uint32& count)
{
    cJXAutoLock guard(mSegmentLock);
    const uint32 registered = static_cast<uint32>(mSegments.size());
    // Without an array or with a count of 0 this is a size query: the total is returned and count
    // is left as it was.
    if (!segments || count == 0)
        return registered;
    // On entry count is the array's capacity, on return the number written. With 5 segments and
    // room for 3, it stores 3, sets count to 3 and returns 5, which tells the caller that some are
    // missing.
    const uint32 capacity = count;
    count = 0;
    for (; count < std::min(registered, capacity); ++count)
    {
        segments[count] = mSegments[count];
        // Each stored pointer carries a reference that the caller has to release.
        segments[count]->AddRef();
    }
    return registered;
}

bool cHBPersistResourceManager::EnumerateDBSegments(bool (*fn)(cIHBPersistDBSegment* segment, void* data),
                                                    void* data)
{
    if (!fn)
        return false;
    // The caller's function runs outside the lock, over segments held here,
    // so it may use the manager or wait for a thread that does.
    std::vector<tSegmentPtr> segments;
    {
        cJXAutoLock guard(mSegmentLock);
        segments.assign(mSegments.begin(), mSegments.end());
    }
    // A false from the function ends the walk early, yet the method still returns true; false is
    // kept for a null function.
    for (tSegmentPtr& segment : segments)
        if (!fn(segment, data))
            break;
    return true;
}

// Records

bool cHBPersistResourceManager::OpenDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record,
                                             bool write)
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    // The segment is held only for the open; afterwards the caller has the record alone and ends
    // it with CloseDBRecord.
    return FindDBSegment(key, OutOf(segment)) &&
           segment->OpenRecord(key, record, write ? kAccessReadWrite : kAccessRead);
}

bool cHBPersistResourceManager::CloseDBRecord(const cHBPersistResourceKey&, cIHBPersistDBRecord** record)
{
    // The key is not used, as the record closes itself. The reference is released whether or not
    // the close succeeds, so *record must be non-null on entry and not be used afterwards.
    const bool closed = (*record)->Close();
    (*record)->Release();
    return closed;
}

// Cache strategies

bool cHBPersistResourceManager::AddCacheStrategy(cIHBPersistCacheStrategy* strategy)
{
    cJXAutoLock guard(mCacheLock);
    // Null and a strategy already in the list are refused, so none is asked or shut down twice.
    if (!strategy || std::find(mStrategies.begin(), mStrategies.end(), strategy) != mStrategies.end())
        return false;
    // The newest strategy goes to the front and thus gets the first say in lookups and in caching.
    mStrategies.emplace_front(strategy);
    return true;
}

bool cHBPersistResourceManager::RemoveCacheStrategy(cIHBPersistCacheStrategy* strategy)
{
    cJXAutoLock guard(mCacheLock);
    const auto found = std::find(mStrategies.begin(), mStrategies.end(), strategy);
    if (found == mStrategies.end())
        return false;
    // The strategy is only released; its Shutdown is called just for those still listed in
    // ReleaseAll.
    mStrategies.erase(found);
    return true;
}

bool cHBPersistResourceManager::OnIdle(uint32 count)
{
    cJXAutoLock guard(mCacheLock);
    bool any = false;
    for (tStrategyPtr& strategy : mStrategies)
        any = strategy->OnIdle(count) || any;
    return any;
}

bool cHBPersistResourceManager::ForceGarbageCollection()
{
    cJXAutoLock guard(mCacheLock);
    bool any = false;
    for (tStrategyPtr& strategy : mStrategies)
        any = strategy->ForceGarbageCollection() || any;
    return any;
}

// The strategy list itself is the cache lock's, so both are held.
bool cHBPersistResourceManager::IsGarbageCollectionActive()
{
    cJXAutoLock cache(mCacheLock);
    cJXAutoLock counter(mCounterLock);
    // One active strategy is enough for true, and an empty list gives false.
    return std::any_of(mStrategies.begin(), mStrategies.end(),
                       [](tStrategyPtr& strategy) { return strategy->IsGarbageCollectionActive(); });
}

void cHBPersistResourceManager::SetGarbageCollectionActive(bool active)
{
    cJXAutoLock cache(mCacheLock);
    cJXAutoLock counter(mCounterLock);
    // Applies to the strategies listed now; one added later keeps its own setting.
    for (tStrategyPtr& strategy : mStrategies)
        strategy->SetGarbageCollectionActive(active);
}
