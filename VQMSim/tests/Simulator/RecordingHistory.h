/*
 * Two calls store their arguments in public maps, which a test reads directly after running the
 * code it watches. Queries for counts, trends and points answer false even for recorded IDs, and
 * disposing removes nothing from the maps.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"

#include <map>

// History that keeps what is recorded and the queue lengths asked for.
class cRecordingHistory : public cUncounted<cIVQMHistoryWarehouse>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool GetCount(uint32, const cIHBDate&, const cIHBDate&, float&) override { return false; }
    bool GetTrend(uint32, const cIHBDate&, const cIHBDate&, float&, float&) override { return false; }
    bool GetMinMaxAverage(uint32, const cIHBDate&, const cIHBDate&, float&, float&, float&) override
    {
        return false;
    }
    bool GetPoint(uint32, const cIHBDate&, float&) override { return false; }
    bool Coalesce(uint32, const cIHBDate&, const cIHBDate&, int) override { return false; }
    bool Dispose(uint32, const cIHBDate&, const cIHBDate&) override { return false; }
    bool Dispose(uint32) override { return false; }
    bool RecordHistoryData(uint32 id, int32 value) override
    {
        // Keeps the last value per ID: recording 5 and then 7 under one ID leaves only 7, so
        // neither the number nor the order of calls can be checked.
        mRecorded[id] = value;
        return true;
    }
    bool SetHistoryDataQueueLength(uint32 id, uint32 length) override
    {
        mQueueLengths[id] = length;
        return true;
    }
    // Reading with operator[] adds a 0 for an absent ID; find or count tells whether it was
    // recorded at all.
    std::map<uint32, int32> mRecorded;
    std::map<uint32, uint32> mQueueLengths;
};
