/*
 * Checks the state a simulator takes from outside: a saved record, a typed cheat or a tuning
 * exemplar. The record tests write a simulator to bytes, alter some of them, load the result and
 * mostly compare by writing it out again. The cheat tests hand the message straight to DoMessage
 * and read the effect from the calendar or from what an idle agent was told. Simulators built
 * inside a loop share the fixture's clock and message server, and those that call Init also call
 * Shutdown before the next one is built.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/tests/Simulator/SimulatorFixture.h"

namespace
{
using cSimulator = cVQMSimulator;

std::vector<uint8> Saved(const cVQMSimulator& simulator)
{
    cJXMemOStream stream;
    EXPECT_TRUE(simulator.Write(stream));
    return stream.GetBytes();
}

bool Load(cVQMSimulator& simulator, const std::vector<uint8>& bytes)
{
    cJXMemIStream stream(bytes.data(), bytes.size());
    return simulator.Read(stream);
}

// The bytes of a saved record, as another version would have them.
std::vector<uint8> AsVersion(std::vector<uint8> bytes, uint16 version)
{
    // The version is stored low byte first, so 3 becomes 3, 0. A record of version 3 or lower also
    // grows by ten bytes, from 79 to 89, with the day number still its last four.
    bytes[0] = uint8(version);
    bytes[1] = uint8(version >> 8);
    // Up to version 3 a stopwatch sat before the closing day number.
    if (version <= 3)
        bytes.insert(bytes.end() - 4, {4, 9, 9, 9, 9, 9, 9, 9, 9, 1});
    return bytes;
}

TEST_F(SimulatorTest, RecordRoundTripsAndOlderVersionsLoad)
{
    mSimulator->GetSimDate()->Set(5, 17, 2012);
    mSimulator->SetCityEstablished(true);
    mSimulator->SetSimTime(7);
    mSimulator->Pause();
    mSimulator->SetSimSpeed(1);
    const std::vector<uint8> saved = Saved(*mSimulator);
    // 79 bytes. The pause count and the speed open the block of 16, at offsets 4 and 8, where
    // later tests patch them.
    ASSERT_EQ(saved.size(), 2u + 2 + 16 + 11 * 5 + 4);

    for (uint16 version : {4, 3, 1})
    {
        cJXAutoRefCount<cVQMSimulator> loaded(new cVQMSimulator());
        ASSERT_TRUE(Load(*loaded, AsVersion(saved, version))) << version;
        // Writing gives the current layout whatever version was read, so even the longer version 1
        // record must come out equal to saved.
        EXPECT_EQ(Saved(*loaded), saved) << version;
        EXPECT_EQ(loaded->GetSimDate()->Month(), 5u);
        EXPECT_TRUE(loaded->IsPaused());
    }
}

TEST_F(SimulatorTest, RefusedRecordsLeaveTheClockAsItWas)
{
    const std::vector<uint8> saved = Saved(*mSimulator);
    mSimulator->GetSimDate()->Set(3, 3, 2003);
    const std::vector<uint8> before = Saved(*mSimulator);
    // A version too high, a record one byte short and an empty one. The short one fails only in
    // its closing day number, so nothing read before that may have been applied yet.
    const std::vector<uint8> cases[] = {
        AsVersion(saved, 5),
        std::vector<uint8>(saved.begin(), saved.end() - 1),
        {},
    };
    for (const std::vector<uint8>& bytes : cases)
    {
        EXPECT_FALSE(Load(*mSimulator, bytes)) << bytes.size();
        EXPECT_EQ(Saved(*mSimulator), before) << bytes.size();
    }
}

TEST_F(SimulatorTest, ALoadedPauseCountIsNeverNegative)
{
    std::vector<uint8> bytes = Saved(*mSimulator);
    // The pause count follows the version and two flags.
    std::fill_n(bytes.begin() + 4, 4, 0xFF);
    // Four bytes of 0xFF make -1, which is accepted but not kept: from -1, one Pause would only
    // reach 0 and the clock would still run.
    ASSERT_TRUE(Load(*mSimulator, bytes));
    Start(1);
    mSimulator->Pause();
    EXPECT_TRUE(mSimulator->IsPaused());
}

TEST_F(SimulatorTest, ALoadedSpeedIsOneTheClockRunsAt)
{
    // Speeds 0 to 2 are kept. Anything else becomes 0, not the nearest speed: 3 gives 0, not 2.
    const std::pair<int32, int> cases[] = {{2, 2}, {7, 0}, {-1, 0}, {3, 0}};
    for (const auto& [stored, running] : cases)
    {
        std::vector<uint8> bytes = Saved(*mSimulator);
        // The speed follows the version, two flags and the pause count.
        for (size_t i = 0; i < 4; ++i)
            bytes[8 + i] = uint8(uint32(stored) >> (8 * i));
        cJXAutoRefCount<cVQMSimulator> simulator(new cVQMSimulator());
        ASSERT_TRUE(Load(*simulator, bytes)) << stored;
        simulator->Init();
        EXPECT_EQ(simulator->GetSimSpeed(), running) << stored;
        simulator->Shutdown();
    }
}

// Sends a typed cheat as the cheat-code manager announces it.
void EnterCheat(cVQMSimulator& simulator, uint32 cheatID, const char* typed)
{
    // The message is given this local's address, which holds because DoMessage runs before the
    // function returns.
    cJXString text(typed);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(cIHBCheatCodeManager::kCheatCodeEnteredMessage);
    message->SetData1(cheatID);
    message->SetVoid2(static_cast<cIHBString*>(&text));
    simulator.DoMessage(message);
}

TEST_F(SimulatorTest, FrameRateCheatSetsTheBudgetAndIgnoresRatesBelowOne)
{
    struct
    {
        const char* typed;
        uint64 allowance;
    } cases[] = {
        // A third of 1000 / rate, with no time spent outside the tick.
        {"FPS 10", 33},
        {"FPS 0", 22},
        {"FPS -5", 22},
        {"FPS", 22},
        // Beyond what an int holds: the highest rate (a tick's least
        // budget), not a wrapped one.
        {"FPS 99999999999", 5},
    };
    for (const auto& [typed, allowance] : cases)
    {
        // A new simulator for each rate, so a refused rate shows the default allowance of 22 and
        // not the rate of the case before.
        cJXAutoRefCount<cVQMSimulator> simulator(new cVQMSimulator());
        simulator->Init();
        simulator->SetSimSpeed(2);
        simulator->HiddenResume();
        cScriptedAgent& idle = NewAgent();
        // The clock stands still between readings here, so these 5 ms a turn are what uses up the
        // tick's budget.
        idle.mOnMessage = [] { Advance(5); };
        simulator->AddAgent(&idle, cSimulator::kIntervalIdle, cJXString("idle"), 3);
        EnterCheat(*simulator, cSimulator::kCheatFPS, typed);
        simulator->OnTick(0);
        ASSERT_FALSE(idle.mSeen.empty()) << typed;
        EXPECT_EQ(idle.mSeen[0].type, cSimulator::kIntervalMessage + cSimulator::kIntervalIdle);
        EXPECT_EQ(idle.mSeen[0].data3, allowance) << typed;
        simulator->Shutdown();
    }
}

// The round that serves the simulation-begin agents of a saved city gives
// no idle turns: the city had them before it was saved. A new city's does.
TEST_F(SimulatorTest, TheRoundThatOpensASavedCityGivesNoIdleTurns)
{
    const std::vector<uint8> record = Saved(*mSimulator);
    for (const bool opened : {false, true})
    {
        SCOPED_TRACE(opened ? "saved city" : "new city");
        cJXAutoRefCount<cVQMSimulator> simulator(new cVQMSimulator());
        if (opened)
        {
            ASSERT_TRUE(Load(*simulator, record));
        }
        simulator->Init();
        simulator->SetSimSpeed(2);
        simulator->HiddenResume();
        cScriptedAgent& begin = NewAgent();
        cScriptedAgent& idle = NewAgent();
        // This agent answers true and is finished in the first round. The clock is never advanced,
        // so no day comes due to add rounds of its own.
        simulator->AddAgent(&begin, cSimulator::kIntervalSimulationBegin, cJXString("begin"), 3);
        simulator->AddAgent(&idle, cSimulator::kIntervalIdle, cJXString("idle"), 3);
        simulator->OnTick(0);
        EXPECT_EQ(begin.Count(cSimulator::kIntervalMessage + cSimulator::kIntervalSimulationBegin), 1u);
        const size_t idleTurns = idle.Count(cSimulator::kIntervalMessage + cSimulator::kIntervalIdle);
        EXPECT_EQ(idleTurns, opened ? 1u : 2u) << "one in the round after, as every tick has";
        simulator->Shutdown();
    }
}

TEST_F(SimulatorTest, DateCheatMovesTheCalendarOnlyToRealDates)
{
    Start(2);
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 3 15 2004");
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(3, 15, 2004).DayNumber());
    // A day that does not exist, then a month without a day: both leave the date alone.
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 2 30");
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 6");
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(3, 15, 2004).DayNumber());
    // Without a year the calendar's own year stays, here 2004.
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 6 1");
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(6, 1, 2004).DayNumber());
    // Numbers too large for an int are clamped, never wrapped round to a
    // date nobody typed.
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 4294967299 1 2004");
    // 4294967311 is 2^32 + 15, so wrapping would give 15 January 2004.
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 1 4294967311 2004");
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(6, 1, 2004).DayNumber());
    // 4294969300 is 2^32 + 2004. A year too large is limited to 9999 and the date still taken,
    // while a clamped month or day makes no real date.
    EnterCheat(*mSimulator, cSimulator::kCheatSimDate, "SimDate 7 4 4294969300");
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(7, 4, 9999).DayNumber());
}

class SimulatorTuningTest : public SimulatorTest
{
protected:
    void SetUp() override
    {
        // The fixture's simulator already exists here but is not initialised, so a test can still
        // fill mTuning before it calls Start.
        SimulatorTest::SetUp();
        mResources.AddRef();
        mResources.mObjects[{cIKZResExemplar::kType, cSimulator::kTuningGroup, cSimulator::kTuningInstance}] =
            &mTuning;
        WL::spRM = &mResources;
    }
    void TearDown() override
    {
        // The base shuts the simulator down first, while the resource manager is still published.
        SimulatorTest::TearDown();
        WL::spRM = nullptr;
    }

    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
};

TEST_F(SimulatorTuningTest, ShortDilationTableKeepsTheRemainingDefaults)
{
    // The first entry serves the paused clock and the second speed 0. Speed 1 lies past the end of
    // this table and keeps its default of 1.5.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cSimulator::kPropAnimationTimeDilation,
                                      std::vector<float>{0.25f, 3.0f});
    Start(0);
    EXPECT_EQ(mSimulator->GetAnimationTimeDilation(), 3.0f);
    mSimulator->SetSimSpeed(1);
    EXPECT_EQ(mSimulator->GetAnimationTimeDilation(), 1.5f);
    mSimulator->Pause();
    EXPECT_EQ(mSimulator->GetAnimationTimeDilation(), 0.25f);
    // The ordinary pause is still counted, but the emergency pause decides: 1, not 0.25.
    mSimulator->EmergencyPause();
    EXPECT_EQ(mSimulator->GetAnimationTimeDilation(), 1.0f);
}

TEST_F(SimulatorTuningTest, DayLengthsNeedExactlyThreeValues)
{
    // The first value is the day length at speed 0. A list of the wrong size is ignored whole: {1,
    // 2, 3, 4} gives the default 5000 ms, not 1.
    struct
    {
        std::vector<uint32> values;
        uint64 slowDay;
    } cases[] = {{{200, 100, 50}, 200}, {{200, 100}, 5000}, {{1, 2, 3, 4}, 5000}};
    for (const auto& [values, slowDay] : cases)
    {
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cSimulator::kPropMillisecondsPerDay, values);
        cJXAutoRefCount<cVQMSimulator> simulator(new cVQMSimulator());
        simulator->Init();
        // No speed is set, so the simulator runs at its initial speed, 0.
        simulator->HiddenResume();
        // The server is shared by all cases, so the day posted in the case before must go before
        // counting.
        mServer.mPosted.clear();
        Advance(slowDay - 1);
        simulator->SimulateTimePassage();
        EXPECT_EQ(Posted(cSimulator::kMsgNewDay), 0u) << values.size();
        Advance(1);
        simulator->SimulateTimePassage();
        EXPECT_EQ(Posted(cSimulator::kMsgNewDay), 1u) << values.size();
        simulator->Shutdown();
    }
}
} // namespace
