/*
 * Drives a resident's reactions to its surroundings: speech balloons, events near its home, home
 * sounds and the move-in message. A small script defines one advisor and a number of balloons that
 * share the trigger "talk", and counting balloons show how often that trigger is evaluated. City
 * events are first kept as pending, then simulate_day_events moves their balloons to queue 1,
 * while simulate_balloons fills queue 2 with ordinary ones. The script must run before the
 * system's Init, and a resident is settled in its home before a test uses it. Prop and occupant
 * doubles record the sounds a home plays.
 */
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMAdvisors/tests/Residents/DispatchFakes.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kFireEvent = 0xEA5E4E89;
constexpr uint32 kPipeEvent = 0x6A5E598C;
constexpr uint32 kBuildingAddedEvent = 0xCA4E8986;
constexpr uint32 kHomeDestroyedEvent = 0xAA4D2D64;
constexpr uint32 kHomeRemovedEvent = 0xAA48F5C1;
constexpr uint32 kNoResidenceEvent = 0x6A57DD94;
constexpr uint32 kMovedInEvent = 0xCA3E87A8;
// Written into each scripted balloon as its frequency, and expected back as the number of days
// until the next check.
constexpr int32 kFrequency = 10;

// A speech balloon that counts how often its trigger is asked; the trigger
// is the scripts' global "talk".
class cCountingBalloon : public cVQMMyZellAdvice, public cIVQMMyZellBalloonAdvice
{
public:
    static constexpr uint32 kCLSID = 0x7E5AD0B1;

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only the balloon interface is answered here; other ids go to the advice base, which
        // knows its own interfaces.
        if (iid != cIVQMMyZellBalloonAdvice::kIID)
            return cVQMMyZellAdvice::QueryInterface(iid, out);
        *out = static_cast<cIVQMMyZellBalloonAdvice*>(this);
        // The caller receives a counted pointer and has to release it.
        AddRef();
        return true;
    }
    // Both bases reach the same count through these two overrides, so it does not matter through
    // which interface a reference is taken or released.
    uint32 AddRef() override { return cVQMMyZellAdvice::AddRef(); }
    uint32 Release() override { return cVQMMyZellAdvice::Release(); }
    uint32 GetHBCLSID() const override { return kCLSID; }

    cIVQMAdvice* AsIVQMAdvice() override { return this; }
    const cIVQMAdvice* AsIVQMAdvice() const override { return this; }
    const cIHBString& GetTextBalloon() const override { return mText; }
    uint32 GetTextBalloonID() const override { return 0; }
    int32 GetIconBalloonCount() const override { return 0; }
    cIHBBuffer* GetIconBalloon(int32) const override { return nullptr; }
    uint32 GetIconBalloonID(int32) const override { return 0; }
    uint32 GetSoundID(bool) const override { return 0; }
    int32 GetSoundChance() const override { return 0; }
    bool GetRawTrigger() const override
    {
        // The counter is static, so it adds up over the balloons of a test and has to be reset
        // between tests.
        ++sAsked;
        return cVQMAdvice::GetTrigger();
    }
    // Touches only the given bits: a status of 5 with bit 4 switched off becomes 1.
    void SetStatusFlags(int32 bits, bool on) override { mStatus = on ? (mStatus | bits) : (mStatus & ~bits); }
    // True if at least one of the bits is set, so a false answer for kStatusAll means that none of
    // them is.
    bool CheckStatusFlags(int32 bits) const override { return (mStatus & bits) != 0; }

    static inline int sAsked = 0;
    cJXString mText;
    int32 mStatus = 0;
};

void RegisterCountingBalloon()
{
    class cBalloonDirector : public cJXCOMDllDirector
    {
    public:
        cBalloonDirector()
        {
            AddCls(cCountingBalloon::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMAdvice*>(new cCountingBalloon); });
        }
        uint32 GetDirectorID() const override { return 0x7E5AD0B2; }
    };
    // The static initializer runs once per process, so calling this from each SetUp adds only one
    // director. It is never deleted, because the global director keeps using it.
    static cBalloonDirector* director = []
    {
        auto* made = new cBalloonDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}

