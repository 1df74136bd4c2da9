/*
 * Keeps a date-ordered series of integer samples for each history ID, answers statistics over date
 * ranges, and saves and loads the lot. Samples travel as messages: RecordHistoryData sends one,
 * DoMessage receives it and Store files it under the simulator's date. A new-year message requests
 * thinning, and later new-day messages walk mCursor through the map in short slices until it
 * reaches the end. The cursor outlives each call, so map entries must not be erased while a run is
 * under way; disposing of a series empties its samples but keeps its entry.
 */
#include "VQM000App/City/cVQMHistoryWarehouse.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/City/cStatVecRange.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <iterator>
#include <limits>

namespace
{
cJXDate Day(uint32 dayNumber)
{
    // The date given here is only a starting value; Set replaces it with the wanted day.
    cJXDate date(1, 1, 2000);
    date.Set(dayNumber);
    return date;
}

// Milliseconds on the stopwatches' clock since the warehouse was made, so
// that a headless run's fake clock times the slices as it times the days.
cVQMHistoryWarehouse::Clock StopwatchClock()
{
    cJXTimer stopwatch;
    stopwatch.Start();
    // The lambda holds its own copy of the started stopwatch, so all readings count from the same
    // start and can be subtracted from one another.
    return [stopwatch]
    {
        unsigned long long elapsed = 0;
        stopwatch.GetElapsedTime(elapsed);
        return uint64(elapsed);
    };
}

// The bucket a sample falls in when a stretch is coalesced, and the date the
// bucket's first sample takes. Months key with their year, so that the same
// month of two years never merges.
int64 BucketKey(int mode, const cJXDate& date)
{
    // Keys need only differ between neighbouring buckets. By month, December 2023 gives 24288 and
    // January 2024 gives 24289; by half-year, June 2024 gives 4048 and July 4049; by five years,
    // 2020 to 2024 all give 404.
    const int64 year = date.Year();
    switch (mode)
    {
    case 0:
        return year * 12 + date.Month();
    case 1:
        return 2 * year + (date.Month() - 1) / 6;
    case 2:
        return year;
    default:
        return year / 5;
    }
}

uint32 BucketStart(int mode, const cJXDate& first)
{
    // A half-year starts in month 1 or 7. The five-year mode uses 1 January of the sample's own
    // year, so a bucket whose first sample is from May 2022 is dated 1 January 2022, not 2020.
    const uint32 month = mode == 0 ? first.Month() : mode == 1 && first.Month() > 6 ? 7 : 1;
    return cJXDate(month, 1, first.Year()).DayNumber();
}

// 1 January of a year, kept to the calendar's first years.
uint32 FirstOfYear(int64 year)
{
    // The year is signed so that going back 500 years from year 300 gives -200 and is raised to 1,
    // rather than wrapping to a huge number.
    return cJXDate(1, 1, uint32(year < 1 ? 1 : year)).DayNumber();
}

cIHBDate* SimDate()
{
    return WL::spSimulator ? WL::spSimulator->GetSimDate() : nullptr;
}

void Consider(float value, float& min, float& max, double& sum, int64& count)
{
    min = value < min ? value : min;
    max = value > max ? value : max;
    sum += value;
    ++count;
}
} // namespace

// Members are initialised in declaration order, and mSeries is declared before mCursor, so the map
// exists when its end is taken.
cVQMHistoryWarehouse::cVQMHistoryWarehouse() : mCursor(mSeries.end()), mClock(StopwatchClock()) {}

