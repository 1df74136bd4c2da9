#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBUnknownList;
class cIKZExemplarCacheQueryDef;
class cIKZResExemplar;
class cIKZResExemplarCohort;

// A set of loaded exemplars and cohorts, each key at most once, with queries
// over the exemplars whose results it can keep up to date.
class cIKZExemplarCache : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA52EA0C8;
    static constexpr uint32 kServiceID = 0x2533DF21;

    // Posted, without data, when exemplars were added or removed with notify.
    static constexpr uint32 kCacheChangedMessage = 0x2537F799;
    // Tells the cache to take in the exemplars and cohorts of a newly
    // registered segment: data 1 its ID, data 2 non-zero to announce them.
    static constexpr uint32 kSegmentExemplarsAddedMessage = 0x2537D4ED;

    // False for a key already cached. notify updates the retained queries
    // and announces the change.
    virtual bool AddExemplar(cIKZResExemplar* exemplar, bool notify) = 0;
    // False for a key not cached; also false, the key forgotten all the
    // same, when the exemplar is not the object cached under it.
    virtual bool RemoveExemplar(cIKZResExemplar* exemplar, bool notify) = 0;
    virtual bool AddCohort(cIKZResExemplarCohort* cohort) = 0;
    // What inherited from the cohort inherits from its parent afterwards.
    virtual bool RemoveCohort(cIKZResExemplarCohort* cohort, bool notify) = 0;
    // out receives a new list with one reference.
    virtual bool PerformQuery(cIKZExemplarCacheQueryDef* query, cIHBUnknownList** out) = 0;
    virtual bool RegisterRetainedQuery(cIKZExemplarCacheQueryDef* query) = 0;
    virtual bool UnregisterRetainedQuery(uint32 queryID) = 0;
    // 0 reruns every self-updating retained query.
    virtual bool PerformRetainedQuery(uint32 queryID) = 0;
    // The list the cache keeps updating, with a reference for the caller.
    virtual bool GetRetainedQueryResult(uint32 queryID, cIHBUnknownList** out) = 0;
};