// A resident whose balloon state a test reaches.
class cReactingResident : public cTestResident
{
public:
    // At home with its balloons enabled, as when the player shows it.
    void Settle(cIVQMBuildingOccupant* home)
    {
        mRecord.state = kAtHome;
        mRecord.residence = home;
        // Without a home the old home position stays as it was; only the residence becomes null.
        if (home)
            home->AsOccupant()->GetPosition(mRecord.homePosition);
        mbBalloonsEnabled = true;
        // Balloons are set up with next check day 0, so on day 100 each of them is due, and a
        // postponed one is easily recognised by day 110.
        mCurrentDay = 100;
    }
    void Balloons(bool force) { simulate_balloons(force); }
    void DayEvents() { simulate_day_events(); }
    // Binds one more event to the balloon of an advice and sets up again.
    void Bind(uint32 event, int32 advicePosition)
    {
        mEventMap.emplace(int32(event), advicePosition);
        init_balloons();
    }
    // Pending events keep the order in which they came. Their ids are stored signed, so 0xEA5E4E89
    // is held as -362918263 and must be cast back before comparing.
    std::vector<uint32> Events() const
    {
        std::vector<uint32> events;
        for (const auto& pending : mPendingEvents)
            events.push_back(uint32(pending.first));
        return events;
    }
    // Needs at least one pending event, as back() on an empty container is undefined. The tests
    // check Events() first.
    cIVQMAdviceSubject* LastSubject() const { return mPendingEvents.back().second; }
    // Queue 1 holds event balloons and queue 2 ordinary ones, both as indices into mBalloons.
    const std::list<int32>& Queue(int32 queue) { return balloon_queue(queue); }
    cCountingBalloon* Balloon(int32 index) const
    {
        // The downcast holds only because each entry written by BalloonEntries names the class id
        // of cCountingBalloon.
        return static_cast<cCountingBalloon*>(mBalloons[size_t(index)].advice->AsIVQMAdvice());
    }
    int32 NextCheckDay(int32 index) const { return mBalloons[size_t(index)].nextCheckDay; }
    uint32 LastLocalDisaster() const { return mRecord.lastLocalDisaster; }
};

// A home in one cell of the city.
class cHome : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    cHome(int x, int z) : mOccupant(0x1000, x, z) {}
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    cStopOccupant mOccupant;
};

// A prop that keeps where it was put.
class cPlacedProp : public cFakePropOccupant
{
public:
    void SetPosition(const float position[3]) override { std::copy(position, position + 3, mPosition); }
    void GetPosition(float position[3]) override { std::copy(mPosition, mPosition + 3, position); }
    float mPosition[3] = {};
};

// Makes a prop for every home sound and keeps what it made and removed.
class cSoundProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool CreateGenericProp(cHBPersistResourceKey& key, cIVQMPropOccupant*& out) override
    {
        mKeys.push_back(key);
        out = new cPlacedProp;
        // This reference goes out with the pointer. mMade holds the prop as well, so a test can
        // still read its position or compare its address after the resident has dropped it.
        out->AddRef();
        mMade.emplace_back(out->AsOccupant());
        return true;
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        // The counterpart of cSoundOccupants::InsertOccupant, which sets the flag when the prop is
        // filed in the city.
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        // Kept as a bare pointer for comparison only.
        mRemoved.push_back(occupant);
        return true;
    }
    std::vector<cHBPersistResourceKey> mKeys;
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mMade;
    std::vector<cIVQMOccupant*> mRemoved;
};

class cSoundOccupants : public cStandingOccupants
{
public:
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        occupant->SetFlag(cIVQMOccupant::kFlagFiled);
        return true;
    }
};

std::string BalloonEntries(int count, uint32 event)
{
    // The number runs on across calls, so ordinary and event balloons of one script never share a
    // guid.
    static int guid = 0x5200;
    std::string entries;
    // A count of 0 yields an empty string, which leaves the advices table valid. An event of 0
    // leaves the event field out and so makes an ordinary balloon; other ids are written signed,
    // as the resident stores them.
    for (int i = 0; i < count; ++i)
        entries += "{ type = 51, guid = " + std::to_string(++guid) +
                   ", class_id = " + std::to_string(cCountingBalloon::kCLSID) +
                   ", title = 'x', trigger = 'talk', frequency = " + std::to_string(kFrequency) +
                   (event ? ", event = " + std::to_string(int32(event)) : "") + " },\n";
    return entries;
}
} // namespace