bool cVQMHistoryWarehouse::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    // The casts matter: with several base classes each base can have its own address, and the void
    // pointer would hide a wrong one. An unknown interface leaves out untouched and adds no
    // reference.
    case cIHBUnknown::kIID:
    case cIVQMHistoryWarehouse::kIID:
        *out = static_cast<cIVQMHistoryWarehouse*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMHistoryWarehouse::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMHistoryWarehouse::Release()
{
    // The count starts at 0, so a Release without any AddRef also destroys the object. No member
    // may be touched after the delete.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMHistoryWarehouse::Init()
{
    Register(true);
    // Served each day and each year, before and after the city is founded.
    if (cIVQMSimulator* simulator = WL::spSimulator)
        for (int interval : {kDayInterval, kYearInterval})
            simulator->AddAgent(this, interval, cJXString("cVQMHistoryWarehouse"), kAgentAlways);
    mCoalescing = kIdle;
    mbInitialised = true;
    return true;
}

bool cVQMHistoryWarehouse::Shutdown()
{
    // Only the sources of messages are cut off; the series stay in memory and can still be
    // queried.
    Register(false);
    if (cIVQMSimulator* simulator = WL::spSimulator)
        simulator->RemoveAgent(this);
    mbInitialised = false;
    return true;
}

void cVQMHistoryWarehouse::Register(bool add)
{
    // One list serves both directions, so Shutdown drops exactly what Init subscribed to. The day
    // and year messages are not in it, as Init arranges those with the simulator.
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, this, {kMsgRecordHistoryData, kMsgSetHistoryDataQueueLength}, add);
}

void cVQMHistoryWarehouse::SetClock(Clock clock)
{
    // DoDailySimulation calls the clock whenever thinning is under way, so it must be callable; an
    // empty std::function throws when called.
    mClock = std::move(clock);
}

cVQMDataHistory* cVQMHistoryWarehouse::Find(uint32 id)
{
    // Looks up without creating, so a query for an unknown ID adds no empty series. GetKeyVector
    // is the variant that creates one, for writers.
    const auto found = mSeries.find(id);
    return found == mSeries.end() ? nullptr : &found->second;
}

cVQMDataHistory* cVQMHistoryWarehouse::FindWithNodesIn(uint32 id, uint32 from, uint32 to)
{
    cVQMDataHistory* series = Find(id);
    return series && !cVecRange(series->nodes, from, to, false).Empty() ? series : nullptr;
}

cVQMDataHistory& cVQMHistoryWarehouse::GetKeyVector(uint32 id)
{
    return mSeries[id];
}

bool cVQMHistoryWarehouse::GetCount(uint32 id, const cIHBDate& from, const cIHBDate& to, float& count)
{
    cVQMDataHistory* series = Find(id);
    if (!series)
        return false;
    const cVecRange range(series->nodes, from.DayNumber(), to.DayNumber(), true);
    count = float(std::distance(range.begin(), range.end()));
    return true;
}

bool cVQMHistoryWarehouse::GetTrend(uint32 id, const cIHBDate& from, const cIHBDate& to, float& slope,
                                    float& intercept)
{
    cVQMDataHistory* series = Find(id);
    return series && Trend(*series, from.DayNumber(), to.DayNumber(), slope, intercept);
}

bool cVQMHistoryWarehouse::Trend(cVQMDataHistory& series, uint32 from, uint32 to, float& slope,
                                 float& intercept)
{
    const cStatVecRange range(series.nodes, from, to);
    if (range.Empty())
        return false;
    if (range.deviationX != 0)
    {
        // Least-squares line. For points (1, 10) and (3, 20) the correlation is 1 and the
        // deviations are 5 and 1, so the slope is 5 and the intercept (30 - 5 * 4) / 2 = 5.
        slope = float(range.correlation * range.deviationV / range.deviationX);
        intercept = float((range.sumV - slope * range.sumX) / double(range.count));
    }
    else
    {
        // With no spread along x the division above is impossible, so the line is flat through the
        // first sample.
        slope = 0;
        intercept = float(range.begin()->value);
    }
    return true;
}

bool cVQMHistoryWarehouse::GetPoint(uint32 id, const cIHBDate& date, float& value)
{
    cVQMDataHistory* series = Find(id);
    return series && Point(*series, date.DayNumber(), value);
}

