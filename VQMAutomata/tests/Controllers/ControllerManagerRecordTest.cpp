/*
 * Checks the record a controller manager writes when a city is saved and what another manager
 * makes of it when it is read back. The usual path fills mSaved, writes it with Saved, sometimes
 * alters the stored bytes with Change, and reads them into mLoaded with Load. Some tests look at
 * the bytes themselves, using offsets that follow the order in which the fields are written.
 * Loading alone does not finish the work: HandlePostCityInit afterwards drops controllers whose
 * template is gone and makes the others ready for lookups.
 */
#include "VQMAutomata/tests/Controllers/ControllerManagerWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace
{
const Key kControllerManagerRecordKey{0x7E57C010, 0, 1};
constexpr uint32 kTransientFlag = 0x8;
// A saved reference: 64-bit identity and class ID, or a null identity.
constexpr size_t kObjectBytes = 12;
constexpr size_t kNullObjectBytes = 8;
// Version and the clock (not saved in these tests) before the two times.
constexpr size_t kTimesOffset = 2 + kNullObjectBytes;
// Each time is a 4-byte hour and a 2-byte day, and there are two of them, the current and the
// previous. The entry count therefore sits at 10 + 12 = 22.
constexpr size_t kEntryCountOffset = kTimesOffset + 2 * (4 + 2);
// An entry starts with its occupant's reference and its controller count, so the first controller
// reference is at 22 + 4 + 12 + 4 = 42. This holds only if the entry's occupant is not null, as a
// null reference is 4 bytes shorter.
constexpr size_t kFirstControllerOffset = kEntryCountOffset + 4 + kObjectBytes + 4;

// Copies the bytes out because an offset such as 22 is not aligned for a uint32. The caller must
// make sure that four bytes are there.
uint32 Uint32At(const std::string& bytes, size_t offset)
{
    uint32 value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Loaded automata are different objects from the saved ones, so tests recognise them, and their
// order in the queue, by the x they stand at.
std::vector<float> QueuedXs(const tControllerQInfo& queuePoint)
{
    std::vector<float> xs;
    for (cIVQMAutomaton* automaton : queuePoint.queue)
    {
        float at[3];
        automaton->GetPosition(at);
        xs.push_back(at[0]);
    }
    return xs;
}
} // namespace

// A manager saved with its controllers and queue points into a package and
// read back into a fresh one.
class ControllerManagerRecord : public SaveTest, protected cControllerManagerWorld
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // Built after the save fixture is set up and destroyed before it is torn down, which is
        // why it is held in an optional.
        mDirectors.emplace();
        mSaved->AddRef();
        mSaved->Init();
        // mLoaded is left without Init; a test that needs it initialised does so itself.
        mLoaded->AddRef();
    }
    void TearDown() override
    {
        // The managers go first, while the occupants and directors they may still refer to exist.
        mSaved->Release();
        mLoaded->Release();
        mOccupants.clear();
        mDirectors.reset();
        SaveTest::TearDown();
    }

    // Rewrites the package on each call and returns the manager's own record. Load and Change work
    // on what the last call stored, so a test must call this first. The controllers' records go
    // into the same package under their own keys.
    std::string Saved()
    {
        SaveRecord("controllers", kControllerManagerRecordKey, *mSaved);
        return Records("controllers")[kControllerManagerRecordKey];
    }
    bool Load()
    {
        return LoadRecord("controllers", kControllerManagerRecordKey, cVQMCOMSerializer::kCurrentSaveVersion,
                          *mLoaded);
    }
    // Lets a test edit the stored record in place before loading it. A failed assertion ends only
    // this helper, not the test that called it.
    template <class tChange> void Change(tChange change)
    {
        ASSERT_TRUE(Patch("controllers", kControllerManagerRecordKey, change));
    }
    // Ticks at the clock's times, crossing midnight as often as asked.
    void PassDays(int days, uint32 hour, uint32 minute)
    {
        for (int day = 0; day < days; ++day)
        {
            // An hour lower than that of the tick before counts as midnight, so going from 23 to 1
            // adds one day. The closing tick should be at 1 o'clock or later, or it would add
            // another.
            mClock.mHour = 23;
            mSaved->DoAnimationTick(1, 33.0f);
            mClock.mHour = 1;
            mSaved->DoAnimationTick(1, 33.0f);
        }
        mClock.mHour = hour;
        mClock.mMinute = minute;
        mSaved->DoAnimationTick(1, 33.0f);
    }

    std::optional<cListedControllerDirectors> mDirectors;
    cVQMAutomataControllerManager* mSaved = new cVQMAutomataControllerManager;
    cVQMAutomataControllerManager* mLoaded = new cVQMAutomataControllerManager;
};

