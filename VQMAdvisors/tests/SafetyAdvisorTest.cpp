/*
 * Drives the safety advisor with game messages and checks what comes out: the script globals, read
 * through Game and Subject, and the events that land in mRecorder. SetUp starts the advisor and
 * then empties the recorder, so events of the start-up don't count. A test names the event ids it
 * follows with Record, delivers its messages, and compares the ids in the order they came. The
 * disaster doubles live on the test's stack and tell their kind through their manager.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorSafety.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/tests/DepartmentWorld.h"
#include "VQMLib/tests/Utility/NullVQMDisasterInstance.h"
#include "VQMLib/tests/Utility/NullVQMDisasterInstanceFire.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"

namespace
{
constexpr uint32 kMsgPoliceStrikeBegun = 0xA8DAF511;
constexpr uint32 kMsgPoliceStrikeEnded = 0xA8DAF512;
constexpr uint32 kMsgJailbreakBegun = 0x2A614891;
constexpr uint32 kMsgPipeBurst = 0xEA1F0DCD;
constexpr uint32 kMsgVehicleBlocked = 0xCA8DCDB4;
constexpr uint32 kMsgDisasterBegun = 0xCA1B1E64;
constexpr uint32 kMsgDisasterEnded = 0xAA1B2002;
constexpr uint32 kDisastersBegin = 0xCA3C0412;
constexpr uint32 kDisasterEnded = 0xAA31A2F7;
constexpr uint32 kPipeBurstEvent = 0x4A31CF15;

class cKindManager : public cUncounted<cNullVQMDisasterManager>
{
public:
    explicit cKindManager(uint32 kind) : mKind(kind) {}
    bool AttemptDisasterStart(int32, int32) override { return false; }
    uint32 GetID() override { return mKind; }

    uint32 mKind;
};

// A running disaster of a kind; a fire also tells its cause.
class cRunningDisaster : public cNullVQMDisasterInstance, public cNullVQMDisasterInstanceFire
{
public:
    explicit cRunningDisaster(uint32 kind, uint32 cause = 0) : mManager(kind), mCause(cause) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Each interface gets its own cast, because the two bases sit at different places in the
        // object. The fire interface is refused for every other kind, so a riot can't be asked for
        // its cause.
        if (iid == cIVQMDisasterInstance::kIID)
            *out = static_cast<cIVQMDisasterInstance*>(this);
        else if (iid == cIVQMDisasterInstanceFire::kIID && mManager.mKind == cVQMAdvisorSafety::kFireDisaster)
            *out = static_cast<cIVQMDisasterInstanceFire*>(this);
        else
            return false;
        return true;
    }
    // A test owns the object on its stack, so the count is constant and Release deletes nothing.
    // The one pair of overrides serves both bases.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetManager() override { return &mManager; }
    uint32 GetFireCount() override { return 1; }
    uint32 GetCause() override { return mCause; }

    cKindManager mManager;
    uint32 mCause;
};
} // namespace

class SafetyAdvisorTest : public DepartmentWorld
{
protected:
    void SetUp() override
    {
        DepartmentWorld::SetUp();
        mAdvisor = Start<cVQMAdvisorSafety>();
        ASSERT_NE(mAdvisor, nullptr);
        mRecorder.mEvents.clear();
    }
    void Begin(cRunningDisaster& disaster)
    {
        // The cast picks the disaster base before the pointer loses its class. The 4 is the place
        // that the riot test reads back as x.
        DeliverTo(mAdvisor, kMsgDisasterBegun, nullptr, static_cast<cIVQMDisasterInstance*>(&disaster), 0, 4,
                  5);
    }

    cVQMAdvisorSafety* mAdvisor = nullptr;
};

TEST_F(SafetyAdvisorTest, AJailbreakWithoutItsJailIsIgnored)
{
    Record({0xCA616650});
    DeliverTo(mAdvisor, kMsgJailbreakBegun);
    // Still nil rather than 0: the global was not set at all, whereas the end of a strike leaves a
    // 0.
    EXPECT_EQ(Game("g_jailbreak"), "nil");
    EXPECT_TRUE(mRecorder.mEvents.empty());
}

TEST_F(SafetyAdvisorTest, APoliceStrikeBeginsWithItsStationAndEndsWithout)
{
    Record({0x6A31A2FE, 0x8A31A303});
    cAdvisedBuilding station;
    DeliverTo(mAdvisor, kMsgPoliceStrikeBegun, nullptr, static_cast<cIVQMOccupant*>(&station));
    EXPECT_EQ(Game("g_police_strike"), "1");
    DeliverTo(mAdvisor, kMsgPoliceStrikeEnded);
    EXPECT_EQ(Game("g_police_strike"), "0");
    ASSERT_EQ(mRecorder.EventIDs(), (std::vector<uint32>{0x6A31A2FE, 0x8A31A303}));
    ASSERT_NE(mRecorder.mEvents[0].second, nullptr);
    EXPECT_EQ(mRecorder.mEvents[0].second->GetObjectA(), static_cast<cIVQMOccupant*>(&station));
    // The end message carried no station, so its event has no game data to look into.
    EXPECT_EQ(mRecorder.mEvents[1].second, nullptr);
    mRecorder.mEvents.clear(); // before the station goes
}

TEST_F(SafetyAdvisorTest, ARiotIsReportedByItsKindAndItsEndTurnsTheFiguresOver)
{
    cRunningDisaster riot(cVQMAdvisorSafety::kRiotDisaster);
    // The event id is combined from the begin message's own number and the kind, so the expected
    // value changes with the kind.
    const uint32 riotEvent =
        uint32(gCombineGUIDs(int32(0xCA1B1E64), int32(cVQMAdvisorSafety::kRiotDisaster)));
    Record({riotEvent, kDisastersBegin, kDisasterEnded});
    Begin(riot);
    // The order counts too: the event of the kind comes before kDisastersBegin.
    EXPECT_EQ(mRecorder.EventIDs(), (std::vector<uint32>{riotEvent, kDisastersBegin}));
    ASSERT_NE(mRecorder.mEvents[0].second, nullptr);
    EXPECT_EQ(mRecorder.mEvents[0].second->GetLocationX(), 4.0f);
    EXPECT_EQ(Game("g_disasters_riot_started"), "1");
    EXPECT_EQ(Game("g_disasters_in_progress"), "1");
    DeliverTo(mAdvisor, kMsgDisasterEnded);
    EXPECT_EQ(mRecorder.EventIDs().back(), kDisasterEnded);
}

TEST_F(SafetyAdvisorTest, AFireOfGenericCauseSilencesPipeBurstsUntilItEnds)
{
    cRunningDisaster fire(cVQMAdvisorSafety::kFireDisaster, 4);
    // For cause 4 the kind is combined with another number than the riot's. kDisastersBegin is
    // recorded as well, and the list below shows that it must not come for this fire.
    const uint32 generic = uint32(gCombineGUIDs(int32(0xCC3298DC), int32(cVQMAdvisorSafety::kFireDisaster)));
    Record({generic, kDisastersBegin, kPipeBurstEvent, kDisasterEnded});
    Begin(fire);
    EXPECT_EQ(mRecorder.EventIDs(), std::vector<uint32>{generic});
    EXPECT_EQ(Game("g_disasters_fire_cause_effects"), "1");
    EXPECT_EQ(Game("g_disasters_fire_started"), "1");
    DeliverTo(mAdvisor, kMsgPipeBurst, nullptr, nullptr, 7, 8);
    EXPECT_EQ(mRecorder.EventIDs().size(), 1u) << "no pipe burst during the fire";
    DeliverTo(mAdvisor, kMsgDisasterEnded);
    DeliverTo(mAdvisor, kMsgPipeBurst, nullptr, nullptr, 7, 8);
    // The same burst message is sent twice. The one during the fire left the count at 1; the one
    // after the end message adds the third event.
    EXPECT_EQ(mRecorder.EventIDs(), (std::vector<uint32>{generic, kDisasterEnded, kPipeBurstEvent}));
    EXPECT_EQ(mRecorder.mEvents.back().second->GetLocationZ(), 8.0f);
}

TEST_F(SafetyAdvisorTest, ABlockedFireEngineIsNewsFromItsThirdAttempt)
{
    Record({0xCA3FCEF4, 0xCA3FCEFA});
    cAdvisedBuilding engine;
    // Attempt 2 is still too early and attempt 3 makes the news. The later message, with 2 and 5,
    // must raise neither recorded id, so one event is left of three messages.
    for (const uint64 attempts : {2, 3})
        DeliverTo(mAdvisor, kMsgVehicleBlocked, nullptr, static_cast<cIVQMOccupant*>(&engine), 1, attempts);
    DeliverTo(mAdvisor, kMsgVehicleBlocked, nullptr, static_cast<cIVQMOccupant*>(&engine), 2, 5);
    EXPECT_EQ(mRecorder.EventIDs(), std::vector<uint32>{0xCA3FCEF4});
}

TEST_F(SafetyAdvisorTest, WithoutStationsTheStationFiguresCarryNoSubject)
{
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    // Without a station the figures are still written, so a script reads a number here and not
    // nil; just the subject is null.
    EXPECT_EQ(Game("l_fire_funding_p"), "10000");
    EXPECT_EQ(Subject("l_fire_funding_p"), nullptr);
    EXPECT_EQ(Game("l_fire_station_no_roads"), "0");
    EXPECT_EQ(Subject("l_fire_station_no_roads"), nullptr);
    EXPECT_EQ(Game("l_police_funding_p"), "10000");
    EXPECT_EQ(Game("ga_crime"), "0");
}