bool cVQMHistoryWarehouse::Point(cVQMDataHistory& series, uint32 date, float& value)
{
    float slope = 0;
    // Asks for the trend over a single day and takes its intercept as the value; the slope is
    // dropped.
    return !series.nodes.empty() && Trend(series, date, date, slope, value);
}

bool cVQMHistoryWarehouse::GetMinMaxAverage(uint32 id, const cIHBDate& from, const cIHBDate& to, float& min,
                                            float& max, float& average)
{
    cVQMDataHistory* series = Find(id);
    if (!series || series->nodes.empty())
        return false;
    const uint32 first = from.DayNumber(), last = to.DayNumber();
    // The lower bound of the maximum is the negated max, because numeric_limits<float>::min() is
    // the smallest positive normal value and would hide negative samples.
    float low = std::numeric_limits<float>::max(), high = -std::numeric_limits<float>::max();
    double sum = 0;
    int64 count = 0;
    bool atFirst = false, atLast = false;
    for (const cVQMHistoryNode& node : cVecRange(series->nodes, first, last, false))
    {
        atFirst = atFirst || node.date == first;
        atLast = atLast || node.date == last;
        Consider(float(node.value), low, high, sum, count);
    }
    // The ends take part even where no sample was taken.
    float estimate = 0;
    if (!atFirst && Point(*series, first, estimate))
        Consider(estimate, low, high, sum, count);
    if (!atLast && Point(*series, last, estimate))
        Consider(estimate, low, high, sum, count);
    min = low;
    max = high;
    // A plain mean over samples and end estimates, not weighted by the days between them: 4 and 8
    // with ends of 3 and 9 give 24 / 4 = 6.
    average = float(sum / double(count));
    return true;
}

bool cVQMHistoryWarehouse::Coalesce(uint32 id, const cIHBDate& from, const cIHBDate& to, int mode)
{
    return CoalesceDays(id, from.DayNumber(), to.DayNumber(), mode);
}

bool cVQMHistoryWarehouse::CoalesceDays(uint32 id, uint32 from, uint32 to, int mode)
{
    cVQMDataHistory* series = FindWithNodesIn(id, from, to);
    if (!series)
        return false;
    const cVecRange range(series->nodes, from, to, false);
    if (mode < 0 || mode > 3)
        return true;
    // FindWithNodesIn has ensured that the range holds a sample, so its beginning can be read. By
    // month, samples of 3 January = 5, 9 January = 7 and 2 February = 6 become 1 January = 5 and 2
    // February = 6.
    auto bucket = range.begin();
    int64 key = BucketKey(mode, Day(bucket->date));
    for (auto node = std::next(bucket); node != range.end(); ++node)
    {
        const int64 nodeKey = BucketKey(mode, Day(node->date));
        if (nodeKey == key)
            continue;
        // The bucket closes: its first sample stands for it from its start.
        bucket->date = BucketStart(mode, Day(bucket->date));
        // Both node and the range's end are used after this erase, so the container must keep its
        // other iterators valid, as a linked list does.
        series->nodes.erase(std::next(bucket), node);
        bucket = node;
        key = nodeKey;
    }
    // The bucket still open may go on past the stretch, so it stays as it is.
    return true;
}

bool cVQMHistoryWarehouse::Dispose(uint32 id, const cIHBDate& from, const cIHBDate& to)
{
    return DisposeDays(id, from.DayNumber(), to.DayNumber());
}

bool cVQMHistoryWarehouse::DisposeDays(uint32 id, uint32 from, uint32 to)
{
    cVQMDataHistory* series = FindWithNodesIn(id, from, to);
    if (!series)
        return false;
    const cVecRange range(series->nodes, from, to, false);
    // The newest sample of the stretch is kept: of days 5, 9 and 14 only 14 remains. A lone sample
    // is therefore left in place, and the call still succeeds.
    series->nodes.erase(range.begin(), std::prev(range.end()));
    return true;
}