TEST_F(ControllerManagerRecord, OnlyControllersThatAreNotTransientAreWritten)
{
    const float at[3] = {100.0f, 0.0f, 100.0f};
    mSaved->AddControllerFromTemplate(nullptr, &Template("passing", 10.0f, kTransientFlag), at);
    // The controller has no occupant and is transient, so the entry it would belong to is left out
    // as a whole rather than written empty.
    EXPECT_EQ(Uint32At(Saved(), kEntryCountOffset), 0u) << "only transient controllers";

    cIVQMOccupant* shop = Occupant(300.0f, 300.0f);
    mSaved->AddControllerFromTemplate(shop, &Template("queue", 10.0f), nullptr);
    mSaved->AddControllerFromTemplate(shop, &Template("passer", 10.0f, kTransientFlag), nullptr);
    const std::string bytes = Saved();
    EXPECT_EQ(Uint32At(bytes, kEntryCountOffset), 1u);
    // Past the entry count and the occupant's reference, at 22 + 4 + 12 = 38, is the number of
    // controllers in the first entry.
    EXPECT_EQ(Uint32At(bytes, kEntryCountOffset + 4 + kObjectBytes), 1u)
        << "the shop's lasting controller only";
}

TEST_F(ControllerManagerRecord, QueuePointsAndTimesComeBackExactly)
{
    cIVQMOccupant* cinema = Occupant(300.0f, 300.0f);
    mSaved->AddControllerFromTemplate(cinema, &Template("tickets"), nullptr);
    PassDays(3, 7, 20);
    const size_t withoutQueue = Saved().size();

    tControllerQInfo* queuePoint = mSaved->GetControllerQInfo(cinema, true);
    ASSERT_NE(queuePoint, nullptr);
    for (float x : {30.0f, 10.0f, 20.0f})
    {
        cIVQMOccupant* waiting = Occupant(x, 0.0f);
        cIVQMAutomaton* automaton = nullptr;
        ASSERT_TRUE(waiting->QueryInterface(cIVQMAutomaton::kIID, reinterpret_cast<void**>(&automaton)));
        queuePoint->queue.push_back(automaton);
    }
    queuePoint->point = {1.5f, 0.0f, 2.25f};
    queuePoint->direction = {0.0f, 0.0f, -1.0f};
    queuePoint->valid = true;
    // The occupant's reference, the queue's length, three automata, two vectors of three floats
    // and the valid flag: 12 + 4 + 36 + 24 + 1 = 77 bytes.
    EXPECT_EQ(Saved().size() - withoutQueue, kObjectBytes + 4 + 3 * kObjectBytes + 6 * 4 + 1);

    ASSERT_TRUE(Load());
    tControllerTime time;
    mLoaded->GetControllerTime(time);
    // 7:20 after three midnights. The last tick made the previous time equal to the current one,
    // so both come back the same.
    EXPECT_EQ(time, (tControllerTime{7.0f + 20.0f / 60.0f, 3}));
    EXPECT_EQ(mLoaded->GetPreviousControllerTime(), time);
    ASSERT_EQ(mLoaded->GetQueuePoints().size(), 1u);
    const tControllerQInfo& loaded = mLoaded->GetQueuePoints().begin()->second;
    EXPECT_EQ(QueuedXs(loaded), (std::vector<float>{30.0f, 10.0f, 20.0f}));
    EXPECT_EQ(loaded.count, 3u);
    EXPECT_EQ(loaded.point.z, 2.25f);
    EXPECT_EQ(loaded.direction.z, -1.0f);
    EXPECT_TRUE(loaded.valid);
}

