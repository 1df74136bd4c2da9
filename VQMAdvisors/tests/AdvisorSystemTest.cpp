/*
 * Drives the advisor system with messages, a date and a clock that the test moves by hand, then
 * checks a stub advisor's step log, the messages kept by the fake server and Lua values. Script
 * text goes in before Init, which reads it from the interpreter; after that a test establishes the
 * city and alternates SetDay with Tick. Posted ticks are not delivered by themselves. The step log
 * is static, so a test clears it before the part it measures.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"

#include <cstring>

namespace
{
// The class_id equals cStepCountingAdvisor::kCLSID, which the fixture registers, and the id equals
// what its GetID returns, so GetAdvisor(7) can find the stub.
constexpr const char* kCountingAdvisorScript = "advisors = { { id = 7, class_id = 0x7E5AD001 } }";

// Day 28 of a month: the monthly step runs before the daily one.
constexpr uint32 kJanuary27 = 2451571;
} // namespace

class AdvisorSystemTest : public AdvisorWorld
{
protected:
    void StartWithTheCountingAdvisor()
    {
        Script(kCountingAdvisorScript);
        ASSERT_TRUE(mSystem->Init());
        ASSERT_NE(mSystem->GetAdvisor(7), nullptr);
        // The stub logs an 'I' when it is initialised; dropping it lets the tests compare steps
        // alone.
        cStepCountingAdvisor::sLog.clear();
    }
    void Cheat(const char* text)
    {
        cJXString typed(text);
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMAdvisorSystem::kMsgCheatEntered);
        message->SetData1(cVQMAdvisorSystem::kCheatAdvisors);
        // The message carries only the address of a local string, so it has to be handled before
        // this function returns, hence the direct DoMessage call.
        message->SetVoid2(&typed);
        mSystem->DoMessage(message);
    }
};

TEST_F(AdvisorSystemTest, ACityNeverEstablishedRunsNoStepAndEstablishingRunsTheMonthThenTheDays)
{
    StartWithTheCountingAdvisor();
    // SetDay runs after ++i, so the ticks fall on days 0, 1 and 2 from kFirstDay and the date is
    // left at day 3.
    for (int i = 0; i < 3; ++i, SetDay(kFirstDay + uint32(i)))
        Tick();
    EXPECT_EQ(cStepCountingAdvisor::sLog, "");
    EXPECT_EQ(PostedCount(cVQMAdvisorSystem::kMsgTick), 0u) << "the chain stops while not established";

    Establish();
    EXPECT_EQ(cStepCountingAdvisor::sLog, "M");
    EXPECT_GE(PostedCount(cVQMAdvisorSystem::kMsgTick), 1u);
    Tick();
    SetDay(kFirstDay + 10);
    Tick();
    // The date jumped from day 3 to day 10, yet the tick adds one 'D': skipped days are not made
    // up.
    EXPECT_EQ(cStepCountingAdvisor::sLog, "MDD");
    EXPECT_EQ(Eval("game.g_date"), std::to_string(kFirstDay + 10));
}

TEST_F(AdvisorSystemTest, Day28RunsTheMonthBeforeTheDayAndDays29To31DoNot)
{
    StartWithTheCountingAdvisor();
    Establish();
    cStepCountingAdvisor::sLog.clear();
    std::string expected;
    for (uint32 day = kJanuary27; day < kJanuary27 + 5; ++day)
    {
        SetDay(day);
        Tick();
        expected += day == kJanuary27 + 1 ? "MD" : "D";
    }
    EXPECT_EQ(cStepCountingAdvisor::sLog, expected);
    EXPECT_EQ(Eval("game.g_day"), "31");
    EXPECT_EQ(Eval("game.g_month"), "1");
    EXPECT_EQ(Eval("game.g_year"), "2000");
}

TEST_F(AdvisorSystemTest, PausedTheDailyStepRepeatsNoSoonerThan501MillisecondsOnTheSameDate)
{
    StartWithTheCountingAdvisor();
    Establish();
    Tick();
    cStepCountingAdvisor::sLog.clear();
    const std::string date = Eval("game.g_date");

    Tick();
    EXPECT_EQ(cStepCountingAdvisor::sLog, "") << "running, the same day waits for the next";
    mSimulator.mPauses = 1;
    // The clock has stood still since the last daily step, so this is exactly 500 ms after it.
    sNow += 500;
    Tick();
    EXPECT_EQ(cStepCountingAdvisor::sLog, "") << "500 ms are too few";
    sNow += 1;
    Tick();
    Tick();
    EXPECT_EQ(cStepCountingAdvisor::sLog, "D") << "501 ms step once, then wait again";
    sNow += 600;
    Tick();
    EXPECT_EQ(cStepCountingAdvisor::sLog, "DD");
    EXPECT_EQ(Eval("game.g_date"), date);
}

TEST_F(AdvisorSystemTest, TheAdvisorCheatPostsItsCommands)
{
    StartWithTheCountingAdvisor();
    struct tCase
    {
        const char* typed;
        uint32 type;
        size_t count;
        uint64 data;
    };
    // The digits are hexadecimal without a prefix: ff must arrive as 0xFF. A count of 0 means that
    // no message of the type may be posted, so the data is then not compared.
    const tCase cases[] = {
        {"Adv /Trigger:1A2B", cVQMAdvisorSystem::kMsgForce, 1, 0x1A2B},
        {"Adv /guids:ON", cVQMAdvisorSystem::kMsgShowGUIDs, 0, 0},
        {"Adv -GUIDS:off", cVQMAdvisorSystem::kMsgShowGUIDs, 1, 0},
        {"Adv /print:ff", cVQMAdvisorSystem::kMsgPrint, 1, 0xFF},
        {"Adv /refresh", cVQMAdvisorSystem::kMsgRefresh, 1, 0},
    };
    for (const tCase& c : cases)
    {
        mServer.mPosted.clear();
        Cheat(c.typed);
        const auto posted = mServer.Posted(c.type);
        ASSERT_EQ(posted.size(), c.count) << c.typed;
        if (c.count)
        {
            EXPECT_EQ(posted[0]->GetData1(), c.data) << c.typed;
        }
    }
}

TEST_F(AdvisorSystemTest, LinksRunTheirCodeForTheAdviceTheyName)
{
    Script("hits = {}");
    ASSERT_TRUE(mSystem->Init());
    struct tCase
    {
        const char* link;
        bool answer;
        const char* ran;
    };
    // In the second case the eight a's also form a Lua name, so the text left after 00000005 is
    // valid code that sets a global and then hits.b. The last two must be refused: one has no
    // leading digits, the other only seven.
    const tCase cases[] = {
        // The link of script code: everything after the sixteen digits.
        {"0000001d00000000hits.a = 1", true, "hits.a"},
        // No advisor 5: the text after the first eight characters runs.
        {"  00000005aaaaaaaa=1 hits.b = 2", true, "hits.b"},
        {"hits.c = 3", false, nullptr},
        {"0000001", false, nullptr},
    };
    for (const tCase& c : cases)
    {
        EXPECT_EQ(mSystem->DoLink(cJXString(c.link)), c.answer) << c.link;
        if (c.ran)
        {
            EXPECT_NE(Eval(c.ran), "nil") << c.link;
        }
    }
    EXPECT_EQ(Eval("hits.c"), "nil");
    EXPECT_EQ(mSystem->GetContextAdvice(), nullptr) << "the null context advice was popped";
}

TEST_F(AdvisorSystemTest, PopupThresholdsFollowTheDifficulty)
{
    Script("tuning_constants = { ADVICE_POPUP_PRIORITIES_BY_SKILL_LEVEL = { low = 10, medium = 20, High = 30 "
           "} }");
    ASSERT_TRUE(mSystem->Init());
    // Level 2 expects 100, not the table's 30, which stands under High with a capital, and Lua
    // keys are case-sensitive. Level 3 expects the low value. The difficulty changes after Init,
    // so the threshold has to follow the city at the time of the call.
    const std::pair<int, int32> cases[] = {{0, 10}, {1, 20}, {2, 100}, {3, 10}};
    for (const auto& [level, threshold] : cases)
    {
        mCity.mDifficulty = cIVQMCity::DifficultyLevel(level);
        EXPECT_EQ(mSystem->GetAdvicePopupPriorityThreshold(), threshold) << level;
    }
}

TEST_F(AdvisorSystemTest, WithoutScriptsAYearRunsAndTheGameTableIsMade)
{
    ASSERT_TRUE(mSystem->Init());
    Establish();
    // 2000 is a leap year, so 366 ticks cover it and the last date is kFirstDay + 365.
    for (uint32 day = kFirstDay; day < kFirstDay + 366; ++day)
    {
        SetDay(day);
        Tick();
    }
    EXPECT_EQ(Eval("type(game)"), "table");
    EXPECT_EQ(Eval("game.g_date"), std::to_string(kFirstDay + 365));
    EXPECT_TRUE(mSystem->GetAdvisors().empty());
}

TEST_F(AdvisorSystemTest, RemovingAnAdvisorUnsubscribesItAndEmptyEventsGo)
{
    StartWithTheCountingAdvisor();
    cIVQMAdvisor* advisor = mSystem->GetAdvisor(7);
    mSystem->SubscribeToEvent(1, advisor);
    mSystem->SubscribeToEvent(2, advisor);
    EXPECT_EQ(mSystem->GetEventSubscriptions().size(), 2u);
    EXPECT_TRUE(mSystem->RemoveAdvisor(7));
    EXPECT_TRUE(mSystem->GetEventSubscriptions().empty());
    EXPECT_FALSE(mSystem->RemoveAdvisor(7));
    EXPECT_FALSE(mSystem->UnsubscribeFromEvent(1, advisor));
}