// A resident of the advisor scripts with a number of ordinary and event
// balloons, settled in its home.
class ReactionsTest : public ResidentWorld
{
protected:
    void SetUp() override
    {
        ResidentWorld::SetUp();
        // The class must be known before a script's class_id can be turned into a balloon.
        RegisterCountingBalloon();
        cCountingBalloon::sAsked = 0;
        WL::spPropManager = &mProps;
        WL::spOccupantManager = &mOccupants;
    }
    void TearDown() override
    {
        // The prop and occupant managers stay set until the base has torn down, so residents that
        // still clean up there can reach them.
        ResidentWorld::TearDown();
        // The messages hold the homes, which go first.
        mServer.mSent.clear();
        mServer.mPosted.clear();
        WL::spPropManager = nullptr;
        WL::spOccupantManager = nullptr;
    }
    void StartScripts(int ordinary, int onFire = 0, bool talking = true)
    {
        // Ordinary balloons come first, so with 3 ordinary and 1 event balloon the event one has
        // index 3.
        Script("advisors = { { id = 0x51, class_id = 0x4A1DBBBF, advice_type = 51, name = 'Ann' } }\n"
               "advices = {\n" +
               BalloonEntries(ordinary, 0) + BalloonEntries(onFire, kFireEvent) + "}\n" +
               (talking ? "talk = true" : "talk = false"));
        // A failed assertion leaves only this function, which must return void for it. Settled
        // returns a pointer and therefore uses EXPECT_TRUE.
        ASSERT_TRUE(mSystem->Init());
    }
    // A resident of the scripts' advisor, settled at home.
    cReactingResident* Settled()
    {
        cJXAutoRefCount<cReactingResident> resident(new cReactingResident);
        EXPECT_TRUE(resident->Init(1));
        // mResidents keeps the resident alive once the local reference ends, which is what makes
        // the returned plain pointer usable.
        mResidents.push_back(cJXAutoRefCount<cTestResident>(resident));
        resident->Settle(&mHome);
        // Triggers asked during Init must not count towards what a test measures.
        cCountingBalloon::sAsked = 0;
        return resident;
    }
    cReactingResident* Start(int ordinary, int onFire = 0, bool talking = true)
    {
        StartScripts(ordinary, onFire, talking);
        return Settled();
    }
    void Tick(cReactingResident* resident)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kVQMMessageAnimationTick);
        resident->DoMessage(message);
    }

    cHome mHome{10, 10};
    // Three cells and four cells away from mHome, which is five cells of 16 metres or 80 metres in
    // a straight line.
    cHome mNeighbour{13, 14};
    cSoundProps mProps;
    cSoundOccupants mOccupants;
};

struct tDailyShare
{
    int balloons;
    int perDay;
};

class DailyBalloons : public ReactionsTest, public ::testing::WithParamInterface<tDailyShare>
{
};

TEST_P(DailyBalloons, ADayLooksAtASeventhOfTheBalloonsInTurn)
{
    const tDailyShare share = GetParam();
    // With talk false no balloon is queued, so each one looked at is put off and shows that in its
    // next check day.
    cReactingResident* resident = Start(share.balloons, 0, false);
    resident->Balloons(false);
    EXPECT_EQ(cCountingBalloon::sAsked, share.perDay);
    // A balloon whose trigger does not hold waits its frequency.
    EXPECT_EQ(resident->NextCheckDay(0), resident->GetCurrentDay() + kFrequency);
    // The daily share starts at index 0, so the index equal to the share is the first balloon left
    // for a later day.
    EXPECT_EQ(resident->NextCheckDay(share.perDay), 0) << "set up on day 0, not looked at yet";
    // Forcing ignores both the daily share and the next check day: with 6 balloons the count goes
    // from 1 to 7, including the one just put off.
    resident->Balloons(true);
    EXPECT_EQ(cCountingBalloon::sAsked, share.perDay + share.balloons);
}

// Both pairs fit a whole-number division by seven plus one: 6 / 7 + 1 = 1 and 14 / 7 + 1 = 3.
// Fewer than seven balloons thus still get one look a day.
INSTANTIATE_TEST_SUITE_P(Shares, DailyBalloons, ::testing::Values(tDailyShare{6, 1}, tDailyShare{14, 3}));

TEST_F(ReactionsTest, WhilePausedEveryBalloonIsTestedEveryThreeSeconds)
{
    cReactingResident* resident = Start(6, 0, false);
    Tick(resident);
    EXPECT_EQ(cCountingBalloon::sAsked, 0) << "running, the days do the testing";
    mSimulator.mPauses = 1;
    sNow += 2999;
    Tick(resident);
    EXPECT_EQ(cCountingBalloon::sAsked, 0);
    // Exactly 3000 ms are enough, and then all six balloons are asked at once instead of the daily
    // share of one.
    sNow += 1;
    Tick(resident);
    EXPECT_EQ(cCountingBalloon::sAsked, 6);
    Tick(resident);
    EXPECT_EQ(cCountingBalloon::sAsked, 6) << "the three seconds start again";
}

