#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/tests/Simulator/SimulatorFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using cSim = cVQMSimulator;

struct PacingCase
{
    int speed;
    uint64 millisecondsPerDay;
};

class SimulatorPacingTest : public SimulatorTest, public ::testing::WithParamInterface<PacingCase>
{
};

TEST_P(SimulatorPacingTest, DaysBeginNoSoonerThanTheSpeedAllowsAndOneAtATime)
{
    const auto [speed, perDay] = GetParam();
    Start(speed);
    Advance(perDay - 1);
    mSimulator->SimulateTimePassage();
    EXPECT_EQ(Posted(cSim::kMsgNewDay), 0u);
    Advance(1);
    mSimulator->SimulateTimePassage();
    EXPECT_EQ(Posted(cSim::kMsgNewDay), 1u);

    // A day three lengths late brings one day, and the next waits a full length.
    Advance(3 * perDay);
    mSimulator->SimulateTimePassage();
    mSimulator->SimulateTimePassage();
    EXPECT_EQ(Posted(cSim::kMsgNewDay), 2u);
    Advance(perDay - 1);
    mSimulator->SimulateTimePassage();
    EXPECT_EQ(Posted(cSim::kMsgNewDay), 2u);
    Advance(1);
    mSimulator->SimulateTimePassage();
    EXPECT_EQ(Posted(cSim::kMsgNewDay), 3u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SimulatorPacingTest,
                         ::testing::Values(PacingCase{0, 5000}, PacingCase{1, 1000}, PacingCase{2, 100}));

TEST_F(SimulatorTest, YearEndPostsDayWeekMonthYearInOrder)
{
    struct
    {
        uint32 year;
        std::vector<uint32> types;
    } cases[] = {
        // 1 January 2001 is a Monday, 1 January 2002 a Tuesday.
        {2000, {cSim::kMsgNewDay, cSim::kMsgNewWeek, cSim::kMsgNewMonth, cSim::kMsgNewYear}},
        {2001, {cSim::kMsgNewDay, cSim::kMsgNewMonth, cSim::kMsgNewYear}},
    };
    Start(2);
    for (const auto& [year, types] : cases)
    {
        mServer.mPosted.clear();
        mSimulator->GetSimDate()->Set(12, 31, year);
        Advance(100);
        mSimulator->SimulateTimePassage();
        const uint32 newYear = mSimulator->GetSimDateNumber();
        EXPECT_EQ(newYear, cHBDate(1, 1, year + 1).DayNumber());
        ASSERT_EQ(mServer.mPosted.size(), types.size()) << year;
        for (size_t i = 0; i < types.size(); ++i)
        {
            EXPECT_EQ(mServer.mPosted[i]->GetType(), types[i]) << year;
            EXPECT_EQ(mServer.mPosted[i]->GetData1(), newYear) << year;
        }
        // Day of year, week of year, month and year as the third word.
        EXPECT_EQ(mServer.mPosted.back()->GetData3(), year + 1);
        EXPECT_EQ(mServer.mPosted.front()->GetData3(), 1u);
    }
}

TEST_F(SimulatorTest, StartDateIsSaturdayAndTheFirstWeekBeginsOnMonday)
{
    int weekDay = 0;
    mSimulator->GetSimDate(nullptr, nullptr, nullptr, nullptr, &weekDay);
    EXPECT_EQ(weekDay, 6);
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(1, 1, 2000).DayNumber());
    Start(2);
    for (int day = 0; day < 2; ++day)
    {
        Advance(100);
        mSimulator->SimulateTimePassage();
    }
    const auto weeks = mServer.Posted(cSim::kMsgNewWeek);
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0]->GetData1(), cHBDate(1, 3, 2000).DayNumber());
    EXPECT_EQ(weeks[0]->GetData3(), 1u);
}

