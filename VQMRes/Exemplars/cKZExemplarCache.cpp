/*
 * Keeps loaded exemplars and cohorts in two lists, with one shared set of keys that refuses
 * duplicates across both. Content arrives through direct calls or through a message naming a new
 * segment, and a message about a changed cohort rebuilds what inherits from it directly. Queries
 * run over the exemplar list; retained ones keep a result list under their ID, refreshed when a
 * change is announced. Queries are callers' code that may call back into the cache, so the methods
 * that run them hold references and work on copies.
 */
#include "VQMRes/Exemplars/cKZExemplarCache.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarCohort.h"
#include "VQMRes/Parser/KZResMessages.h"

#include <algorithm>

namespace
{
// Gives the pointer's slot its own type, for calls that return an object through a typed pointer
// rather than a void one.
template <class T> T** Slot(cJXAutoRefCount<T>& pointer)
{
    return reinterpret_cast<T**>(pointer.AsPPVoidParam());
}

// Leaves the key's type out, because a change message carries only group and instance. False for a
// null object, such as the parent of a cohort that has none.
template <class T> bool HasGroupAndInstance(T* object, uint32 group, uint32 instance)
{
    cHBPersistResourceKey key;
    return object && object->GetKey(key) && key.group == group && key.instance == instance;
}
} // namespace

cKZExemplarCache::cKZExemplarCache() : cJXAddedFaces(cIKZExemplarCache::kServiceID, kServicePriority) {}

bool cKZExemplarCache::Init()
{
    // Without either message server the cache still starts, but it then hears of no segments or
    // cohort changes.
    mpMessageServer2 = WL::spMS2 ? WL::spMS2 : JX::MS2();
    if (mpMessageServer2)
    {
        mpMessageServer2->AddNotification(this, kSegmentExemplarsAddedMessage);
        mpMessageServer2->AddNotification(this, cKZResExemplarCohort::kChangedMessage);
    }
    return true;
}

bool cKZExemplarCache::Shutdown()
{
    bool removed = false;
    if (mpMessageServer2)
    {
        // Both removals run before their results are combined, so a failure of the first does not
        // skip the second.
        const bool segments = mpMessageServer2->RemoveNotification(this, kSegmentExemplarsAddedMessage);
        const bool cohorts =
            mpMessageServer2->RemoveNotification(this, cKZResExemplarCohort::kChangedMessage);
        removed = segments && cohorts;
        mpMessageServer2 = nullptr;
    }
    // The content is dropped whether or not the removals succeeded; only the return value tells
    // the difference.
    mRetainedQueries.clear();
    mExemplars.clear();
    mCohorts.clear();
    mKeys.clear();
    return removed;
}

// Claims the object's key, and must succeed before the object enters its list. A null object, one
// without a key, or a key already held by an exemplar or a cohort gives false.
template <class T> bool cKZExemplarCache::TakeKey(T* object)
{
    cHBPersistResourceKey key;
    return object && object->GetKey(key) && mKeys.insert(key).second;
}

// The counterpart of TakeKey: frees the key so that another object can claim it, and gives false
// if it was not held.
template <class T> bool cKZExemplarCache::ForgetKey(T* object)
{
    cHBPersistResourceKey key;
    return object && object->GetKey(key) && mKeys.erase(key) != 0;
}

bool cKZExemplarCache::AddExemplar(cIKZResExemplar* exemplar, bool notify)
{
    if (!TakeKey(exemplar))
        return false;
    mExemplars.emplace_back(exemplar);
    // Callers adding many exemplars pass false and announce once at the end, as TakeInSegment
    // does; otherwise every addition would rerun the self-updating queries.
    if (notify)
        Announce();
    return true;
}

bool cKZExemplarCache::RemoveExemplar(cIKZResExemplar* exemplar, bool notify)
{
    if (!ForgetKey(exemplar))
        return false;
    const auto found = std::find(mExemplars.begin(), mExemplars.end(), exemplar);
    if (found == mExemplars.end())
        return false;
    mExemplars.erase(found);
    if (notify)
        Announce();
    return true;
}

bool cKZExemplarCache::AddCohort(cIKZResExemplarCohort* cohort)
{
    if (!TakeKey(cohort))
        return false;
    mCohorts.emplace_back(cohort);
    return true;
}

