#include "VQMAdvisors/Scripting/AdviceAPI.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMAdvisors/tests/SampleWarehouse.h"
#include "VQMAdvisors/tests/StatusKeeper.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <cmath>
#include <string>

namespace
{
// The scripts below write this number out as 0x77, so the two must stay equal.
constexpr uint32 kPopulation = 0x77;

// A regional city whose tutorial the test sets.
class cTutorialCity : public cTestRegionalCity
{
public:
    int32 GetTutorialGUID() override { return mTutorial; }

    // With -1 game.is_tutorial answers 0, so a test that sets nothing is not in a tutorial.
    int32 mTutorial = -1;
};

// The script of one advisor with one advice that event 0x55 activates.
const char* const kEventAdviceScript =
    "advisors = { { id = 0x2A5F877D, class_id = 0xEAC937B4, advice_type = 1, caption = 'Planner|x' } }\n"
    "advices = { { type = 1, guid = 0x101, class_id = 0x8A09F5F4, event = 0x55, trigger = '1',"
    " timeout = 30, title = 'Title', message = 'Message' } }\n";
} // namespace

class AdviceAPITest : public AdvisorWorld
{
protected:
    void SetUp() override
    {
        // The base world is set up first and torn down last, so the globals point into this
        // fixture only while that world stands.
        AdvisorWorld::SetUp();
        WL::spHistoryWarehouse = &mWarehouse;
        WL::spCivicBuildingSim = &mStatuses;
        mApp.mpRegionalCity = mRegional;
    }
    void TearDown() override
    {
        WL::spHistoryWarehouse = nullptr;
        WL::spCivicBuildingSim = nullptr;
        mApp.mpRegionalCity = nullptr;
        AdvisorWorld::TearDown();
    }
    // Starts the system on the one-advice script and activates the advice
    // by its event, whose subject carries data1.
    cIVQMAdvice* StartEventAdvice(uint32 data1)
    {
        // The script must be loaded before Init, which the system starts from.
        Script(kEventAdviceScript);
        EXPECT_TRUE(mSystem->Init());
        Establish();
        cJXAutoRefCount<cVQMAdviceSubject> subject(new cVQMAdviceSubject);
        subject->SetData1(data1);
        // The event only waits here; the advice is looked up after the day has moved on and the
        // system has ticked.
        mSystem->PushEvent(0x55, subject);
        SetDay(kFirstDay + 1);
        Tick();
        cIVQMAdvice* advice = mSystem->GetAdvisor(kPlanner)->GetAdviceByGUID(0x101);
        EXPECT_NE(advice, nullptr);
        // The expectation above doesn't stop the test, so the result can be null and callers
        // assert it before use.
        return advice;
    }
    // Evaluates with the advice as the running script's advice.
    std::string EvalFor(cIVQMAdvice* advice, const std::string& expression)
    {
        // Push and pop must stay paired: an advice left on the stack would make later plain Eval
        // calls answer as if they ran for it.
        mSystem->PushContextAdvice(advice);
        const std::string value = Eval(expression);
        mSystem->PopContextAdvice();
        return value;
    }
    // The names of the functions stored in a table.
    std::vector<std::string> FunctionsIn(const char* table)
    {
        // Lua gathers the names into a global list first, because Eval hands back one value at a
        // time.
        Script(std::string("_names_ = {} for k, v in pairs(") + table +
               ") do if type(v) == 'function' then table.insert(_names_, k) end end");
        std::vector<std::string> names;
        const int count = std::stoi(Eval("table.getn(_names_)"));
        // Lua lists start at 1, so the loop runs from 1 to count inclusive.
        for (int i = 1; i <= count; ++i)
            names.push_back(Eval("_names_[" + std::to_string(i) + "]"));
        return names;
    }

    cSampleWarehouse mWarehouse;
    cStatusKeeper mStatuses;
    cJXAutoRefCount<cTutorialCity> mRegional{new cTutorialCity};
};

TEST_F(AdviceAPITest, TheRegistryHoldsTheGameFunctionsThenTheViewOnesAndInstallsEachOnce)
{
    const auto entries = nsAdviceAPI::gLUAExtensions();
    // Entries 0 to 34 are game functions, 35 to 37 globals and 38 to 46 view functions: 35 + 3 + 9
    // = 47.
    ASSERT_EQ(entries.size(), 47u);
    EXPECT_STREQ(entries[0].name, "advice_info");
    EXPECT_STREQ(entries[34].name, "is_tutorial");
    EXPECT_STREQ(entries[35].name, "_combine_guids");
    EXPECT_STREQ(entries[37].name, "print");
    EXPECT_STREQ(entries[38].name, "tool_plop_network");
    EXPECT_STREQ(entries[46].name, "window_graph");
    size_t globals = 0;
    for (const auto& entry : entries)
        globals += entry.global ? 1 : 0;
    EXPECT_EQ(globals, 3u);

    // Init runs again after a reload, and the table must still hold the same number of functions.
    ASSERT_TRUE(mSystem->Init());
    ASSERT_TRUE(mSystem->reload_data());
    ASSERT_TRUE(mSystem->Init());
    // 47 entries less the 3 globals leave 44 in the game table.
    EXPECT_EQ(FunctionsIn("game").size(), 44u);
    EXPECT_EQ(Eval("type(_combine_guids)"), "function");
    // A global entry goes among Lua's globals and not into game as well.
    EXPECT_EQ(Eval("type(game.print)"), "nil");
}