TEST_F(ReactionsTest, ABalloonOfTwoEventsOfADayIsQueuedOnceWithTheLastSubject)
{
    cReactingResident* resident = Start(0, 1);
    resident->Bind(kPipeEvent, 0);
    // The fire is 30 and 40 metres off, so 50 from home, and the pipe 7.9. The 7 expected below
    // can therefore only come from the pipe, with the fraction cut off.
    resident->DoFireAdded(16.0f * 10 + 8 + 30, 16.0f * 10 + 8 + 40);
    resident->DoPipeBurst(16.0f * 10 + 8, 16.0f * 10 + 8 + 7.9f);
    ASSERT_EQ(resident->Events(), (std::vector<uint32>{kFireEvent, kPipeEvent}));
    EXPECT_EQ(resident->LastSubject()->GetData1(), 7u) << "whole metres from home";
    resident->DayEvents();
    EXPECT_EQ(resident->Queue(1), std::list<int32>{0});
    EXPECT_TRUE(resident->Queue(2).empty());
    cCountingBalloon* balloon = resident->Balloon(0);
    ASSERT_TRUE(balloon->GetEventSubject());
    EXPECT_EQ(balloon->GetEventSubject()->GetData1(), 7u);
    // The text depends on the subject, so a balloon that gets a new one has to build its text
    // again.
    EXPECT_TRUE(balloon->CheckFlags(cIVQMAdvice::kAdviceFlagTextStale));
    EXPECT_EQ(resident->GetNextBalloonEventAdvice(), static_cast<cIVQMMyZellBalloonAdvice*>(balloon));
}

TEST_F(ReactionsTest, TheQueuesDropFinishedBalloonsAndThoseWhoseTriggerStopped)
{
    cReactingResident* resident = Start(2);
    resident->Balloons(true);
    ASSERT_EQ(resident->Queue(2), (std::list<int32>{0, 1}));
    // A balloon that was queued is not put off; its next check day moves only when it leaves the
    // queue, as seen at the end.
    EXPECT_EQ(resident->NextCheckDay(0), 0);
    cIVQMMyZellBalloonAdvice* first = resident->GetNextBalloonAdvice();
    EXPECT_EQ(first, static_cast<cIVQMMyZellBalloonAdvice*>(resident->Balloon(0)));
    EXPECT_EQ(resident->GetCurrentBalloonAdvice(), first) << "taking does not remove";
    EXPECT_EQ(resident->GetCurrentBalloonEventAdvice(), nullptr);
    // Shown and replaced: the next look pops it.
    first->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown | cIVQMMyZellBalloonAdvice::kStatusFinished,
                          true);
    // Changes the global while the system runs. Balloon 0 now leaves because it is finished and
    // balloon 1 because its trigger fails, so one call empties the queue and returns null.
    Script("talk = false");
    EXPECT_EQ(resident->GetNextBalloonAdvice(), nullptr);
    EXPECT_TRUE(resident->Queue(2).empty());
    for (int32 index : {0, 1})
    {
        EXPECT_FALSE(resident->Balloon(index)->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusAll));
        EXPECT_EQ(resident->NextCheckDay(index), resident->GetCurrentDay() + kFrequency);
    }
}

TEST_F(ReactionsTest, HidingTheLocationEmptiesBothQueues)
{
    cReactingResident* resident = Start(3, 1);
    resident->Balloons(true);
    // The fire is only pending at this point; DayEvents has to run before its balloon is in queue
    // 1.
    resident->DoFireAdded(0, 0);
    resident->DayEvents();
    ASSERT_EQ(resident->Queue(1).size() + resident->Queue(2).size(), 4u);
    resident->HideLocation();
    EXPECT_TRUE(resident->Queue(1).empty());
    EXPECT_TRUE(resident->Queue(2).empty());
    EXPECT_FALSE(resident->Balloon(3)->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusQueued));
    resident->Balloons(true);
    EXPECT_TRUE(resident->Queue(2).empty()) << "hidden, nothing is queued";
}