TEST_F(ControllerManagerRecord, ControllersOfTemplatesNoScriptDefinesAreDroppedAfterLoad)
{
    mSaved->AddControllerFromTemplate(Occupant(300.0f, 300.0f), &Template("kept", 20.0f), nullptr);
    const float at[3] = {700.0f, 0.0f, 700.0f};
    mSaved->AddControllerFromTemplate(nullptr, &Template("forgotten", 20.0f), at);
    Saved();
    // The template disappears between saving and loading, as when a script no longer defines it.
    // The saved controller still names it.
    mScripts.mControllerTemplates.erase("forgotten");
    mLoaded->Init();

    ASSERT_TRUE(Load());
    EXPECT_EQ(ControllerCount(*mLoaded), 2u) << "kept until the city starts";
    mLog.clear();
    mLoaded->HandlePostCityInit();
    EXPECT_EQ(ControllerCount(*mLoaded), 1u);
    // Only a shutdown is logged, with no "removed" line before it, unlike a removal during play.
    EXPECT_EQ(mLog, (std::vector<std::string>{"shutdown forgotten"}));
    const float near[3] = {300.0f, 0.0f, 300.0f};
    cIVQMAutomataController* kept = mLoaded->GetController(near, cJXString("kept"), 1.0f);
    ASSERT_NE(kept, nullptr) << "linked and in the grid";
    // Loading and the start of the city together initialise the controller once, not twice.
    EXPECT_EQ(Listed(kept)->mInits, 1);
}

TEST_F(ControllerManagerRecord, NullObjectsReadAreLeftOut)
{
    cIVQMOccupant* hall = Occupant(300.0f, 300.0f);
    mSaved->AddControllerFromTemplate(hall, &Template("first"), nullptr);
    Saved();
    // A null reference has no class ID, so 8 zero bytes take the place of 12 and the record gets 4
    // bytes shorter. The controller count before it still says 1.
    Change([](std::string& bytes)
           { bytes.replace(kFirstControllerOffset, kObjectBytes, std::string(kNullObjectBytes, '\0')); });
    ASSERT_TRUE(Load());
    EXPECT_EQ(ControllerCount(*mLoaded), 0u);
}

TEST_F(ControllerManagerRecord, BadRecordsAreRefusedAndLeaveTheManagerAsItWas)
{
    mSaved->AddControllerFromTemplate(Occupant(300.0f, 300.0f), &Template("first"), nullptr);
    const std::string good = Saved();
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a newer version", std::string("\x02\x00", 2) + good.substr(2)},
        {"cut short", good.substr(0, good.size() - 3)},
        {"more entries than bytes", good.substr(0, kEntryCountOffset) + std::string("\xff\xff\xff\x0f", 4) +
                                        good.substr(kEntryCountOffset + 4)},
    };
    for (const auto& c : cases)
    {
        Change([&](std::string& bytes) { bytes = c.bytes; });
        EXPECT_FALSE(Load()) << c.what;
        // Entries and times must both be untouched, so that a record failing halfway leaves
        // nothing of itself behind.
        EXPECT_TRUE(mLoaded->GetControllers().empty()) << c.what;
        tControllerTime time;
        mLoaded->GetControllerTime(time);
        EXPECT_EQ(time, tControllerTime{}) << c.what;
    }
    // The same manager takes the good record after all the refusals, which shows that they left it
    // usable.
    Change([&](std::string& bytes) { bytes = good; });
    EXPECT_TRUE(Load());
}

