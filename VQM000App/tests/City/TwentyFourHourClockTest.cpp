/*
 * Checks the game clock's idle steps, visual time, pausing, cheats, tuning and saved record. The
 * fixture replaces the real tick source with a static counter, so a test decides how much real
 * time passes before each idle call. The clock posts its changes to a fake message server, and
 * TakePosts turns these into tuples that can be compared, emptying the server as it goes. Tests
 * therefore have to take or drop earlier posts before they look at the ones they want. The record
 * tests build the expected bytes by hand and compare them with what the clock writes, or feed them
 * to its reader.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cVQM24HourClock.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace
{
using ClockPost = std::tuple<uint32, uint64, uint64>; // type, data2, data3

constexpr uint32 kHourMsg = cVQM24HourClock::kHourChangedMessage;
constexpr uint32 kMinuteMsg = cVQM24HourClock::kMinuteChangedMessage;
constexpr uint32 kVisualHourMsg = cVQM24HourClock::kVisualHourChangedMessage;
constexpr uint32 kVisualMinuteMsg = cVQM24HourClock::kVisualMinuteChangedMessage;
constexpr uint32 kDayNightMsg = cVQM24HourClock::kDayNightMessage;
constexpr uint32 kPauseMsg = cVQM24HourClock::kPauseMessage;
constexpr uint32 kHiddenPauseMsg = cVQM24HourClock::kHiddenPauseMessage;

// Seconds since midnight, without wrapping: 12:01:01 gives 43200 + 60 + 1 = 43261.
uint32 ClockTime(uint32 hour, uint32 minute, uint32 second = 0)
{
    return hour * 3600 + minute * 60 + second;
}

class TwentyFourHourClockTest : public ::testing::Test
{
protected:
    // The tick source and the message server are in place before Renew makes the first clock, so
    // Init already runs on test time.
    TwentyFourHourClockTest()
    {
        sClockNow = 1000;
        cJXTimer::SetTickSource([] { return sClockNow; });
        WL::spMS2 = &mServer;
        Renew();
    }
    // The clock is released while the server and the tick source are still there. Setting a null
    // tick source then ends the use of the static counter.
    ~TwentyFourHourClockTest() override
    {
        mClock->Release();
        mServer.mPosted.clear();
        WL::spMS2 = nullptr;
        cJXTimer::SetTickSource(nullptr);
    }

    // A new clock, initialised now.
    void Renew()
    {
        // The constructor's call finds no clock yet. Later calls drop the fixture's reference to
        // the old one, the counterpart of the AddRef below. Posts made by Init are dropped as
        // well, so a test starts with an empty server.
        if (mClock)
            mClock->Release();
        mClock = new cVQM24HourClock;
        mClock->AddRef();
        mClock->Init();
        mServer.mPosted.clear();
    }

    uint32 TimeOfDay() const
    {
        // Built from the clock's separate getters, so a wrong hour, minute or second shows up as a
        // different total.
        return ClockTime(mClock->GetHour(), mClock->GetMinute(), mClock->GetSeconds());
    }

    // Sets the time of day with the visual time on it, and forgets the posts.
    void StartAt(uint32 seconds)
    {
        // The hour goes first because a change of hour sets the minutes and seconds back to zero;
        // set last, it would wipe them out.
        mClock->SetHour(int32(seconds / 3600));
        mClock->SetMinute(int32(seconds % 3600 / 60));
        mClock->SetSeconds(int32(seconds % 60));
        // Leaving the following mode and entering it again moves the visual time onto the new time
        // of day. Without this the next idle step could post visual changes that belong to the
        // setup.
        mClock->SetVisualTimeMode(cIVQM24HourClock::kVisualTimeMidnight);
        mClock->SetVisualTimeMode(cIVQM24HourClock::kVisualTimeFollows);
        TakePosts();
    }

    void Idle(uint64 realMilliseconds)
    {
        // The counter moves before the idle call, so the clock sees the whole interval at once. At
        // the default magnification of 100, 610 ms are 61 game seconds.
        sClockNow += realMilliseconds;
        mClock->OnIdle(0);
    }

    std::vector<ClockPost> TakePosts()
    {
        std::vector<ClockPost> posts;
        for (const auto& message : mServer.mPosted)
        {
            // Each post must name the clock twice, as the plain pointer and as the interface
            // object. Both are compared through the cIVQM24HourClock base.
            EXPECT_EQ(message->GetVoid1(), static_cast<cIVQM24HourClock*>(mClock));
            EXPECT_EQ(message->GetIHBUnknown(), static_cast<cIVQM24HourClock*>(mClock));
            posts.emplace_back(message->GetType(), message->GetData2(), message->GetData3());
        }
        mServer.mPosted.clear();
        return posts;
    }

    void Cheat(uint32 id, const char* typed)
    {
        // The message carries a bare pointer to the local string. That works because DoMessage is
        // called directly and returns before the string goes away.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        cJXString text(typed);
        message->SetType(cIHBCheatCodeManager::kCheatCodeEnteredMessage);
        message->SetData1(id);
        message->SetVoid2(static_cast<cIHBString*>(&text));
        mClock->DoMessage(message);
    }

    // Static because the tick source is a lambda without captures and cannot reach a member of the
    // fixture.
    static inline uint64 sClockNow = 0;
    cFakeMessageServer2 mServer;
    cVQM24HourClock* mClock = nullptr;
};

// Real time is collected until it makes a step of 61 game seconds, and one step never moves the
// clock by more than 1200. Minute messages come when a new five-minute block begins, not with each
// minute.
TEST_F(TwentyFourHourClockTest, IdleStepsAreAtLeast61AndAtMost1200GameSeconds)
{
    struct Case
    {
        const char* name;
        uint32 start;
        std::vector<uint64> realMilliseconds;
        uint32 expected;
        std::vector<ClockPost> posts;
    };
    // At magnification 100, 600 ms are 60 game seconds and too few for a step; 10 ms more make 61.
    // The 30 s stall would be 3000 game seconds and is cut to 1200. From 23:58 two seconds add
    // 200, giving 0:01:20. A step into a new hour reports minute 0 even when it lands later, as at
    // 4:10.
    const Case cases[] = {
        {"real time adds up to 61 game seconds", ClockTime(12, 0), {600, 10}, ClockTime(12, 1, 1), {}},
        {"a 30 s stall jumps 20 minutes",
         ClockTime(12, 0),
         {30000},
         ClockTime(12, 20),
         {{kMinuteMsg, 12, 20}, {kVisualMinuteMsg, 12, 20}}},
        {"same five-minute block", ClockTime(12, 3), {610}, ClockTime(12, 4, 1), {}},
        {"into the next block",
         ClockTime(12, 4, 1),
         {610},
         ClockTime(12, 5, 2),
         {{kMinuteMsg, 12, 5}, {kVisualMinuteMsg, 12, 5}}},
        {"past midnight",
         ClockTime(23, 58),
         {2000},
         ClockTime(0, 1, 20),
         {{kHourMsg, 0, 0}, {kMinuteMsg, 0, 0}, {kVisualHourMsg, 0, 0}, {kVisualMinuteMsg, 0, 0}}},
        {"into the day",
         ClockTime(3, 50),
         {12000},
         ClockTime(4, 10),
         {{kHourMsg, 4, 0},
          {kMinuteMsg, 4, 0},
          {kVisualHourMsg, 4, 0},
          {kVisualMinuteMsg, 4, 0},
          {kDayNightMsg, 1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new clock for each case, so real time left over from the case before cannot add to the
        // first step.
        Renew();
        StartAt(c.start);
        for (uint64 milliseconds : c.realMilliseconds)
            Idle(milliseconds);
        EXPECT_EQ(TimeOfDay(), c.expected);
        EXPECT_EQ(TakePosts(), c.posts);
    }
}

TEST_F(TwentyFourHourClockTest, FixedVisualTimeStaysWhileTheDayRunsOn)
{
    StartAt(ClockTime(19, 0));
    // No day or night post is expected, since the visual time was already in the day before the
    // change.
    mClock->SetVisualTimeMode(cIVQM24HourClock::kVisualTimeNoon);
    // 19:00 and noon are both day.
    EXPECT_EQ(TakePosts(), (std::vector<ClockPost>{{kVisualHourMsg, 12, 0}, {kVisualMinuteMsg, 12, 0}}));
    // Each idle call is capped at 20 minutes, so nine of them take 19:00 to 22:00. The visual hour
    // stays at 12, and night is judged by that hour.
    for (int i = 0; i < 9; ++i)
        Idle(30000);
    EXPECT_EQ(mClock->GetHour(), 22u);
    EXPECT_EQ(mClock->GetVisualHour(), 12u);
    EXPECT_FALSE(mClock->IsNight());
    TakePosts();

    // Following again jumps the visual time from 12:00 to 22:00, which crosses into night. The
    // last post carries 0 for night, where the idle test gets 1 for day.
    mClock->SetVisualTimeMode(cIVQM24HourClock::kVisualTimeFollows);
    EXPECT_EQ(mClock->GetVisualHour(), 22u);
    EXPECT_TRUE(mClock->IsNight());
    EXPECT_EQ(TakePosts(), (std::vector<ClockPost>{
                               {kVisualHourMsg, 22, 0}, {kVisualMinuteMsg, 22, 0}, {kDayNightMsg, 0, 0}}));
}

TEST_F(TwentyFourHourClockTest, NightRunsFromTheBeginHourToBeforeTheEndHour)
{
    for (uint32 hour = 0; hour < 24; ++hour)
    {
        mClock->SetVisualTimeMode(cIVQM24HourClock::kVisualTimeFollows);
        StartAt(ClockTime(hour, 30));
        // The night spans midnight, so the two comparisons are joined with "or": 23 passes the
        // first and 2 passes the second. Hour 20 is already night and hour 4 no longer is.
        EXPECT_EQ(mClock->IsNight(), hour >= 20 || hour < 4) << hour;
    }
}

// Setting the current hour is a no-op that keeps minutes and seconds. Another hour clears them, so
// 12:17:09 set to 27 becomes 3:00:00. Values wrap within their own unit without a carry: -1 is
// hour 23, 75 is minute 15 and -1 is second 59.
TEST_F(TwentyFourHourClockTest, SetHourWrapsAndAnnouncesOnlyAnotherHour)
{
    StartAt(ClockTime(12, 17, 9));
    mClock->SetHour(12);
    EXPECT_EQ(TimeOfDay(), ClockTime(12, 17, 9));
    EXPECT_TRUE(TakePosts().empty());

    mClock->SetHour(27);
    EXPECT_EQ(TimeOfDay(), ClockTime(3, 0));
    EXPECT_EQ(TakePosts(), (std::vector<ClockPost>{{kHourMsg, 3, 0}, {kMinuteMsg, 3, 0}}));

    mClock->SetHour(-1);
    mClock->SetMinute(75);
    mClock->SetSeconds(-1);
    EXPECT_EQ(TimeOfDay(), ClockTime(23, 15, 59));
}

// A maximum below the minimum is raised to it, so 10 and 5 give the range 10 to 10. The current
// magnification of 100 stays until somebody sets it again.
TEST_F(TwentyFourHourClockTest, MagnificationStaysWithinItsRange)
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    float magnification = 0.0f;
    mClock->SetTimeMagnificationMinMax(10.0f, 5.0f);
    mClock->GetTimeMagnificationMinMax(minimum, maximum);
    EXPECT_EQ(minimum, 10.0f);
    EXPECT_EQ(maximum, 10.0f);
    mClock->GetTimeMagnification(magnification);
    EXPECT_EQ(magnification, 100.0f) << "the range does not re-clamp";

    // With both bounds at 10, a lower value, a higher value and NaN must end at 10. NaN compares
    // false with everything, so a clamp that merely tests "below" and "above" would let it
    // through.
    for (const float asked : {3.0f, 50.0f, NAN})
    {
        mClock->SetTimeMagnification(asked);
        mClock->GetTimeMagnification(magnification);
        EXPECT_EQ(magnification, 10.0f) << asked;
    }
}

// Pauses nest, and the two counts are independent. Posts come when a count leaves zero or returns
// to it, which is why two pauses and three resumes give one post each way.
TEST_F(TwentyFourHourClockTest, StopwatchRunsOnlyWhenBothPauseCountsAreZero)
{
    mClock->Pause(true);
    mClock->Pause(true);
    mClock->HiddenPause(true);
    Idle(10000);
    mClock->Pause(false);
    mClock->Pause(false);
    mClock->Pause(false); // one too many: ignored
    EXPECT_FALSE(mClock->IsPaused());
    EXPECT_TRUE(mClock->IsHiddenPaused());
    // The visible pause is over but the hidden one still holds, so these ten seconds pass without
    // moving the clock.
    Idle(10000);
    EXPECT_EQ(TimeOfDay(), ClockTime(12, 0));
    mClock->HiddenPause(false);
    mClock->HiddenPause(false);
    EXPECT_EQ(TakePosts(),
              (std::vector<ClockPost>{
                  {kPauseMsg, 1, 0}, {kHiddenPauseMsg, 1, 0}, {kPauseMsg, 0, 0}, {kHiddenPauseMsg, 0, 0}}));

    // The 20 s spent paused must not arrive as one big step on the first idle call after the
    // pause. Then 620 ms give 62 game seconds, so 12:01:02.
    Idle(0);
    EXPECT_EQ(TimeOfDay(), ClockTime(12, 0)) << "paused time does not count";
    Idle(620);
    EXPECT_EQ(TimeOfDay(), ClockTime(12, 1, 2));
}

// A cheat without its argument changes nothing: the hour stays 7 and the magnification stays 500.
// The command word is matched without regard to case, as "PAUSE" and "resume" both work.
TEST_F(TwentyFourHourClockTest, CheatsSetTheHourAndDriveTheStopwatch)
{
    Cheat(cVQM24HourClock::kCheatWhatTimeIzIt, "WhatTimeIzIt 7");
    EXPECT_EQ(TimeOfDay(), ClockTime(7, 0));
    Cheat(cVQM24HourClock::kCheatWhatTimeIzIt, "WhatTimeIzIt");
    EXPECT_EQ(TimeOfDay(), ClockTime(7, 0));

    Cheat(cVQM24HourClock::kCheatStopwatch, "Stopwatch PAUSE");
    EXPECT_TRUE(mClock->IsPaused());
    Cheat(cVQM24HourClock::kCheatStopwatch, "Stopwatch resume");
    EXPECT_FALSE(mClock->IsPaused());
    Cheat(cVQM24HourClock::kCheatStopwatch, "Stopwatch magnify 500");
    float magnification = 0.0f;
    mClock->GetTimeMagnification(magnification);
    EXPECT_EQ(magnification, 500.0f);
    Cheat(cVQM24HourClock::kCheatStopwatch, "Stopwatch magnify");
    mClock->GetTimeMagnification(magnification);
    EXPECT_EQ(magnification, 500.0f);
}

// The record's fields after the version, as saved.
struct ClockRecord
{
    // The tests fill this record with positional braces, so a field added in the middle would
    // shift their values.
    uint16 version = 2;
    int32 pauses = 0;
    float magnification = 100.0f;
    float maximum = 2000.0f;
    uint32 timeOfDay = 0;
    uint32 nightBegins = 20;
    uint32 nightEnds = 4;
};

std::vector<uint8> ClockRecordBytes(const ClockRecord& record)
{
    cJXMemOStream out;
    out.SetUint16(record.version);
    out.SetSint32(record.pauses);
    out.SetFloat32(record.magnification);
    out.SetFloat32(record.maximum);
    out.SetUint32(record.timeOfDay);
    // Records up to version 1 hold 1 + 8 + 1 = 10 further bytes between the time of day and the
    // night hours. A reader that did not skip them would take the night hours from the wrong
    // place.
    if (record.version <= 1)
    {
        out.SetUint8(3);
        out.SetUint64(123456);
        out.SetUint8(1);
    }
    out.SetUint32(record.nightBegins);
    out.SetUint32(record.nightEnds);
    return out.GetBytes();
}

// The record keeps the pause count, so a clock saved while paused comes back paused. The minimum
// of 1 set here has no field in the expected bytes.
TEST_F(TwentyFourHourClockTest, RecordRoundTrips)
{
    StartAt(ClockTime(17, 42, 5));
    mClock->Pause(true);
    mClock->SetTimeMagnificationMinMax(1.0f, 300.0f);
    // Set after the range, so that 250 is clamped against 1 to 300 and stays as it is.
    mClock->SetTimeMagnification(250.0f);
    cJXMemOStream out;
    ASSERT_TRUE(mClock->Write(out));
    EXPECT_EQ(out.GetBytes(), ClockRecordBytes({2, 1, 250.0f, 300.0f, ClockTime(17, 42, 5), 20, 4}));

    Renew();
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    ASSERT_TRUE(mClock->Read(in));
    EXPECT_EQ(TimeOfDay(), ClockTime(17, 42, 5));
    EXPECT_TRUE(mClock->IsPaused());
    float magnification = 0.0f;
    mClock->GetTimeMagnification(magnification);
    EXPECT_EQ(magnification, 250.0f);
}

TEST_F(TwentyFourHourClockTest, ReadBringsOutOfRangeValuesBackAndSkipsTheOldStopwatch)
{
    struct Case
    {
        const char* name;
        ClockRecord record;
        uint32 timeOfDay;
        float magnification;
        uint32 nightBegins;
        uint32 nightEnds;
    };
    // 90000 seconds are 25 hours and wrap to 3600; hours 44 and 28 wrap to 20 and 4. A
    // magnification of 5000 falls to the maximum of 300 from the same record. With NaN in both
    // fields the magnification becomes 0.05.
    const Case cases[] = {
        {"version 1 carries a stopwatch", {1, 0, 80.0f, 2000.0f, 3600, 21, 5}, 3600, 80.0f, 21, 5},
        {"time and hours wrap", {2, 0, 80.0f, 2000.0f, 90000, 44, 28}, 3600, 80.0f, 20, 4},
        {"magnification above the maximum read", {2, 0, 5000.0f, 300.0f, 0, 20, 4}, 0, 300.0f, 20, 4},
        {"not a number", {2, 0, NAN, NAN, 0, 20, 4}, 0, 0.05f, 20, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Renew();
        const std::vector<uint8> bytes = ClockRecordBytes(c.record);
        cJXMemIStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(mClock->Read(in));
        EXPECT_EQ(TimeOfDay(), c.timeOfDay);
        float magnification = 0.0f;
        mClock->GetTimeMagnification(magnification);
        EXPECT_EQ(magnification, c.magnification);
        EXPECT_EQ(mClock->GetEventHour(0), c.nightBegins);
        EXPECT_EQ(mClock->GetEventHour(1), c.nightEnds);
        // There are two event hours, the begin and the end of the night; an index past them
        // answers 0.
        EXPECT_EQ(mClock->GetEventHour(2), 0u);
    }
}

// The record lacks its last byte, so the failure comes at the last field. The reader must have
// read everything before it changes the clock, or the time, the pause count or the begin hour
// would already be new.
TEST_F(TwentyFourHourClockTest, ShortRecordFailsAndLeavesTheClock)
{
    StartAt(ClockTime(9, 30));
    std::vector<uint8> bytes = ClockRecordBytes({2, 4, 80.0f, 2000.0f, 3600, 21, 5});
    bytes.pop_back();
    cJXMemIStream in(bytes.data(), bytes.size());
    EXPECT_FALSE(mClock->Read(in));
    EXPECT_EQ(TimeOfDay(), ClockTime(9, 30));
    EXPECT_FALSE(mClock->IsPaused());
    EXPECT_EQ(mClock->GetEventHour(0), 20u);
}

TEST_F(TwentyFourHourClockTest, TuningSetsMagnificationAndNightHoursThatItHas)
{
    cFakeExemplar tuning;
    const cJXVariant magnification(5000.0f);
    tuning.mProperties.AddProperty(0x897E709F, &magnification, false);
    tuning.mProperties.AddProperty(0x09B73421, uint32(18), false);
    auto* resources = new cRecordingResourceManager;
    resources->AddRef();
    resources->mObjects[{cIKZResExemplar::kType, 0xE7E2C2DB, 0xE9590E52}] =
        static_cast<cIKZResExemplar*>(&tuning);
    // The clock reads its tuning in Init, so the resource manager is installed just around Renew.
    // The results below are checked after it has gone, which shows that the clock keeps its own
    // values.
    WL::spRM = resources;
    Renew();
    WL::spRM = nullptr;
    resources->Release();

    float read = 0.0f;
    mClock->GetTimeMagnification(read);
    // The tuned 5000 is held to the maximum of 2000. The tuning has no end hour, so that one keeps
    // its default of 4.
    EXPECT_EQ(read, 2000.0f);
    EXPECT_EQ(mClock->GetEventHour(0), 18u);
    EXPECT_EQ(mClock->GetEventHour(1), 4u);
}
} // namespace
