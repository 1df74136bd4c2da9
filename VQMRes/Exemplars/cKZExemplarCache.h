#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownList.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMRes/Exemplars/cIKZExemplarCache.h"
#include "VQMRes/Exemplars/cIKZExemplarCacheQueryDef.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cIKZResExemplarCohort.h"

#include <map>
#include <set>
#include <vector>

class cIHBMessageServer2;

// The exemplar cache service. It also carries a cohort's change down to the
// cohorts and exemplars that inherit from it, one level per message tick.
// Main thread only.
class cKZExemplarCache
    : public cJXAddedFaces<cKZExemplarCache, cJXSystemService, cIKZExemplarCache, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kCLSID = 0x252EA0DF;
    static constexpr int32 kServicePriority = 999999;

    cKZExemplarCache();

    // Subscribes to the cohort-changed and segment-exemplars-added messages.
    bool Init() override;
    bool Shutdown() override;

    bool AddExemplar(cIKZResExemplar* exemplar, bool notify) override;
    bool RemoveExemplar(cIKZResExemplar* exemplar, bool notify) override;
    bool AddCohort(cIKZResExemplarCohort* cohort) override;
    bool RemoveCohort(cIKZResExemplarCohort* cohort, bool notify) override;
    bool PerformQuery(cIKZExemplarCacheQueryDef* query, cIHBUnknownList** out) override;
    bool RegisterRetainedQuery(cIKZExemplarCacheQueryDef* query) override;
    bool UnregisterRetainedQuery(uint32 queryID) override;
    bool PerformRetainedQuery(uint32 queryID) override;
    bool GetRetainedQueryResult(uint32 queryID, cIHBUnknownList** out) override;

    bool DoMessage(cIHBMessage2* message) override;

private:
    struct tRetainedQuery
    {
        cJXAutoRefCount<cIKZExemplarCacheQueryDef> definition;
        cJXAutoRefCount<cJXUnknownList> result;
    };

    // Takes in the key unless it is already cached; false then.
    template <class T> bool TakeKey(T* object);
    template <class T> bool ForgetKey(T* object);
    bool OnCohortChanged(uint32 group, uint32 instance);
    // Regenerates the object's flattened map from its parent and posts its
    // change message of that type.
    template <class T> static void Rebuild(T* object, uint32 changeMessage);
    bool TakeInSegment(uint32 segmentID, bool announce);
    void RunQuery(cIKZExemplarCacheQueryDef& query, cIHBUnknownList& into);
    // A new list with the exemplars of a result list, one reference for out.
    static void CopyResult(const cIHBUnknownList& result, cIHBUnknownList** out);
    void UpdateRetainedQueries();
    // Retained queries updated and the change posted.
    void Announce();

    cIHBMessageServer2* mpMessageServer2 = nullptr;
    std::vector<cJXAutoRefCount<cIKZResExemplar>> mExemplars;
    std::vector<cJXAutoRefCount<cIKZResExemplarCohort>> mCohorts;
    std::set<cHBPersistResourceKey> mKeys;
    std::map<uint32, tRetainedQuery> mRetainedQueries;
};