TEST_F(ReactionsTest, TheHomeLostWithoutACauseStartsASearchAndWithOneLeavesTheResidentHomeless)
{
    // Two residents share one system and one home here, so the scripts are started once and
    // Settled is called twice.
    StartScripts(0);
    cReactingResident* searching = Settled();
    cReactingResident* homeless = Settled();
    // A cause of 0 means an ordinary removal: two events follow and no disaster is noted.
    searching->DoBuildingRemoved(&mHome, 0);
    EXPECT_EQ(searching->Events(), (std::vector<uint32>{kHomeRemovedEvent, kNoResidenceEvent}));
    EXPECT_EQ(searching->LastLocalDisaster(), 0u);

    homeless->DoBuildingRemoved(&mHome, 0xCA380B06);
    EXPECT_EQ(homeless->Events(), std::vector<uint32>{kHomeDestroyedEvent});
    EXPECT_EQ(homeless->GetResidence(), nullptr);
    EXPECT_EQ(homeless->LastLocalDisaster(), 0xCA380B06u);
    // The script's myzell must stand for this resident before it is read. The value is above the
    // int32 range and has to arrive unsigned.
    homeless->ActivateLuaContext();
    EXPECT_EQ(Eval("myzell.last_local_disaster"), std::to_string(0xCA380B06u));
}

TEST_F(ReactionsTest, ABuildingAddedReachesOnlyAResidentWithAHome)
{
    cReactingResident* resident = Start(0);
    cHome& added = mNeighbour;
    resident->DoBuildingAdded(&added);
    ASSERT_EQ(resident->Events(), std::vector<uint32>{kBuildingAddedEvent});
    EXPECT_EQ(resident->LastSubject()->GetData1(), 80u);
    EXPECT_EQ(resident->LastSubject()->GetObjectA(), static_cast<cIHBUnknown*>(&added));
    // The earlier event stays pending, so the size of 1 below means that nothing was added for a
    // resident without a home.
    resident->Settle(nullptr);
    resident->DoBuildingAdded(&added);
    EXPECT_EQ(resident->Events().size(), 1u);
}

TEST_F(ReactionsTest, ASecondHomeSoundWithinFiveSecondsIsNotPlayed)
{
    cReactingResident* resident = Start(0);
    resident->Fields().male = false;
    resident->PlayNightSound();
    EXPECT_TRUE(mProps.mKeys.empty()) << "a resident is silent for its first seconds";
    sNow += 5000;
    resident->PlayNightSound();
    ASSERT_EQ(mProps.mKeys.size(), 1u);
    EXPECT_EQ(mProps.mKeys[0], cHBPersistResourceKey(0x6534284A, 0xC977C536, 0x4A5FC52A));
    float position[3] = {};
    mProps.mMade[0]->GetPosition(position);
    // Cell 10 starts at 160 metres, and the sound sits at its centre, 168.
    EXPECT_EQ(position[0], 16.0f * 10 + 8);
    EXPECT_TRUE(mProps.mMade[0]->IsFlagSet(cIVQMOccupant::kFlagFiled));
    sNow += 4999;
    resident->PlayNightSound();
    EXPECT_EQ(mProps.mKeys.size(), 1u);
    EXPECT_TRUE(mProps.mRemoved.empty()) << "the first sound stays";
    // Completes five seconds since the first sound. Only now is the old prop removed, so at most
    // one sound prop stands at the home.
    sNow += 1;
    resident->PlayNightSound();
    EXPECT_EQ(mProps.mKeys.size(), 2u);
    EXPECT_EQ(mProps.mRemoved, std::vector<cIVQMOccupant*>{mProps.mMade[0]});
}

TEST_F(ReactionsTest, MovingInIsAnnouncedWithTheHomeSexAndWealthAtMostOnceInFiveSeconds)
{
    cReactingResident* resident = Start(0);
    resident->Fields().wealth = 3;
    // Gets past the silent first seconds, as for the home sounds.
    sNow += 5000;
    resident->AnnounceMoveIn();
    resident->AnnounceMoveIn();
    std::vector<cIHBMessage2Standard*> announced;
    // Other messages may have been sent as well, so only those of the move-in type are counted.
    for (const auto& sent : mServer.mSent)
        if (sent->GetType() == cVQMMyZell::kMsgMovedIn)
            announced.push_back(sent);
    ASSERT_EQ(announced.size(), 1u);
    cIHBMessage2Standard* sent = announced[0];
    EXPECT_EQ(sent->GetIHBUnknown(), static_cast<cIHBUnknown*>(mHome.AsOccupant()));
    EXPECT_EQ(sent->GetData1(), 1u);
    EXPECT_EQ(sent->GetData2(), 3u);
    // The five-second limit holds for the message only: both calls still record their event for
    // the balloons.
    EXPECT_EQ(resident->Events(), (std::vector<uint32>{kMovedInEvent, kMovedInEvent}));
}
