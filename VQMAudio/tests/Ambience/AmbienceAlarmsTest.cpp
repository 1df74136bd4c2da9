/*
 * Drives the alarms with a clock the tests turn by hand and checks which start, stop and position
 * messages reach a recording sound system. The fixture holds one filed, visible occupant and hands
 * out instance numbers from 901 up. Run steps the clock by minutes and turns the messages of each
 * step into short strings. Tests that need other steps call Update themselves, and the odd time
 * lists get an alarms object of their own.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceAlarms.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kAlarmSound = 0x4000;

// A building's alarms under a clock the test turns a minute at a time.
class AmbienceAlarms : public testing::Test
{
protected:
    AmbienceAlarms()
    {
        // Both flags are needed: Add refuses an occupant that is filed but not visible.
        mOccupant.SetAllFlags(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible);
        // Equal minimum and maximum shrink the box to a point, so the sound's position is exactly
        // 100 and 200.
        mOccupant.mMin[0] = mOccupant.mMax[0] = 100.0f;
        mOccupant.mMin[2] = mOccupant.mMax[2] = 200.0f;
    }

    // The minutes from one clock time to another, in hours, with the day's
    // wrap; each minute is one update. What started and stopped, as
    // "start H:MM" and "stop H:MM".
    std::vector<std::string> Run(float from, float to)
    {
        std::vector<std::string> heard;
        int minute = int(std::lround(from * 60.0f));
        // An end before the start lies on the next day: 6.0 to 5.0 runs from minute 360 to 300 +
        // 1440 = 1740.
        const int last = int(std::lround(to * 60.0f)) + (to < from ? 24 * 60 : 0);
        for (; minute <= last; ++minute)
        {
            const int ofDay = minute % (24 * 60);
            // Messages stay in the list from earlier steps and runs, so only those past this mark
            // belong to this minute.
            const size_t before = mSounds.mPosted.size();
            mAlarms.Update(float(ofDay / 60) + float(ofDay % 60) / 60.0f, &mSounds);
            for (size_t i = before; i < mSounds.mPosted.size(); ++i)
            {
                const uint32 id = mSounds.mPosted[i].id;
                if (id == nVQMSoundEvent::kStartSound || id == nVQMSoundEvent::kStopSound)
                    heard.push_back(std::string(id == nVQMSoundEvent::kStartSound ? "start " : "stop ") +
                                    std::to_string(ofDay / 60) + ":" + (ofDay % 60 < 10 ? "0" : "") +
                                    std::to_string(ofDay % 60));
            }
        }
        return heard;
    }

    cFilterTestOccupant mOccupant{cIVQMOccupant::kTypeOccupant};
    cPostingGameSndSys mSounds;
    cVQMAudioObjectInstanceIds mIdentities;
    uint32 mNextInstance = 900;
    // Declared after the identities and the counter, since it is built from the first and its
    // lambda advances the second.
    cVQMAudioAmbienceAlarms mAlarms{mIdentities, [this] { return ++mNextInstance; }};
};
} // namespace

TEST_F(AmbienceAlarms, ALoopPlaysFromItsEvenTimeToTheNextAcrossMidnight)
{
    ASSERT_TRUE(mAlarms.Add(&mOccupant, kAlarmSound, {18.0f, 6.0f}, true, 12.0f));
    // Minute 720 to 719 + 1440 visits each minute of the day once, so a second start or stop would
    // show.
    EXPECT_EQ(Run(12.0f, 11.0f + 59.0f / 60.0f), (std::vector<std::string>{"start 18:00", "stop 6:00"}));
    // The loop's instance is the sound plus the occupant's identity, and it
    // starts where the occupant stands.
    const auto starts = mSounds.PostedOf(nVQMSoundEvent::kStartSound);
    const auto stops = mSounds.PostedOf(nVQMSoundEvent::kStopSound);
    EXPECT_EQ(starts[0].data[1], kAlarmSound + mIdentities.Get(&mOccupant));
    EXPECT_EQ(stops[0].data[0], starts[0].data[1]);
    EXPECT_EQ(starts[0].data[2], nVQMSoundEvent::kFlagPauseWithSimulation);
    const auto placed = mSounds.PostedOf(nVQMSoundEvent::kSetSoundPosition);
    EXPECT_EQ(placed[0].data[1], 100u);
    EXPECT_EQ(placed[0].data[3], 200u);
}

TEST_F(AmbienceAlarms, ALoopLoadedInsideItsWindowStartsAtOnce)
{
    ASSERT_TRUE(mAlarms.Add(&mOccupant, kAlarmSound, {18.0f, 6.0f}, true, 2.0f));
    // The clock begins inside the window, so the start is heard in the first minute and not at
    // 18:00.
    EXPECT_EQ(Run(2.0f, 7.0f), (std::vector<std::string>{"start 2:00", "stop 6:00"}));
}

TEST_F(AmbienceAlarms, AOneShotFiresOnceADayWithANewInstanceEachTime)
{
    ASSERT_TRUE(mAlarms.Add(&mOccupant, kAlarmSound, {7.5f}, false, 6.0f));
    // Noon is not needed here: 6:00 to 5:00 the next day passes 7:30 once, and the second run
    // passes it again.
    EXPECT_EQ(Run(6.0f, 5.0f), (std::vector<std::string>{"start 7:30"}));
    EXPECT_EQ(Run(6.0f, 8.0f), (std::vector<std::string>{"start 7:30"}));
    const auto starts = mSounds.PostedOf(nVQMSoundEvent::kStartSound);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].data[1], starts[1].data[1]);
}

TEST_F(AmbienceAlarms, TheDaysWrapFiresNothingInBetween)
{
    // The two times lie on either side of midnight: 23.995 comes after 23:59, which is about
    // 23.983. The step from there back to 0.0 passes both, and neither may fire.
    ASSERT_TRUE(mAlarms.Add(&mOccupant, kAlarmSound, {23.995f, 0.0f}, false, 23.0f));
    mAlarms.Update(23.0f + 59.0f / 60.0f, &mSounds);
    mAlarms.Update(0.0f, &mSounds);
    EXPECT_TRUE(mSounds.PostedOf(nVQMSoundEvent::kStartSound).empty());
}

TEST_F(AmbienceAlarms, OddTimeListsNeverSoundWhereTheyCannot)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<float> times;
        bool loop;
        size_t starts;
    };
    const Case cases[] = {
        {"a lone loop time has an empty window", {5.0f}, true, 0},
        {"NaN times", {nan, nan}, true, 0},
        {"a one-shot at NaN", {nan}, false, 0},
        {"a one-shot past the day's end", {25.0f}, false, 0},
        {"no times", {}, true, 0},
    };
    for (const Case& c : cases)
    {
        cVQMAudioObjectInstanceIds identities;
        // A constant instance number is enough, because no row expects a start.
        cVQMAudioAmbienceAlarms alarms(identities, [] { return 7u; });
        cPostingGameSndSys sounds;
        ASSERT_TRUE(alarms.Add(&mOccupant, kAlarmSound, c.times, c.loop, 0.0f)) << c.name;
        // Steps of 7 minutes do not divide the day evenly: the first day ends at minute 1435 and
        // the second begins at minute 2, so the two days test different minutes.
        for (int minute = 0; minute < 2 * 24 * 60; minute += 7)
            alarms.Update(float(minute % (24 * 60)) / 60.0f, &sounds);
        EXPECT_EQ(sounds.PostedOf(nVQMSoundEvent::kStartSound).size(), c.starts) << c.name;
    }
}

TEST_F(AmbienceAlarms, OnlyFiledVisibleOccupantsTakeAlarmsAndClearingStopsTheirLoops)
{
    cFilterTestOccupant hidden;
    hidden.SetAllFlags(cIVQMOccupant::kFlagFiled);
    cFilterTestOccupant helper;
    // Filed and visible like the fixture's occupant, so the auxiliary flag alone accounts for the
    // refusal.
    helper.SetAllFlags(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible |
                       cIVQMOccupant::kFlagAuxiliary);
    EXPECT_FALSE(mAlarms.Add(nullptr, kAlarmSound, {1.0f}, false, 0.0f));
    EXPECT_FALSE(mAlarms.Add(&hidden, kAlarmSound, {1.0f}, false, 0.0f));
    EXPECT_FALSE(mAlarms.Add(&helper, kAlarmSound, {1.0f}, false, 0.0f));

    const uint32 references = mOccupant.mRefCount;
    // At 2:00 the clock is inside the window from 1:00 to 3:00, so the update below starts the
    // loop and Clear has one to stop.
    ASSERT_TRUE(mAlarms.Add(&mOccupant, kAlarmSound, {1.0f, 3.0f}, true, 2.0f));
    // An alarm holds one reference to its occupant, and Clear must give it back.
    EXPECT_EQ(mOccupant.mRefCount, references + 1);
    mAlarms.Update(2.0f, &mSounds);
    mAlarms.Clear(&mSounds);
    EXPECT_EQ(mSounds.PostedOf(nVQMSoundEvent::kStopSound).size(), 1u);
    EXPECT_EQ(mOccupant.mRefCount, references);
    EXPECT_EQ(mAlarms.Count(), 0u);
    EXPECT_FALSE(mAlarms.Remove(&mOccupant, &mSounds));
}