TEST_F(SimulatorTest, SimulationBeginAgentHoldsTheDateAndRunsOnce)
{
    Start(2);
    SimulatorClock::sStep = 1;
    cScriptedAgent& begin = NewAgent();
    begin.mAnswer = false;
    mSimulator->AddAgent(&begin, cSim::kIntervalSimulationBegin, cJXString("begin"), 3);
    Advance(1000);
    mSimulator->SimulateTimePassage();
    EXPECT_EQ(Posted(cSim::kMsgNewDay), 0u);

    mSimulator->OnTick(0);
    mSimulator->OnTick(0);
    EXPECT_EQ(begin.Count(cSim::kIntervalMessage), 1u);
    EXPECT_EQ(begin.mSeen.size(), 1u);
    std::vector<cJXString> names;
    mSimulator->EnumerateAgentsByName(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(SimulatorTest, UnfinishedDayAgentHoldsTheCalendarAndHigherIntervals)
{
    mSimulator->GetSimDate()->Set(1, 31, 2000);
    Start(2);
    SimulatorClock::sStep = 1;
    cScriptedAgent& day = NewAgent();
    cScriptedAgent& month = NewAgent();
    day.mAnswer = false;
    mSimulator->AddAgent(&day, cSim::kIntervalDay, cJXString("day"), 3);
    mSimulator->AddAgent(&month, cSim::kIntervalMonth, cJXString("month"), 3);
    for (int tick = 0; tick < 5; ++tick)
    {
        Advance(1000);
        mSimulator->OnTick(0);
    }
    EXPECT_EQ(mSimulator->GetSimDateNumber(), cHBDate(2, 1, 2000).DayNumber());
    EXPECT_GT(day.Count(cSim::kMsgNewDay), 1u);
    EXPECT_EQ(month.mSeen.size(), 0u);

    day.mAnswer = true;
    Advance(1000);
    mSimulator->OnTick(0);
    ASSERT_FALSE(month.mSeen.empty());
    EXPECT_EQ(month.mSeen[0].type, cSim::kMsgNewMonth);
    EXPECT_EQ(month.mSeen[0].data3, 2u);
}

// Each agent's turn takes a millisecond and reading the clock takes none, so
// a tick that goes on serving until its budget is spent shows as the whole
// budget gone.
TEST_F(SimulatorTest, TickEndsWhenNoAgentIsLeftToServe)
{
    constexpr uint64 kLeastTickBudget = 15;
    struct
    {
        const char* name;
        bool paused;
        bool dayAgentFinishes;
        bool budgetSpent;
        size_t idleServings;
    } cases[] = {
        {"paused", true, true, false, 1},
        // The round that served the day agent, then the round that found
        // nothing left.
        {"a day that its agent finishes at once", false, true, false, 2},
        {"a day agent that needs more time", false, false, true, 0},
    };
    Start(1);
    for (const auto& [name, paused, dayAgentFinishes, budgetSpent, idleServings] : cases)
    {
        cScriptedAgent& day = NewAgent();
        cScriptedAgent& idle = NewAgent();
        day.mAnswer = dayAgentFinishes;
        day.mOnMessage = idle.mOnMessage = [] { Advance(1); };
        mSimulator->AddAgent(&day, cSim::kIntervalDay, cJXString("day"), 3);
        mSimulator->AddAgent(&idle, cSim::kIntervalIdle, cJXString("idle"), 3);
        if (paused)
            mSimulator->Pause();
        Advance(1000);
        const uint64 tickStart = SimulatorClock::sNow;
        mSimulator->OnTick(0);
        const uint64 spent = SimulatorClock::sNow - tickStart;

        EXPECT_EQ(spent >= kLeastTickBudget, budgetSpent) << name << ": " << spent << " ms";
        if (idleServings)
        {
            EXPECT_EQ(idle.mSeen.size(), idleServings) << name;
            EXPECT_EQ(idle.mSeen.front().data2, paused ? 1u : 0u) << name;
        }
        EXPECT_EQ(day.mSeen.empty(), paused) << name;
        if (paused)
            mSimulator->Resume();
        mSimulator->RemoveAgent(&day);
        mSimulator->RemoveAgent(&idle);
    }
}

// A framework that keeps the rests it is asked for.
class cRestRecorder : public cHBFramework
{
public:
    void RestBeforeNextPass(uint32 milliseconds) override { mRests.push_back(milliseconds); }
    std::vector<uint32> mRests;
};

TEST_F(SimulatorTest, TickAsksForTheNextPassAtItsFrameEndOrTheNextDay)
{
    struct
    {
        const char* name;
        int speed;
        bool paused;
        uint64 sinceDayBegan;
        std::vector<uint32> rests;
    } cases[] = {
        // A long frame leaves the least budget, 15 ms.
        {"the next day further off than the budget", 0, false, 1000, {15}},
        {"the next day due within the budget", 2, false, 90, {10}},
        {"the day already due is begun at once", 2, false, 100, {15}},
        {"paused: no day comes", 2, true, 90, {15}},
    };
    for (const auto& [name, speed, paused, sinceDayBegan, rests] : cases)
    {
        cVQMSimulator* simulator = new cVQMSimulator();
        simulator->AddRef();
        simulator->Init();
        simulator->SetSimSpeed(speed);
        simulator->HiddenResume();
        if (paused)
            simulator->Pause();
        cRestRecorder framework;
        JXSetFramework(&framework);
        Advance(sinceDayBegan);
        simulator->OnTick(0);
        JXSetFramework(nullptr);
        EXPECT_EQ(framework.mRests, rests) << name;
        simulator->Shutdown();
        simulator->Release();
    }
}

// The time a tick leaves to the main loop's rest is still the simulator's:
// the next tick gets the budget that the frame rate leaves after the rest of
// the frame.
TEST_F(SimulatorTest, TimeLeftToTheMainLoopIsNotTakenFromTheNextFrame)
{
    Start(0);
    mSimulator->Pause(); // thirty frames a second and idle agents only
    cScriptedAgent& idle = NewAgent();
    mSimulator->AddAgent(&idle, cSim::kIntervalIdle, cJXString("idle"), 3);
    cHBFramework framework;
    JXSetFramework(&framework);
    Advance(1000);
    mSimulator->OnTick(0); // a long frame: the least budget, 15 ms, all left
    Advance(20);           // the loop's rest of 15 ms and 5 ms of drawing
    mSimulator->OnTick(0);
    JXSetFramework(nullptr);

    // An idle agent's allowance is a third of the budget: 1000 / 30 - 5 gives
    // 28 ms and 9; counting the rest as frame time would give 15 ms and 5.
    EXPECT_EQ(idle.mSeen.size(), 2u);
    if (idle.mSeen.size() == 2)
    {
        EXPECT_EQ(idle.mSeen[1].data3, 9u);
    }
}

TEST_F(SimulatorTest, AgentFlagsFollowTheCityEstablishment)
{
    struct
    {
        uint32 flags;
        bool before, after;
    } cases[] = {{2, false, true}, {3, true, true}, {1, true, false}};
    for (size_t i = 0; i < std::size(cases); ++i)
        mSimulator->AddAgent(&NewAgent(), cSim::kIntervalDay, cJXString(std::to_string(i).c_str()),
                             cases[i].flags);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(mSimulator->GetAgentEnabled(cJXString(std::to_string(i).c_str())), cases[i].before) << i;
    mSimulator->SetCityEstablished(true);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(mSimulator->GetAgentEnabled(cJXString(std::to_string(i).c_str())), cases[i].after) << i;
}

TEST_F(SimulatorTest, AddingAnAgentTwiceKeepsTheFirstRecord)
{
    cScriptedAgent& agent = NewAgent();
    mSimulator->AddAgent(&agent, cSim::kIntervalDay, cJXString("First"), 3);
    mSimulator->AddAgent(&agent, cSim::kIntervalDay, cJXString("Second"), 3);
    mSimulator->AddAgent(&agent, 11, cJXString("Nowhere"), 3);
    std::vector<cJXString> names;
    mSimulator->EnumerateAgentsByName(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].ToChar(), "First");
    mSimulator->SetAgentEnabled(cJXString("FIRST"), false);
    EXPECT_FALSE(mSimulator->GetAgentEnabled(cJXString("first")));
    EXPECT_FALSE(mSimulator->RemoveAgent(&agent, 11));
    EXPECT_TRUE(mSimulator->RemoveAgent(&agent));
    EXPECT_FALSE(mSimulator->RemoveAgent(&agent));
}

TEST_F(SimulatorTest, EmergencyPauseCannotBeLiftedOrBypassedByThePlayer)
{
    Start(1);
    mSimulator->EmergencyPause();
    mSimulator->Resume();
    EXPECT_TRUE(mSimulator->IsPaused());
    EXPECT_TRUE(mSimulator->IsEmergencyPaused());
    EXPECT_FALSE(mSimulator->SetSimSpeed(2));
    EXPECT_EQ(mSimulator->GetSimSpeed(), 1);
    mSimulator->EmergencyResume();
    EXPECT_FALSE(mSimulator->IsAnyPaused());
    EXPECT_TRUE(mSimulator->SetSimSpeed(2));
    EXPECT_EQ(Posted(cSim::kMsgEmergencyPauseChanged), 2u);
    EXPECT_EQ(Posted(cSim::kMsgPauseChanged), 2u);
}

TEST_F(SimulatorTest, PausesAreCountedAndOnlyTheEdgesPost)
{
    Start(1);
    mSimulator->Pause();
    mSimulator->Pause();
    mSimulator->Resume();
    EXPECT_TRUE(mSimulator->IsPaused());
    mSimulator->Resume();
    EXPECT_FALSE(mSimulator->IsPaused());
    // A resume without a pause leaves no debt and posts nothing.
    mSimulator->Resume();
    mSimulator->HiddenResume();
    mSimulator->EmergencyResume();
    mSimulator->Pause();
    EXPECT_TRUE(mSimulator->IsPaused());
    const auto posted = mServer.Posted(cSim::kMsgPauseChanged);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0]->GetData1(), 1u);
    EXPECT_EQ(posted[1]->GetData1(), 0u);
    EXPECT_EQ(posted[2]->GetData1(), 1u);
    EXPECT_EQ(Posted(cSim::kMsgHiddenPauseChanged), 0u);
    EXPECT_EQ(Posted(cSim::kMsgEmergencyPauseChanged), 0u);
}