TEST_F(AdviceAPITest, TrendsReadWholeMonthsOfThirtyDaysBackFromToday)
{
    ASSERT_TRUE(mSystem->Init());
    SetDay(kFirstDay + 100);
    // Each sample's value is its own age in days, so an answer of 30 shows directly that the
    // sample of 30 days ago was read. Ages 0 to 40 make 41 samples.
    for (uint32 back = 0; back <= 40; ++back)
        mWarehouse.mSamples[kPopulation][kFirstDay + 100 - back] = float(back);
    EXPECT_EQ(Eval("game.trend_value(0x77, 1)"), "30");
    EXPECT_EQ(Eval("game.trend_value(0x77, 0)"), "0");
    EXPECT_EQ(Eval("game.trend_count(0x77, 1)"), "30");
    // Months beyond the first day clamp to it, rather than wrapping round.
    EXPECT_EQ(Eval("game.trend_count(0x77, 2000000000)"), "41");
    const struct
    {
        // A raw slope of 1 answers 50 and -1 answers -50, so the sign survives the scaling. The
        // comparison allows 0.01 because the number comes back as text.
        float slope;
        double expected;
    } slopes[] = {{0, 0}, {1, 50}, {-1, -50}};
    for (const auto& c : slopes)
    {
        mWarehouse.mSlopes[kPopulation] = c.slope;
        EXPECT_NEAR(std::stod(Eval("game.trend_slope(0x77, 3)")), c.expected, 0.01) << c.slope;
    }
    // A left-out argument, a text that is no number, NaN, a month count beyond the integer range
    // and an id without samples all answer 0.
    for (const char* call :
         {"game.trend_value(0x77)", "game.trend_value('a', 1)", "game.trend_count(0x77, 0/0)",
          "game.trend_slope(0x77, 1e300)", "game.trend_value(0x99, 1)"})
        EXPECT_EQ(Eval(call), "0") << call;
}

TEST_F(AdviceAPITest, RewardsAreAskedByNumberOrHexadecimalTextAndUnlockOnce)
{
    ASSERT_TRUE(mSystem->Init());
    EXPECT_EQ(Eval("game.get_reward_building_state(0x1234)"), "1");
    Eval("game.unlock_reward_building(0x1234)");
    // The text '0x1234' must reach the same building as the number, which the unlock moved from
    // state 1 to state 2.
    EXPECT_EQ(Eval("game.get_reward_building_state('0x1234')"), "2");
    mStatuses.mStatuses[0x1234].count = 3;
    EXPECT_EQ(Eval("game.reward_instance_count('0x1234')"), "3");
    EXPECT_EQ(Eval("game.reward_instance_count(0x1234)"), "3");
    // Built and bulldozed again.
    mStatuses.mStatuses[0x1234].count = 0;
    EXPECT_EQ(Eval("game.reward_instance_count(0x1234)"), "0");
    EXPECT_EQ(mStatuses.mStatuses[0x1234].state, 2);
    // Zero, a table, infinity and no argument name no building and answer 0.
    for (const char* call : {"game.get_reward_building_state(0)", "game.get_reward_building_state({})",
                             "game.reward_instance_count(1/0)", "game.get_reward_building_state()"})
        EXPECT_EQ(Eval(call), "0") << call;
    // Without the building simulator even a known building answers 0.
    WL::spCivicBuildingSim = nullptr;
    EXPECT_EQ(Eval("game.get_reward_building_state(0x1234)"), "0");
}

