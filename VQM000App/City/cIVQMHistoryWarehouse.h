#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBDate;

// The city's history warehouse: for each history ID a dated series of
// whole-number samples, one a simulation day, and the statistics over a
// stretch of it that the graphs draw.
class cIVQMHistoryWarehouse : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x69F4A803;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Each answers false, leaving its outputs untouched, when the ID has no
    // series. Dates compare as days and both ends are included.
    virtual bool GetCount(uint32 id, const cIHBDate& from, const cIHBDate& to, float& count) = 0;
    // The linear trend per day, with the intercept at from.
    virtual bool GetTrend(uint32 id, const cIHBDate& from, const cIHBDate& to, float& slope,
                          float& intercept) = 0;
    // The boundary values take part, measured or estimated.
    virtual bool GetMinMaxAverage(uint32 id, const cIHBDate& from, const cIHBDate& to, float& min, float& max,
                                  float& average) = 0;
    // The estimated value at a date.
    virtual bool GetPoint(uint32 id, const cIHBDate& date, float& value) = 0;
    // Keeps the first sample of each bucket of the stretch: mode 0 monthly,
    // 1 half-yearly, 2 yearly, 3 five-yearly.
    virtual bool Coalesce(uint32 id, const cIHBDate& from, const cIHBDate& to, int mode) = 0;
    // Removes all samples of the stretch but the latest.
    virtual bool Dispose(uint32 id, const cIHBDate& from, const cIHBDate& to) = 0;
    // Removes every sample; the series and its length stay.
    virtual bool Dispose(uint32 id) = 0;
    // Sent to every listener of the record message, the warehouse among them.
    virtual bool RecordHistoryData(uint32 id, int32 value) = 0;
    // 0 is unlimited; a longer series loses its oldest samples.
    virtual bool SetHistoryDataQueueLength(uint32 id, uint32 length) = 0;
};