bool cKZExemplarCache::RemoveCohort(cIKZResExemplarCohort* cohort, bool notify)
{
    if (!ForgetKey(cohort))
        return false;
    // Held here: the cohort may go with its entry, and its parent with it.
    cJXAutoRefCount<cIKZResExemplarCohort> removed(cohort);
    cJXAutoRefCount<cIKZResExemplarCohort> parent(cohort->GetParent());
    // Closes the gap in the chain. If C inherits from B and B from A, removing B leaves both C and
    // the exemplars of B inheriting from A, or from nothing when B had no parent.
    for (const auto& child : mCohorts)
        if (child != cohort && child->GetParent() == cohort)
            child->SetParent(parent, true);
    const auto found = std::find(mCohorts.begin(), mCohorts.end(), cohort);
    if (found != mCohorts.end())
        mCohorts.erase(found);
    for (const auto& exemplar : mExemplars)
        if (exemplar->GetCohort() == cohort)
            exemplar->SetCohort(parent, true);
    if (notify)
        Announce();
    return true;
}

// A retained query is registered first, so an ID of 0 or one already in use makes the whole call
// fail. A self-updating one was run by that registration and gets a copy of its result; any other
// is run here into a list of its own, leaving the registered list empty until PerformRetainedQuery
// fills it.
bool cKZExemplarCache::PerformQuery(cIKZExemplarCacheQueryDef* query, cIHBUnknownList** out)
{
    if (!query || !out)
        return false;
    cJXAutoRefCount<cIKZExemplarCacheQueryDef> held(query);
    if (query->IsRetained())
    {
        if (!RegisterRetainedQuery(query))
            return false;
        // Looked up again because the query may have unregistered itself during its first run; in
        // that case it is run once more below.
        const auto registered = mRetainedQueries.find(query->GetQueryID());
        if (query->IsAutoUpdate() && registered != mRetainedQueries.end())
        {
            // A copy, so that later updates of the retained list do not alter what this caller
            // holds.
            CopyResult(*registered->second.result, out);
            return true;
        }
    }
    cJXAutoRefCount<cJXUnknownList> result(new cJXUnknownList);
    RunQuery(*query, *result);
    // This reference is the caller's; the local pointer gives up its own on return.
    result->AddRef();
    *out = result;
    return true;
}

bool cKZExemplarCache::RegisterRetainedQuery(cIKZExemplarCacheQueryDef* query)
{
    if (!query || !query->IsRetained())
        return false;
    const uint32 id = query->GetQueryID();
    if (id == 0 || mRetainedQueries.contains(id))
        return false;
    // A local copy: the query may unregister itself while it runs.
    const tRetainedQuery retained{query, new cJXUnknownList};
    // Registered before it runs, so that a query calling back into the cache already finds its ID
    // there.
    mRetainedQueries[id] = retained;
    if (query->IsAutoUpdate())
        RunQuery(*query, *retained.result);
    return true;
}

bool cKZExemplarCache::UnregisterRetainedQuery(uint32 queryID)
{
    return mRetainedQueries.erase(queryID) != 0;
}

bool cKZExemplarCache::PerformRetainedQuery(uint32 queryID)
{
    if (queryID == 0)
    {
        UpdateRetainedQueries();
        return true;
    }
    const auto found = mRetainedQueries.find(queryID);
    if (found == mRetainedQueries.end())
        return false;
    // Held: the query may unregister itself while it runs.
    tRetainedQuery retained = found->second;
    // The same list object is emptied and refilled, so callers who got it from
    // GetRetainedQueryResult see the new content.
    retained.result->Clear();
    RunQuery(*retained.definition, *retained.result);
    return true;
}

bool cKZExemplarCache::GetRetainedQueryResult(uint32 queryID, cIHBUnknownList** out)
{
    const auto found = mRetainedQueries.find(queryID);
    if (!out || found == mRetainedQueries.end())
        return false;
    *out = found->second.result;
    (*out)->AddRef();
    return true;
}

bool cKZExemplarCache::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return false;
    switch (standard->GetType())
    {
    case cKZResExemplarCohort::kChangedMessage:
        // For a cohort change the two data values are the group and instance of the cohort's key.
        return OnCohortChanged(uint32(standard->GetData1()), uint32(standard->GetData2()));
    case kSegmentExemplarsAddedMessage:
        return TakeInSegment(uint32(standard->GetData1()), standard->GetData2() != 0);
    default:
        return false;
    }
}