bool cVQMHistoryWarehouse::Dispose(uint32 id)
{
    cVQMDataHistory* series = Find(id);
    if (!series)
        return false;
    series->nodes.clear();
    return true;
}

bool cVQMHistoryWarehouse::RecordHistoryData(uint32 id, int32 value)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return false;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgRecordHistoryData);
    message->SetData1(id);
    // Widening through int64 keeps the sign: -5 becomes a 64-bit pattern whose low 32 bits
    // DoMessage turns back into -5.
    message->SetData2(uint64(int64(value)));
    return server->MessageSend(message);
}

bool cVQMHistoryWarehouse::SetHistoryDataQueueLength(uint32 id, uint32 length)
{
    return SetSize(id, int32(length));
}

bool cVQMHistoryWarehouse::Store(uint32 id, int32 value)
{
    cIHBDate* today = SimDate();
    if (!today)
        return false;
    const uint32 day = today->DayNumber();
    cVQMDataHistory& series = GetKeyVector(id);
    // A sample dated today or later has its value replaced and its date kept, so dates stay
    // strictly ascending even if the simulation date moves back.
    if (!series.nodes.empty() && series.nodes.back().date >= day)
    {
        series.nodes.back().value = value;
        return true;
    }
    // The oldest sample makes room before the new one goes in, so a full series of 3 stays at 3. A
    // limit of 0 means unlimited.
    if (series.maxLength != 0 && series.nodes.size() >= series.maxLength)
        series.nodes.pop_front();
    series.nodes.push_back({value, day});
    return true;
}

bool cVQMHistoryWarehouse::SetSize(uint32 id, int32 length)
{
    cVQMDataHistory& series = GetKeyVector(id);
    series.maxLength = uint32(length);
    // The sign is tested before the cast, since a negative length would become a huge size. Zero
    // or a negative length trims nothing.
    while (length > 0 && series.nodes.size() > size_t(length))
        series.nodes.pop_front();
    return true;
}

bool cVQMHistoryWarehouse::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgSimNewDay:
        return DoDailySimulation(uint32(standard->GetData1()));
    case kMsgSimNewYear:
        // A run that is requested or still under way is left alone, so a new year never sends the
        // cursor back to the start midway.
        if (mCoalescing == kIdle)
            mCoalescing = kRequested;
        return true;
    case kMsgRecordHistoryData:
        Store(uint32(standard->GetData1()), int32(standard->GetData2()));
        return true;
    case kMsgSetHistoryDataQueueLength:
        SetSize(uint32(standard->GetData1()), int32(standard->GetData2()));
        return true;
    default:
        return true;
    }
}

bool cVQMHistoryWarehouse::DoDailySimulation(uint32)
{
    if (mCoalescing == kIdle)
        return true;
    if (mCoalescing == kRequested)
    {
        mCursor = mSeries.begin();
        mBatchCounter = 0;
        mCoalescing = kRunning;
    }
    mSliceStart = mClock();
    if (mSeries.empty())
    {
        mCoalescing = kIdle;
        return true;
    }
    // A day thins at most a 365th of the series, plus one.
    const int32 perDay = int32(mSeries.size() / 365);
    for (;;)
    {
        if (mBatchCounter > perDay)
        {
            mBatchCounter = 0;
            return true;
        }
        if (mCursor == mSeries.end())
        {
            mCoalescing = kIdle;
            return false;
        }
        // Series with a length limit are passed over without using up the day's share, though the
        // time they take still counts.
        if (mCursor->second.maxLength == 0)
        {
            VariableCoalesce(mCursor->first);
            ++mBatchCounter;
        }
        ++mCursor;
        // The time is checked after the cursor has moved, so every slice gets past at least one
        // series, however slow that one was.
        if (mClock() - mSliceStart >= kSliceMilliseconds)
            return EndSlice(perDay);
    }
}