TEST_F(AdviceAPITest, EventFeedbackPostsTheAdvicesEventWithTheScriptsAnswer)
{
    cIVQMAdvice* advice = StartEventAdvice(12);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(EvalFor(advice, "game.event_disaster_distance()"), "12");
    // Only a resident's building event carries a building distance.
    EXPECT_EQ(EvalFor(advice, "game.event_building_distance()"), "nil");
    // Asked again after the building call, which must leave the event's 12 as it was.
    EXPECT_EQ(EvalFor(advice, "game.event_disaster_distance()"), "12");
    EXPECT_EQ(Eval("game.event_disaster_distance()"), "nil");

    // Events posted while the advice was started would spoil the count below.
    mServer.mPosted.clear();
    EvalFor(advice, "game.event_feedback()");
    EvalFor(advice, "game.event_feedback(5)");
    EvalFor(advice, "game.event_feedback(0/0)");
    Eval("game.event_feedback(7)");
    const auto posted = mServer.Posted(0x55);
    // Four calls leave three events: the last one ran without an advice and posts nothing. No
    // argument and NaN both post 0, and 5 posts 5.
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0]->GetData1(), 0u);
    EXPECT_EQ(posted[1]->GetData1(), 5u);
    EXPECT_EQ(posted[2]->GetData1(), 0u);
    EXPECT_NE(posted[0]->GetIHBUnknown(), nullptr);

    EXPECT_EQ(EvalFor(advice, "game.advice_subject() ~= nil"), "true");
    EvalFor(advice, "game.expire_advice()");
    EXPECT_TRUE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagExpired));
}

TEST_F(AdviceAPITest, TheTutorialDifficultyAndCombinedIDsAnswerInNumbers)
{
    ASSERT_TRUE(mSystem->Init());
    // Without a number, or with -1, the question is whether any tutorial is running; another
    // number asks for that tutorial alone.
    EXPECT_EQ(Eval("game.is_tutorial()"), "0");
    EXPECT_EQ(Eval("game.is_tutorial(-1)"), "0");
    mRegional->mTutorial = 4;
    EXPECT_EQ(Eval("game.is_tutorial()"), "1");
    EXPECT_EQ(Eval("game.is_tutorial(-1)"), "1");
    EXPECT_EQ(Eval("game.is_tutorial(4)"), "1");
    EXPECT_EQ(Eval("game.is_tutorial(5)"), "0");
    mApp.mpRegionalCity = nullptr;
    EXPECT_EQ(Eval("game.is_tutorial()"), "0");

    mCity.mDifficulty = cIVQMCity::DifficultyLevel(2);
    EXPECT_EQ(Eval("game.difficulty_level()"), "2");
    // A level outside the known range answers -1 instead of the raw 7.
    mCity.mDifficulty = cIVQMCity::DifficultyLevel(7);
    EXPECT_EQ(Eval("game.difficulty_level()"), "-1");

    EXPECT_EQ(Eval("_combine_guids(0x10)"), "-1");
    EXPECT_EQ(Eval("_combine_guids(0x10, 'x')"), "-1");
    // The bits of 0x0F and 0xF0 don't overlap, so they combine to 0xFF, 255, in either order.
    EXPECT_EQ(Eval("_combine_guids(0x0F, 0xF0)"), "255");
    EXPECT_EQ(Eval("_combine_guids(0xF0, 0x0F)"), "255");
    // This -1 is a real result: all 32 bits set, read as a signed number. Too few or unusable
    // arguments give the same -1.
    EXPECT_EQ(Eval("_combine_guids(0xFFFFFFFF, 0)"), "-1");
}

TEST_F(AdviceAPITest, EveryFunctionTakesAnyArgumentsWithoutRaising)
{
    Script(kEventAdviceScript);
    ASSERT_TRUE(mSystem->Init());
    // The last entry passes the function print itself as a value, not its name.
    const char* const argumentLists[] = {"", "nil", "'x'", "{}", "0/0", "1/0", "-1e300", "1, 2, 3", "print"};
    for (const auto& entry : nsAdviceAPI::gLUAExtensions())
    {
        if (std::string(entry.name) == "_dofile_from_resource" || std::string(entry.name) == "print")
            continue;
        const std::string function = entry.global ? entry.name : std::string("game.") + entry.name;
        for (const char* arguments : argumentLists)
        {
            // Assigning the result makes the call a full statement; a function that returns
            // nothing just leaves _r_ nil. DoString answers 0 when nothing was raised.
            const std::string call = "_r_ = " + function + "(" + arguments + ")";
            EXPECT_EQ(mLua->DoString(call.c_str()), 0) << call;
        }
    }
}

TEST_F(AdviceAPITest, ALinkChunkRunsWithoutProgramsPipesExitOrFiles)
{
    ASSERT_TRUE(mSystem->Init());
    // The chunk follows 16 digits. It indexes os, so os itself must still exist: were it gone, the
    // chunk would raise and probe would never become true.
    mSystem->DoLink(cJXString("0000001d00000000"
                              "probe = (os.execute == nil) and (os.exit == nil) and (io == nil)"
                              " and (os.remove == nil) and (os.rename == nil)"));
    EXPECT_EQ(Eval("probe"), "true");
}