TEST_F(ControllerManagerRecord, AnyPreviousHourReadGivesABoundedElapsedTime)
{
    const float at[3] = {700.0f, 0.0f, 700.0f};
    mSaved->AddControllerFromTemplate(nullptr, &Template("watch"), at);
    Saved();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float previousHour;
        tControllerTime elapsed;
    } cases[] = {{-1.0f, {0.5f - 23.0f, 2}},
                 {47.0f, {0.5f - 23.0f, 0}},
                 {std::nanf(""), {0.5f, 1}},
                 {-inf, {0.5f, 1}},
                 {1e30f, {}}};
    for (const auto& c : cases)
    {
        // Saved at 23:00 on day 2, the previous tick at the hour of the case
        // on day 2; the next tick comes at half past midnight.
        Change(
            [&](std::string& bytes)
            {
                const float hour = 23.0f;
                const int16 day = 2;
                std::memcpy(bytes.data() + kTimesOffset, &hour, 4);
                std::memcpy(bytes.data() + kTimesOffset + 4, &day, 2);
                std::memcpy(bytes.data() + kTimesOffset + 6, &c.previousHour, 4);
                std::memcpy(bytes.data() + kTimesOffset + 10, &day, 2);
            });
        // Each case needs a new manager, as the tick below moves its time on.
        cVQMAutomataControllerManager* loaded = new cVQMAutomataControllerManager;
        loaded->AddRef();
        ASSERT_TRUE(
            LoadRecord("controllers", kControllerManagerRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, *loaded));
        loaded->Init();
        loaded->HandlePostCityInit();
        mClock.mHour = 0;
        mClock.mMinute = 30;
        loaded->DoAnimationTick(1, 33.0f);
        const float watched[3] = {700.0f, 0.0f, 700.0f};
        const cListedController* watch = Listed(loaded->GetController(watched, cJXString("watch"), 1.0f));
        ASSERT_NE(watch, nullptr);
        const tControllerTime& elapsed = watch->mLastElapsed;
        if (c.previousHour == 1e30f)
        {
            EXPECT_TRUE(std::isfinite(elapsed.hour) && std::abs(elapsed.hour) < 24.0f) << elapsed.hour;
            EXPECT_LE(std::abs(elapsed.day), 8) << elapsed.day;
        }
        else
            EXPECT_EQ(elapsed, c.elapsed) << c.previousHour;
        loaded->Release();
    }
}

// Entries go by their first controller's template name, then its place, so
// that a city saved again after opening writes them as before, wherever its
// objects now sit in memory.
TEST_F(ControllerManagerRecord, AReopenedManagerIsSavedAsItWas)
{
    // Added in neither name nor place order, so writing them in the order they were added would
    // fail the check below.
    const std::pair<const char*, float> added[] = {{"mill", 900.0f},   {"bakery", 500.0f}, {"mill", 100.0f},
                                                   {"cinema", 700.0f}, {"arcade", 300.0f}, {"bakery", 200.0f},
                                                   {"arcade", 800.0f}, {"cinema", 400.0f}};
    for (const auto& [name, x] : added)
        mSaved->AddControllerFromTemplate(Occupant(x, 100.0f), &Template(name), nullptr);
    Saved();
    const std::map<Key, std::string> first = Records("controllers");
    ASSERT_TRUE(Load());
    SaveRecord("reopened", kControllerManagerRecordKey, *mLoaded);
    EXPECT_EQ(Records("reopened"), first);

    std::string names;
    // The map runs in key order, so the names found in the controllers' records come out in the
    // order of their keys. The manager's own record has another type and is passed over.
    for (const auto& [key, bytes] : first)
        if (key.type == cListedController::kCLSID)
            for (size_t at = 0; at < bytes.size(); ++at)
                for (const char* name : {"arcade", "bakery", "cinema", "mill"})
                    if (bytes.compare(at, std::strlen(name), name) == 0)
                        names += std::string(names.empty() ? "" : " ") + name;
    EXPECT_EQ(names, "arcade arcade bakery bakery cinema cinema mill mill");
}