bool cVQMHistoryWarehouse::EndSlice(int32 perDay)
{
    // With the day's share unfinished, the counter is kept and the next call carries on with the
    // same batch.
    if (mBatchCounter <= perDay)
        return false;
    mBatchCounter = 0;
    return true;
}

void cVQMHistoryWarehouse::VariableCoalesce(uint32 id)
{
    cIHBDate* today = SimDate();
    if (!today)
        return;
    const int64 year = today->Year();
    const uint32 month = today->Month();
    // Last month and the current one keep their full detail. On 15 March 2024 the monthly stretch
    // runs from 1 January 2014 to 1 February 2024; in January the bound falls in the previous
    // year's December.
    const uint32 previousMonth = month == 1 ? cJXDate(12, 1, uint32(year - 1)).DayNumber()
                                            : cJXDate(month - 1, 1, uint32(year)).DayNumber();
    const uint32 y10 = FirstOfYear(year - 10), y50 = FirstOfYear(year - 50);
    const uint32 y100 = FirstOfYear(year - 100), y500 = FirstOfYear(year - 500);
    DisposeDays(id, 0, y500);
    CoalesceDays(id, y500, y100, 3);
    CoalesceDays(id, y100, y50, 2);
    CoalesceDays(id, y50, y10, 1);
    CoalesceDays(id, y10, previousMonth, 0);
}

bool cVQMHistoryWarehouse::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mSeries.size()));
    for (const auto& [id, series] : mSeries)
    {
        stream.SetUint32(id);
        stream.SetUint32(series.maxLength);
        stream.SetUint32(uint32(series.nodes.size()));
        uint32 written = 0;
        for (const cVQMHistoryNode& node : series.nodes)
        {
            // A marker date is written out as the real day it stands for, so 100 followed by a
            // marker is saved as 100 and 101.
            written = node.date == kNextDayMarker ? written + 1 : node.date;
            stream.SetUint32(written);
            stream.SetSint32(node.value);
        }
    }
    return !stream.GetError();
}

bool cVQMHistoryWarehouse::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 count = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion || !stream.GetUint32(count))
        return false;
    // Read whole before anything changes, so that a bad record loses nothing.
    Series read;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 id = 0;
        cVQMDataHistory series;
        if (!stream.GetUint32(id) || !ReadSeries(stream, version, series))
            return false;
        // An ID already in the warehouse, or present twice in the record, fails the whole read.
        if (mSeries.count(id) != 0 || !read.emplace(id, std::move(series)).second)
            return false;
    }
    if (stream.GetError())
        return false;
    // No ID clashes at this point, so merge moves every entry across. Map iterators survive it,
    // and mCursor stays usable.
    mSeries.merge(read);
    return true;
}

bool cVQMHistoryWarehouse::ReadSeries(cIHBIStream& stream, uint16 version, cVQMDataHistory& series)
{
    uint32 count = 0;
    if (!stream.GetUint32(series.maxLength) || !stream.GetUint32(count))
        return false;
    // Older games marked their unlimited series with 100.
    if (version == 1 && series.maxLength == 100)
        series.maxLength = 0;
    // Each sample is read before it takes memory, so a count beyond the
    // record's end ends at the first failed read.
    uint32 lastDate = 0;
    for (uint32 i = 0; i < count; ++i)
    {
        cVQMHistoryNode node;
        if (!stream.GetUint32(node.date) || !stream.GetSint32(node.value))
            return false;
        if (node.date == kNextDayMarker)
            node.date = lastDate + 1;
        // Restores the ascending order that Store keeps: a date not later than the last one only
        // replaces its value, so 100 = 4, 100 = 6, 98 = 7 loads as the single sample 100 = 7. A
        // leading sample dated 0 is dropped.
        if (node.date > lastDate)
        {
            series.nodes.push_back(node);
            lastDate = node.date;
        }
        else if (!series.nodes.empty())
            series.nodes.back().value = node.value;
    }
    return true;
}

uint32 cVQMHistoryWarehouse::GetHBCLSID() const
{
    return kCLSID;
}