TEST_F(SimulatorTest, GetSimulationDateAnswersTheWordsAskedUpToTheFirstUnknown)
{
    mSimulator->GetSimDate()->Set(7, 4, 2003);
    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet()),
        out(new cHBCommandParameterSet());
    for (const char* word : {"Month", "Year", "never", "day of year"})
    {
        cJXVariant value;
        value.SetValString(cJXString(word));
        in->AppendParameter(value);
    }
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(cSim::kCmdGetSimulationDate);
    message->SetVoid1(static_cast<cIHBCommandParameterSet*>(in));
    message->SetVoid2(static_cast<cIHBCommandParameterSet*>(out));
    mSimulator->DoMessage(message);

    uint32 month = 0, year = 0;
    ASSERT_NE(out->GetParameter(0), nullptr);
    ASSERT_NE(out->GetParameter(1), nullptr);
    out->GetParameter(0)->GetValUint32(month);
    out->GetParameter(1)->GetValUint32(year);
    EXPECT_EQ(month, 7u);
    EXPECT_EQ(year, 2003u);
    EXPECT_EQ(out->GetParameter(3), nullptr);
}
// Agents of one interval are served in order of name, those of one name in
// the order they were added, wherever they live: a reopened city's new
// objects then take their turns as the city that ran on did.
TEST_F(SimulatorTest, DayAgentsTakeTheirTurnsInOrderOfNameNotOfAddress)
{
    Start(2);
    cScriptedAgent& first = NewAgent();
    cScriptedAgent& second = NewAgent();
    cScriptedAgent& third = NewAgent();
    // The agent that lives first in memory gets the name that sorts last.
    const bool firstLower = std::less<const void*>()(&first, &second);
    cScriptedAgent& high = firstLower ? first : second;
    cScriptedAgent& low = firstLower ? second : first;
    std::vector<std::string> served;
    high.mOnMessage = [&] { served.push_back("Zoning"); };
    low.mOnMessage = [&] { served.push_back("Aura"); };
    third.mOnMessage = [&] { served.push_back("Aura again"); };
    mSimulator->AddAgent(&high, cSim::kIntervalDay, cJXString("Zoning"), 3);
    mSimulator->AddAgent(&low, cSim::kIntervalDay, cJXString("Aura"), 3);
    mSimulator->AddAgent(&third, cSim::kIntervalDay, cJXString("Aura"), 3);
    Advance(1000);
    mSimulator->OnTick(0);
    EXPECT_EQ(served, (std::vector<std::string>{"Aura", "Aura again", "Zoning"}));

    // Taken out in the middle of a cycle, an agent is found by its object.
    EXPECT_TRUE(mSimulator->RemoveAgent(&low, cSim::kIntervalDay));
    EXPECT_FALSE(mSimulator->RemoveAgent(&low, cSim::kIntervalDay));
    served.clear();
    Advance(1000);
    mSimulator->OnTick(0);
    EXPECT_EQ(served, (std::vector<std::string>{"Aura again", "Zoning"}));
}

