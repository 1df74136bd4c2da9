/*
 * Tests the store that keeps dated integer samples by series ID: how it records and trims them,
 * estimates between them, folds or drops old ones, spreads its yearly thinning over days, and
 * saves itself. Samples are stamped with the simulator's date, so the fixture publishes a
 * simulator whose date the helpers set before each recording. Send and Points work on mWarehouse,
 * so a test that needs a fresh warehouse swaps it in there and swaps it back before teardown.
 * WriteRecord and ReadRecord pass the saved bytes through a real save segment, which lets tests
 * compare or forge them.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/City/cVQMHistoryWarehouse.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using HistoryPoints = std::vector<std::pair<uint32, int32>>;

constexpr uint32 kHistoryID = 0x1234;
constexpr Key kHistoryKey{0x7E5A0002, 0, 0};

// Takes month, day, year in that order and gives the day number, the unit in which the nodes keep
// their dates.
uint32 HistoryDay(uint32 month, uint32 day, uint32 year)
{
    return cJXDate(month, day, year).DayNumber();
}

// A simulator whose date the test turns.
class cHistorySimulator : public cFakeSimulator
{
public:
    // Hands out the member itself, so a later Set on mDate is seen at the next recording without
    // any further call.
    cIHBDate* GetSimDate() override { return &mDate; }
    cHBDate mDate{1, 1, 2000};
};
} // namespace

class HistoryWarehouse : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // The simulator is published before Init and withdrawn only after Shutdown, so a date is
        // at hand for as long as the warehouse runs.
        WL::spSimulator = &mSimulator;
        mWarehouse->Init();
    }

    void TearDown() override
    {
        mWarehouse->Shutdown();
        WL::spSimulator = nullptr;
        SaveTest::TearDown();
    }

    // Returns the warehouse's own answer to the message. The thinning tests depend on it, as false
    // there means that the same day must be served again.
    bool Send(uint32 type, uint64 data1 = 0, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        return mWarehouse->DoMessage(message);
    }

    // One sample a day from the day given, as recorders send them.
    void RecordDaily(uint32 id, uint32 firstDay, const std::vector<int32>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            mSimulator.mDate.Set(firstDay + uint32(i));
            mWarehouse->RecordHistoryData(id, values[i]);
        }
    }

    // Records through messages, with gaps between days allowed. The value is widened to 64 bits
    // with its sign first, so -5 travels as 0xFFFFFFFFFFFFFFFB and its low 32 bits are still -5.
    // The simulator's date stays at the last point afterwards.
    void Fill(uint32 id, const HistoryPoints& points)
    {
        for (const auto& [day, value] : points)
        {
            mSimulator.mDate.Set(day);
            Send(cVQMHistoryWarehouse::kMsgRecordHistoryData, id, uint64(int64(value)));
        }
    }

    // An unknown ID and a series without samples both give an empty list; a test that must tell
    // them apart looks at GetSeries.
    HistoryPoints Points(uint32 id) const
    {
        HistoryPoints points;
        const auto found = mWarehouse->GetSeries().find(id);
        if (found != mWarehouse->GetSeries().end())
            for (const cVQMHistoryNode& node : found->second.nodes)
                points.emplace_back(node.date, node.value);
        return points;
    }

    std::string WriteRecord(const cVQMHistoryWarehouse& warehouse)
    {
        Segment segment = Open("history.dat", true, true);
        OStream out;
        EXPECT_TRUE(mOpened && segment->OpenOStream(kHistoryKey, Slot(out), true));
        EXPECT_TRUE(warehouse.Write(*out));
        segment->CloseOStream(out);
        // The bytes are fetched only after the stream is closed, from the same segment that was
        // just written.
        const std::string bytes = Get(*segment, kHistoryKey);
        segment->Close();
        return bytes;
    }

    bool ReadRecord(cVQMHistoryWarehouse& warehouse, const std::string& bytes)
    {
        Segment segment = Open("history.dat", true, true);
        EXPECT_TRUE(mOpened && Put(*segment, kHistoryKey, bytes));
        IStream in;
        EXPECT_TRUE(segment->OpenIStream(kHistoryKey, Slot(in)));
        // A refused record is an expected result in some tests, so it is returned, whereas trouble
        // with the segment itself fails the test above.
        const bool read = warehouse.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }

    cHistorySimulator mSimulator;
    cJXAutoRefCount<cVQMHistoryWarehouse> mWarehouse{new cVQMHistoryWarehouse};
    // A fixed base day, 1 March 2000, from which the tests count their offsets.
    const uint32 mDay = HistoryDay(3, 1, 2000);
};

TEST_F(HistoryWarehouse, KeepsOneSampleADayAndTrimsLimitedSeries)
{
    // Recorded through message server 2, as the simulators do.
    mSimulator.mDate.Set(mDay);
    mWarehouse->RecordHistoryData(1, 5);
    // A second sample on the same day replaces the first, so 7 stands alone.
    mWarehouse->RecordHistoryData(1, 7);
    EXPECT_EQ(Points(1), (HistoryPoints{{mDay, 7}}));

    mWarehouse->SetHistoryDataQueueLength(2, 3);
    RecordDaily(2, mDay, {1, 2, 3, 4, 5});
    EXPECT_EQ(Points(2), (HistoryPoints{{mDay + 2, 3}, {mDay + 3, 4}, {mDay + 4, 5}}));
    // Lowering the limit trims at once, without waiting for another sample: of the values 3, 4 and
    // 5 the oldest goes.
    Send(cVQMHistoryWarehouse::kMsgSetHistoryDataQueueLength, 2, 2);
    EXPECT_EQ(Points(2), (HistoryPoints{{mDay + 3, 4}, {mDay + 4, 5}}));
    // Zero lifts the limit, so the next sample joins the two kept ones and makes three.
    mWarehouse->SetHistoryDataQueueLength(2, 0);
    RecordDaily(2, mDay + 5, {6});
    EXPECT_EQ(Points(2).size(), 3u);

    // A length beyond the signed range is kept but trims nothing.
    RecordDaily(3, mDay, {1, 2, 3});
    mWarehouse->SetHistoryDataQueueLength(3, 0x80000000u);
    RecordDaily(3, mDay + 3, {4});
    EXPECT_EQ(Points(3).size(), 4u);
    EXPECT_EQ(mWarehouse->GetSeries().at(3).maxLength, 0x80000000u);
}

TEST_F(HistoryWarehouse, EstimatesPointsTrendsAndExtremes)
{
    // Between two samples the value runs in a straight line: day 15 lies halfway from 100 to 200
    // and gives 150. Before the first sample or after the last, the nearest one holds, so day 5
    // gives 100 and day 25 gives 200.
    Fill(kHistoryID, {{mDay + 10, 100}, {mDay + 20, 200}});
    struct PointCase
    {
        int32 offset;
        float value;
    };
    for (const PointCase& c : {PointCase{15, 150}, {5, 100}, {25, 200}, {10, 100}})
    {
        float value = 0;
        EXPECT_TRUE(mWarehouse->GetPoint(kHistoryID, cHBDate(mDay + c.offset), value));
        EXPECT_FLOAT_EQ(value, c.value) << "day +" << c.offset;
    }

    // The ends count, estimated where no sample was taken there.
    struct ExtremesCase
    {
        int32 from, to;
        float min, max, average;
    };
    // Days 12 to 18 hold no sample, so only the estimated ends 120 and 180 count and average 150.
    // Days 10 to 25 give 100, 200 and an estimated 200 at the end; their plain mean is 500/3, not
    // weighted by the days between them.
    for (const ExtremesCase& c : {ExtremesCase{12, 18, 120, 180, 150}, {10, 25, 100, 200, 500.0f / 3}})
    {
        float min = 0, max = 0, average = 0;
        EXPECT_TRUE(mWarehouse->GetMinMaxAverage(kHistoryID, cHBDate(mDay + c.from), cHBDate(mDay + c.to),
                                                 min, max, average));
        EXPECT_EQ((std::vector<float>{min, max}), (std::vector<float>{c.min, c.max}))
            << c.from << ".." << c.to;
        EXPECT_FLOAT_EQ(average, c.average) << c.from << ".." << c.to;
    }

    float count = 0, slope = 1, intercept = 0;
    EXPECT_TRUE(mWarehouse->GetCount(kHistoryID, cHBDate(mDay + 12), cHBDate(mDay + 18), count));
    // The two are the estimated ends of the range, as no sample falls inside it.
    EXPECT_EQ(count, 2);
    // The trend is fitted to the samples alone, with days counted from the start of the range:
    // (10, 100) and (20, 200) give slope 10 and intercept 0. Were the estimated ends 100 at day 0
    // and 200 at day 30 included, the slope would be 4.
    EXPECT_TRUE(mWarehouse->GetTrend(kHistoryID, cHBDate(mDay), cHBDate(mDay + 30), slope, intercept));
    EXPECT_FLOAT_EQ(slope, 10);
    EXPECT_FLOAT_EQ(intercept, 0);

    // One sample gives a flat line at its value, even for a range that begins 100 days after it.
    Fill(2, {{mDay, 42}});
    for (uint32 offset : {0u, 100u})
    {
        EXPECT_TRUE(
            mWarehouse->GetTrend(2, cHBDate(mDay + offset), cHBDate(mDay + offset + 5), slope, intercept));
        EXPECT_EQ(slope, 0);
        EXPECT_EQ(intercept, 42);
    }

    // Unknown IDs and empty series answer false and leave the outputs.
    mWarehouse->SetHistoryDataQueueLength(3, 0);
    float untouched = -1;
    EXPECT_FALSE(mWarehouse->GetPoint(3, cHBDate(mDay), untouched));
    EXPECT_FALSE(
        mWarehouse->GetMinMaxAverage(3, cHBDate(mDay), cHBDate(mDay), untouched, untouched, untouched));
    EXPECT_FALSE(mWarehouse->GetCount(4, cHBDate(mDay), cHBDate(mDay), untouched));
    EXPECT_EQ(untouched, -1);
}

TEST_F(HistoryWarehouse, CoalescesAndDisposesStretches)
{
    std::vector<int32> values;
    // Each value is its day's number within 2001, from 5 on 5 January to 59 on 28 February, so a
    // kept value tells which day it came from.
    for (int32 day = 5; day <= 31 + 28; ++day)
        values.push_back(day);
    RecordDaily(kHistoryID, HistoryDay(1, 5, 2001), values);
    EXPECT_TRUE(mWarehouse->Coalesce(kHistoryID, cHBDate(1, 1, 2001), cHBDate(2, 28, 2001), 0));
    const HistoryPoints points = Points(kHistoryID);
    // January folds into one sample, dated the first of the month but carrying its earliest value,
    // 5. February, which holds the newest sample, keeps all 28 of its own, so 1 + 28 = 29 remain.
    ASSERT_EQ(points.size(), 29u);
    EXPECT_EQ(points[0], std::make_pair(HistoryDay(1, 1, 2001), 5));
    EXPECT_EQ(points[1], std::make_pair(HistoryDay(2, 1, 2001), 32));
    EXPECT_EQ(points.back(), std::make_pair(HistoryDay(2, 28, 2001), 59));

    // The same month of two years stays two months.
    Fill(2, {{HistoryDay(3, 10, 2000), 1}, {HistoryDay(3, 10, 2001), 2}, {HistoryDay(4, 9, 2001), 3}});
    EXPECT_TRUE(mWarehouse->Coalesce(2, cHBDate(1, 1, 2000), cHBDate(12, 31, 2001), 0));
    EXPECT_EQ(Points(2),
              (HistoryPoints{
                  {HistoryDay(3, 1, 2000), 1}, {HistoryDay(3, 1, 2001), 2}, {HistoryDay(4, 9, 2001), 3}}));
    // A range that holds no sample is answered with false.
    EXPECT_FALSE(mWarehouse->Coalesce(2, cHBDate(1, 1, 1990), cHBDate(1, 1, 1991), 0));

    Fill(3, {{mDay, 1}, {mDay + 1, 2}, {mDay + 2, 3}, {mDay + 9, 4}});
    // The end day is left out of the range: the samples of days 0 and 1 go and that of day 2
    // stays.
    EXPECT_TRUE(mWarehouse->Dispose(3, cHBDate(mDay), cHBDate(mDay + 2)));
    EXPECT_EQ(Points(3), (HistoryPoints{{mDay + 2, 3}, {mDay + 9, 4}}));
    // The range covers day 9, but that is the newest sample and it is kept. The answer is true all
    // the same.
    EXPECT_TRUE(mWarehouse->Dispose(3, cHBDate(mDay + 9), cHBDate(mDay + 20)));
    EXPECT_EQ(Points(3).size(), 2u);
    // Without a range everything goes, the newest sample included, while an unknown ID below is
    // refused.
    EXPECT_TRUE(mWarehouse->Dispose(3));
    EXPECT_TRUE(Points(3).empty());
    EXPECT_FALSE(mWarehouse->Dispose(4));
}

// Series 1, 3 and 4 are unlimited; each has a half-year of 2015 that the
// yearly pass of 2030 folds into one sample. Series 2 is limited.
TEST_F(HistoryWarehouse, ThinsUnlimitedSeriesOneSliceADay)
{
    const HistoryPoints old = {{HistoryDay(3, 3, 2015), 1},
                               {HistoryDay(3, 4, 2015), 2},
                               {HistoryDay(4, 5, 2015), 3},
                               {HistoryDay(8, 5, 2015), 4}};
    for (uint32 id : {1u, 2u, 3u, 4u})
        Fill(id, old);
    // This length trims nothing, yet it counts as a limit and so keeps series 2 out of the yearly
    // pass.
    mWarehouse->SetHistoryDataQueueLength(2, 0x80000000u);
    mSimulator.mDate.Set(HistoryDay(1, 1, 2030));
    // The three samples from March and April become one, dated 1 January with the earliest value.
    // The August sample is the newest and stays as recorded.
    const HistoryPoints thinned = {{HistoryDay(1, 1, 2015), 1}, {HistoryDay(8, 5, 2015), 4}};

    EXPECT_TRUE(Send(cVQMHistoryWarehouse::kMsgSimNewDay));
    EXPECT_EQ(Points(1), old) << "no pass before the year message";
    EXPECT_TRUE(Send(cVQMHistoryWarehouse::kMsgSimNewYear));
    EXPECT_TRUE(Send(cVQMHistoryWarehouse::kMsgSimNewDay));
    // The year message only arms the pass. The first day after it thins series 1, while series 3
    // still has its old samples.
    EXPECT_EQ(Points(1), thinned);
    EXPECT_EQ(Points(3), old);
    // A year message during the pass does not restart it.
    EXPECT_TRUE(Send(cVQMHistoryWarehouse::kMsgSimNewYear));
    std::vector<bool> answers;
    for (int day = 0; day < 4; ++day)
        answers.push_back(Send(cVQMHistoryWarehouse::kMsgSimNewDay));
    // Only the third call asks for its day to be served again; by the last one the pass has
    // thinned both remaining unlimited series.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Points(2), old);
    EXPECT_EQ(Points(3), thinned);
    EXPECT_EQ(Points(4), thinned);
}

TEST_F(HistoryWarehouse, SlicesEndAfterFiveMillisecondsOrABatch)
{
    // 730 series: a day thins up to three, and a slice that ends early asks
    // to be served again the same day.
    // Without a clock of its own the warehouse reads the stopwatches' clock,
    // so that a headless run's fake clock times its slices too.
    struct SliceCase
    {
        uint64 millisecondsPerRead;
        bool ownClock;
        std::vector<bool> answers;
    };
    // With a clock that stands still, the first call gets through the day's whole batch. At 5 ms a
    // read the time is up early, so two calls answer false before the third completes the batch.
    for (const SliceCase& c :
         {SliceCase{0, true, {true}}, {5, true, {false, false, true}}, {5, false, {false, false, true}}})
    {
        // Static, so that the lambda captures nothing and the unary plus can turn it into a plain
        // function pointer. A static is initialised only once, hence the reset for each case.
        static uint64 sNow = 1;
        sNow = 1;
        const auto stopwatchTick = [] { return sNow += 5; };
        cJXTimer::SetTickSource(c.ownClock ? nullptr : +stopwatchTick);
        cJXAutoRefCount<cVQMHistoryWarehouse> warehouse(new cVQMHistoryWarehouse);
        uint64 now = 0;
        if (c.ownClock)
            warehouse->SetClock([&now, &c] { return now += c.millisecondsPerRead; });
        for (uint32 id = 0; id < 730; ++id)
            warehouse->SetHistoryDataQueueLength(id, 0);
        // Send talks to mWarehouse, so the new warehouse takes that place for the calls. The swap
        // back returns the initialised one for TearDown to shut down.
        std::swap(mWarehouse, warehouse);
        Send(cVQMHistoryWarehouse::kMsgSimNewYear);
        std::vector<bool> answers;
        for (size_t call = 0; call < c.answers.size(); ++call)
            answers.push_back(Send(cVQMHistoryWarehouse::kMsgSimNewDay));
        std::swap(mWarehouse, warehouse);
        // The tick source is shared by the whole process, so it is put back before the next case
        // or test can read it.
        cJXTimer::SetTickSource(nullptr);
        EXPECT_EQ(answers, c.answers) << c.millisecondsPerRead << " ms a read, own clock " << c.ownClock;
    }
}

TEST_F(HistoryWarehouse, RecordRoundTrips)
{
    // The series cover a negative value, the largest int32, and below a series that has a limit
    // entry but no samples.
    Fill(1, {{mDay, -5}, {mDay + 3, 7}});
    Fill(9, {{mDay + 1, 2147483647}});
    mWarehouse->SetHistoryDataQueueLength(9, 12);
    mWarehouse->SetHistoryDataQueueLength(4, 0);
    const std::string bytes = WriteRecord(*mWarehouse);
    // The record opens with a 16-bit version, 2, and a 32-bit count of series, 3, both with the
    // low byte first.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x02\x00\x03\x00\x00\x00", 6));

    cJXAutoRefCount<cVQMHistoryWarehouse> loaded(new cVQMHistoryWarehouse);
    EXPECT_TRUE(ReadRecord(*loaded, bytes));
    // Writing the loaded warehouse again and comparing bytes covers dates, values and the empty
    // series in one check.
    EXPECT_EQ(WriteRecord(*loaded), bytes);
    EXPECT_EQ(loaded->GetSeries().at(9).maxLength, 12u);
}

TEST_F(HistoryWarehouse, ReadsOlderAndRefusesBadRecords)
{
    const std::string version2 = std::string("\x02\x00", 2);
    const std::string version1 = std::string("\x01\x00", 2);
    const uint32 next = cVQMHistoryWarehouse::kNextDayMarker;
    struct ReadCase
    {
        const char* name;
        std::string bytes;
        bool read;
        HistoryPoints points;
        uint32 maxLength;
    };
    // After the version, the words are the series count, then for each series its ID, limit and
    // node count, followed by date and value pairs. A next-day marker means one day after the
    // previous date, counted from 0 at the start, so three markers give days 1, 2 and 3. In the
    // older-dates case the sample of day 0 leaves nothing, and day 30 after day 40 only changes
    // day 40's value to 2. The 0x10000000 counts claim far more than the bytes that follow.
    const ReadCase cases[] = {
        {"next-day dates",
         version2 + Words({1, 7, 0, 3, next, 10, next, 11, next, 12}),
         true,
         {{1, 10}, {2, 11}, {3, 12}},
         0},
        {"version 1 length 100 is unlimited", version1 + Words({1, 7, 100, 1, 50, 1}), true, {{50, 1}}, 0},
        {"older dates replace the last value",
         version2 + Words({1, 7, 5, 3, 0, 9, 40, 1, 30, 2}),
         true,
         {{40, 2}},
         5},
        {"repeated ID", version2 + Words({2, 7, 0, 0, 7, 0, 0}), false, {}, 0},
        {"ID already held", version2 + Words({1, 8, 0, 0}), false, {}, 0},
        {"version 3", std::string("\x03\x00", 2) + Words({0}), false, {}, 0},
        {"nodes beyond the end", version2 + Words({1, 7, 0, 0x10000000, 1, 1}), false, {}, 0},
        {"series beyond the end", version2 + Words({0x10000000, 7, 0, 0}), false, {}, 0},
    };
    for (const ReadCase& c : cases)
    {
        cJXAutoRefCount<cVQMHistoryWarehouse> warehouse(new cVQMHistoryWarehouse);
        // Series 8 is there beforehand: one case repeats its ID and must be refused, and it makes
        // the size below 1 after a refusal and 2 after a good read.
        warehouse->SetHistoryDataQueueLength(8, 4);
        EXPECT_EQ(ReadRecord(*warehouse, c.bytes), c.read) << c.name;
        std::swap(mWarehouse, warehouse);
        EXPECT_EQ(Points(7), c.points) << c.name;
        std::swap(mWarehouse, warehouse);
        // A failed read changes nothing.
        EXPECT_EQ(warehouse->GetSeries().size(), c.read ? 2u : 1u) << c.name;
        if (c.read)
        {
            EXPECT_EQ(warehouse->GetSeries().at(7).maxLength, c.maxLength) << c.name;
        }
    }
}
