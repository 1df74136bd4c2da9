/*
 * Answers history queries from two maps that a test fills directly, one of samples by key and day
 * number, one of slopes by key. Counts and points come from the samples and trends from the
 * slopes, so neither map affects the other's answers. Recording and disposing return false and
 * change nothing.
 */
#pragma once
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"

#include <map>

// A history warehouse over samples a test places by day number; the trend
// of a key is whatever slope the test sets for it.
class cSampleWarehouse : public cUncounted<cIVQMHistoryWarehouse>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool GetCount(uint32 id, const cIHBDate& from, const cIHBDate& to, float& count) override
    {
        const auto series = mSamples.find(id);
        if (series == mSamples.end())
            return false;
        count = 0;
        // Both end days count: with samples on days 10, 12 and 15, the range 10 to 12 gives 2. A
        // reversed range gives 0, still with a true result.
        for (const auto& [day, value] : series->second)
            count += day >= from.DayNumber() && day <= to.DayNumber() ? 1 : 0;
        return true;
    }
    bool GetTrend(uint32 id, const cIHBDate&, const cIHBDate&, float& slope, float& intercept) override
    {
        // The dates play no part, so a key has the same slope over every period. Without a slope
        // the outputs stay as they were.
        const auto found = mSlopes.find(id);
        if (found == mSlopes.end())
            return false;
        slope = found->second;
        intercept = 0;
        return true;
    }
    bool GetMinMaxAverage(uint32, const cIHBDate&, const cIHBDate&, float&, float&, float&) override
    {
        return false;
    }
    bool GetPoint(uint32 id, const cIHBDate& date, float& value) override
    {
        const auto series = mSamples.find(id);
        if (series == mSamples.end())
            return false;
        const auto sample = series->second.find(date.DayNumber());
        // A day without a sample reads as -1 with a true result; false is kept for a key that has
        // no series.
        value = sample == series->second.end() ? -1.0f : sample->second;
        return true;
    }
    bool Coalesce(uint32, const cIHBDate&, const cIHBDate&, int) override { return false; }
    bool Dispose(uint32, const cIHBDate&, const cIHBDate&) override { return false; }
    bool Dispose(uint32) override { return false; }
    bool RecordHistoryData(uint32, int32) override { return false; }
    bool SetHistoryDataQueueLength(uint32, uint32) override { return false; }

    std::map<uint32, std::map<uint32, float>> mSamples;
    std::map<uint32, float> mSlopes;
};