// Every generator kept in line with the calendar draws, on each day, what
// the day's seed gives, whatever it drew before.
TEST_F(SimulatorTest, EachDayReseedsTheGeneratorsBeforeAnyAgentDraws)
{
    constexpr uint32 kSalt = 0x5EED0001;
    cJXRandom generator(7);
    const cVQMDailyReseed reseed([&generator](uint32 day)
                                 { generator.Seed(cVQMDailyReseed::SeedFor(day, kSalt)); });
    {
        // Gone before the day begins: never called again.
        uint32 lastDay = 0;
        const cVQMDailyReseed gone([&lastDay](uint32 day) { lastDay = day; });
    }
    Start(2);
    cScriptedAgent& agent = NewAgent();
    std::vector<uint32> draws;
    agent.mOnMessage = [&] { draws.push_back(generator.RandomUint32Uniform()); };
    mSimulator->AddAgent(&agent, cSim::kIntervalDay, cJXString("Drawer"), 3);
    for (int day = 0; day < 2; ++day)
    {
        generator.RandomUint32Uniform();
        Advance(1000);
        mSimulator->OnTick(0);
        ASSERT_EQ(draws.size(), size_t(day + 1));
        cJXRandom fresh(cVQMDailyReseed::SeedFor(mSimulator->GetSimDateNumber(), kSalt));
        EXPECT_EQ(draws.back(), fresh.RandomUint32Uniform()) << day;
    }
}
} // namespace