// Handles one level of inheritance per message. A cohort rebuilt here posts a change message of
// its own, and the cohorts and exemplars below it are rebuilt when that one arrives.
bool cKZExemplarCache::OnCohortChanged(uint32 group, uint32 instance)
{
    // Rebuilding posts its messages and never reaches back into the cache.
    for (const auto& cohort : mCohorts)
        if (HasGroupAndInstance(cohort->GetParent(), group, instance))
            Rebuild<cIKZResExemplarCohort>(cohort, cKZResExemplarCohort::kChangedMessage);
    for (const auto& exemplar : mExemplars)
        if (HasGroupAndInstance(exemplar->GetCohort(), group, instance))
            Rebuild<cIKZResExemplar>(exemplar, cKZResExemplar::kChangedMessage);
    return true;
}

bool cKZExemplarCache::TakeInSegment(uint32 segmentID, bool announce)
{
    cIHBPersistResourceManager* manager = WL::spRM;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!manager || !manager->FindDBSegment(segmentID, Slot(segment)))
        return false;
    cJXAutoRefCount<cHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList);
    segment->GetResourceKeyList(*keys);
    uint32 added = 0;
    for (uint32 i = 0; i < keys->Size(); ++i)
    {
        const cHBPersistResourceKey key = keys->GetKey(i);
        // Checked before loading, so a resource whose key is already cached is not fetched again.
        if (mKeys.contains(key))
            continue;
        if (key.type == cIKZResExemplar::kType)
        {
            cJXAutoRefCount<cIKZResExemplar> exemplar;
            if (manager->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) &&
                AddExemplar(exemplar, false))
                ++added;
        }
        else if (key.type == cIKZResExemplarCohort::kType)
        {
            cJXAutoRefCount<cIKZResExemplarCohort> cohort;
            if (manager->GetResource(key, cIKZResExemplarCohort::kIID, cohort.AsPPVoidParam(), 0, nullptr))
                AddCohort(cohort);
        }
    }
    // Only exemplars count, since queries look at nothing else; a segment that brings just cohorts
    // is taken in without an announcement.
    if (added != 0 && announce)
        Announce();
    return true;
}

void cKZExemplarCache::RunQuery(cIKZExemplarCacheQueryDef& query, cIHBUnknownList& into)
{
    // By index, each exemplar held while asked: the query may change the cache.
    for (size_t i = 0; i < mExemplars.size(); ++i)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar(mExemplars[i]);
        if (query.IsExemplarIncluded(exemplar))
            into.Push_Back(exemplar);
    }
}

void cKZExemplarCache::CopyResult(const cIHBUnknownList& result, cIHBUnknownList** out)
{
    // Element by element as exemplars: they do not answer the plain unknown
    // interface that a list's own copy asks for.
    cJXAutoRefCount<cJXUnknownList> copy(new cJXUnknownList);
    for (uint32 i = 0; i < result.Size(); ++i)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        if (result.GetElement(i, cIKZResExemplar::kIID, exemplar.AsPPVoidParam()))
            copy->Push_Back(exemplar);
    }
    // The caller's reference, taken before the local pointer lets go of its own.
    copy->AddRef();
    *out = copy;
}

// Refreshes what the object inherits and then tells others that it changed. The message goes out
// even for an object of another class, which has nothing to regenerate here.
template <class T> void cKZExemplarCache::Rebuild(T* object, uint32 changeMessage)
{
    cHBPersistResourceKey key;
    object->GetKey(key);
    // Only the game's own exemplars and cohorts keep a flattened map.
    if (auto* set = dynamic_cast<cKZResPropertySet*>(object))
        set->GenerateCachedMap(nullptr);
    KZResPostChangeMessage(changeMessage, key, object);
}

void cKZExemplarCache::UpdateRetainedQueries()
{
    // Held: a query may unregister itself, or others, while it runs.
    std::vector<tRetainedQuery> queries;
    // The copies share the registered result lists, so filling them below updates what the cache
    // hands out. A query unregistered during the pass still runs, on objects kept alive by its
    // copy.
    for (const auto& [id, retained] : mRetainedQueries)
        queries.push_back(retained);
    for (tRetainedQuery& retained : queries)
    {
        if (!retained.definition->IsAutoUpdate())
            continue;
        retained.result->Clear();
        RunQuery(*retained.definition, *retained.result);
    }
}

void cKZExemplarCache::Announce()
{
    // Results are refreshed before the message is posted, so whoever reacts to it finds the
    // self-updating queries already current.
    UpdateRetainedQueries();
    KZResPostMessage(kCacheChangedMessage);
}
