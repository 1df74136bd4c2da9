#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cVQMDataHistory.h"

#include <functional>
#include <map>

class cIHBMessage2Standard;

// The city's history warehouse. Samples arrive as messages, one a day per
// ID, the last of a day winning; once a year every unlimited series is
// thinned, the older the coarser, a few series a day in slices of about
// 5 ms. Simulation thread only; it holds no lock.
class cVQMHistoryWarehouse : public cIVQMHistoryWarehouse, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x89EFA536;
    // Data 1 the history ID, data 2 the value or the length.
    static constexpr uint32 kMsgRecordHistoryData = 0x89EFA536;
    static constexpr uint32 kMsgSetHistoryDataQueueLength = 0x89EFA537;
    static constexpr uint32 kMsgSimNewDay = 0x66956814;
    static constexpr uint32 kMsgSimNewYear = 0x66956817;
    // The simulator's day and year intervals, and the agent flags that run
    // whether or not the city is founded.
    static constexpr int kDayInterval = 4;
    static constexpr int kYearInterval = 7;
    static constexpr uint32 kAgentAlways = 3;
    static constexpr uint16 kRecordVersion = 2;
    // A saved date that stands for the day after the one before it.
    static constexpr uint32 kNextDayMarker = 0xCDCDCDCD;
    // The longest a daily slice of thinning should take.
    static constexpr uint64 kSliceMilliseconds = 5;

    using Series = std::map<uint32, cVQMDataHistory>;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<uint64()>;

    cVQMHistoryWarehouse();
    cVQMHistoryWarehouse(const cVQMHistoryWarehouse&) = delete;
    cVQMHistoryWarehouse& operator=(const cVQMHistoryWarehouse&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // At a count of 1 or less the warehouse is destroyed.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool GetCount(uint32 id, const cIHBDate& from, const cIHBDate& to, float& count) override;
    bool GetTrend(uint32 id, const cIHBDate& from, const cIHBDate& to, float& slope,
                  float& intercept) override;
    bool GetMinMaxAverage(uint32 id, const cIHBDate& from, const cIHBDate& to, float& min, float& max,
                          float& average) override;
    bool GetPoint(uint32 id, const cIHBDate& date, float& value) override;
    bool Coalesce(uint32 id, const cIHBDate& from, const cIHBDate& to, int mode) override;
    bool Dispose(uint32 id, const cIHBDate& from, const cIHBDate& to) override;
    bool Dispose(uint32 id) override;
    bool RecordHistoryData(uint32 id, int32 value) override;
    bool SetHistoryDataQueueLength(uint32 id, uint32 length) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    // A failed read leaves the warehouse as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // The clock that times the thinning slices; the stopwatches' by default.
    void SetClock(Clock clock);
    const Series& GetSeries() const { return mSeries; }

private:
    enum eCoalescing : int32
    {
        kIdle = 0,
        kRequested = 1,
        kRunning = 2,
    };

    ~cVQMHistoryWarehouse() = default;

    bool Store(uint32 id, int32 value);
    bool SetSize(uint32 id, int32 length);
    cVQMDataHistory& GetKeyVector(uint32 id);
    cVQMDataHistory* Find(uint32 id);
    // The series when samples lie in from..to.
    cVQMDataHistory* FindWithNodesIn(uint32 id, uint32 from, uint32 to);
    bool DoDailySimulation(uint32 unused);
    bool EndSlice(int32 perDay);
    void VariableCoalesce(uint32 id);

    // The operations on day numbers.
    bool Trend(cVQMDataHistory& series, uint32 from, uint32 to, float& slope, float& intercept);
    bool Point(cVQMDataHistory& series, uint32 date, float& value);
    bool CoalesceDays(uint32 id, uint32 from, uint32 to, int mode);
    bool DisposeDays(uint32 id, uint32 from, uint32 to);

    static bool ReadSeries(cIHBIStream& stream, uint16 version, cVQMDataHistory& series);
    void Register(bool add);

    Series mSeries;
    bool mbInitialised = false;
    uint32 mRefCount = 0;
    int32 mCoalescing = kIdle;
    Series::iterator mCursor;
    int32 mBatchCounter = 0;
    Clock mClock;
    uint64 mSliceStart = 0;
};
