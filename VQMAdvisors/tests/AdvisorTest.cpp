/*
 * Checks how an advisor turns Lua tables into advices and decides day by day which are active.
 * AdvisorScript writes the tables, Start loads them and establishes the city, and Day moves the
 * date and ticks once so that triggers get tested. Commands go straight to the advisor through
 * DeliverToAdvisor and act without a tick. A changed global counts the next time a trigger reads
 * it, while the tests call the advisor's Init again after changing advice entries.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"

#include <string>

namespace
{

// One plain advisor and count advices of its type; each trigger counts its
// tests into "tested" and answers what "answer[i]" holds (0 by default).
std::string AdvisorScript(int count, const std::string& extra = "")
{
    // probe looks up answer when it is called, so a later Script can switch a trigger without a
    // reload. Entry i gets guid 0x100 + i, which makes the second advice 0x102. extra comes last
    // and can therefore alter the tables built before it.
    return "tested = 0 answer = {}\n"
           "function probe(i) tested = tested + 1; return answer[i] or 0 end\n"
           "advisors = { { id = 0x2A5F877D, class_id = 0xEAC937B4, advice_type = 1, caption = 'Planner|x',"
           " name = 'Ann' } }\n"
           "advices = {}\n"
           "for i = 1, " +
           std::to_string(count) +
           " do advices[i] = { type = 1, guid = 0x100 + i, class_id = 0x8A09F5F4, trigger = 'probe(' .. i .. "
           "')',"
           " timeout = 30, title = 'Title ' .. i, message = 'Message ' .. i } end\n" +
           extra;
}
} // namespace

class AdvisorTest : public AdvisorWorld
{
protected:
    // Runs extra before the system's Init, so the first load already sees it. The check is an
    // EXPECT because gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    cVQMAdvisor* Start(int count, const std::string& extra = "")
    {
        Script(AdvisorScript(count, extra));
        EXPECT_TRUE(mSystem->Init());
        Establish();
        return static_cast<cVQMAdvisor*>(mSystem->GetAdvisor(kPlanner));
    }
    // offset counts from kFirstDay, the date on which Start establishes the city. The tests begin
    // at 1, so the date is a new one for the daily step.
    void Day(uint32 offset)
    {
        SetDay(kFirstDay + offset);
        Tick();
    }
    void DeliverToAdvisor(cVQMAdvisor* advisor, uint32 type, uint64 data)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data);
        advisor->DoMessage(message);
    }
};

TEST_F(AdvisorTest, TheAdvisorReadsItsScriptAndMakesItsAdvices)
{
    cVQMAdvisor* advisor = Start(3, "advices[3].advisor_only = 1");
    ASSERT_NE(advisor, nullptr);
    // The caption is 'Planner|x'; the name is the part before the bar.
    EXPECT_STREQ(advisor->GetName().ToChar(), "Planner");
    EXPECT_STREQ(advisor->GetPersonalName().ToChar(), "Ann");
    ASSERT_EQ(advisor->GetAdviceInfos().size(), 3u);
    cIVQMAdvice* advice = advisor->GetAdviceByGUID(0x102);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->GetAdvisorID(), kPlanner);
    EXPECT_EQ(advisor->GetAdviceBySessionID(advice->GetSessionID()), advice);
    // A readout for the advisor's window alone stays out of the news.
    EXPECT_FALSE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagAdvisorOnly));
    ASSERT_NE(advisor->GetAdviceByGUID(0x103), nullptr);
    EXPECT_TRUE(advisor->GetAdviceByGUID(0x103)->CheckFlags(cIVQMAdvice::kAdviceFlagAdvisorOnly));
}

// The loop bound 28 + t makes 29 advices for type 1 and 30 for type 2, so after day 3 the counters
// must read 3 and 6. They read 1 and 2 after day 1, which also shows that establishing the city
// tests no trigger.
TEST_F(AdvisorTest, TwentyNineAdvicesGiveOneTestADayAndThirtyGiveTwo)
{
    // Advisor 1 has 29 advices, advisor 2 has 30; each counts its tests.
    Script("tested = { 0, 0 }\n"
           "function count(t) tested[t] = tested[t] + 1; return 0 end\n"
           "advisors = { { id = 1, class_id = 0xEAC937B4, advice_type = 1 },"
           " { id = 2, class_id = 0xEAC937B4, advice_type = 2 } }\n"
           "advices = {}\n"
           "for t = 1, 2 do for i = 1, 28 + t do advices[#advices + 1] = { type = t, guid = t * 0x100 + i,"
           " class_id = 0x8A09F5F4, title = 'x', trigger = 'count(' .. t .. ')' } end end");
    ASSERT_TRUE(mSystem->Init());
    Establish();
    for (uint32 day = 1; day <= 3; ++day)
    {
        Day(day);
        EXPECT_EQ(Eval("tested[1]"), std::to_string(day)) << "29 advices, day " << day;
        EXPECT_EQ(Eval("tested[2]"), std::to_string(2 * day)) << "30 advices, day " << day;
    }
}

TEST_F(AdvisorTest, ATriggerThatHoldsActivatesTheAdviceUntilItStopsHolding)
{
    cVQMAdvisor* advisor = Start(2, "answer[2] = 1");
    Day(1);
    // With so few advices one is tested a day, so it takes two days to reach both.
    Day(2);
    cIVQMAdvice* advice = advisor->GetAdviceByGUID(0x102);
    EXPECT_TRUE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
    EXPECT_EQ(advisor->GetCurrentAdvices().size(), 1u);
    EXPECT_EQ(PostedCount(cVQMAdvisor::kMsgAdviceActivated), 1u);
    EXPECT_STREQ(advice->GetTextTitle().ToChar(), "***_NOT_IN_TEXT_DATABASE_*** Title 2");

    // This changes only the global that probe reads, so no Init is needed, and one more day must
    // clear both the flag and the current list.
    Script("answer[2] = 0");
    Day(3);
    EXPECT_FALSE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
    EXPECT_TRUE(advisor->GetCurrentAdvices().empty());
}

TEST_F(AdvisorTest, AFailingTriggerCountsAsFalseAndTheSweepGoesOn)
{
    cVQMAdvisor* advisor = Start(2, "advices[1].trigger = 'error(\"broken\")' answer[2] = 1");
    // The entries changed after loading: read them again.
    advisor->Init(1);
    Day(1);
    // The second day gives the sweep time to get past the trigger that raises a Lua error; 0x102
    // becoming active proves that it did.
    Day(2);
    EXPECT_FALSE(advisor->GetAdviceByGUID(0x101)->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
    EXPECT_TRUE(advisor->GetAdviceByGUID(0x102)->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
}

TEST_F(AdvisorTest, TheForceCommandActivatesTheAdviceNamedButNotOneThatNeverFires)
{
    mApp.mbDebug = true;
    cVQMAdvisor* advisor = Start(2, "advices[2].trigger = '0'");
    advisor->Init(1);
    // No day passes before the checks and probe(1) would return 0, so only the command can have
    // activated 0x101.
    DeliverToAdvisor(advisor, cVQMAdvisorSystem::kMsgForce, 0x101);
    DeliverToAdvisor(advisor, cVQMAdvisorSystem::kMsgForce, 0x102);
    cIVQMAdvice* forced = advisor->GetAdviceByGUID(0x101);
    EXPECT_TRUE(forced->CheckFlags(cIVQMAdvice::kAdviceFlagActive | cIVQMAdvice::kAdviceFlagForced));
    EXPECT_TRUE(forced->GetTrigger()) << "a forced advice counts as triggered";
    EXPECT_FALSE(advisor->GetAdviceByGUID(0x102)->CheckFlags(cIVQMAdvice::kAdviceFlagActive))
        << "a trigger of the constant 0 is never forced";
    // Forcing a never-true trigger that is not the constant 0 works.
    Script("advices[2].trigger = 'game.g_date == nil'");
    advisor->Init(1);
    DeliverToAdvisor(advisor, cVQMAdvisorSystem::kMsgForce, 0x102);
    EXPECT_TRUE(advisor->GetAdviceByGUID(0x102)->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
}

// Forced by its number, an advice shows the numbers of its texts and its own
// around each text resource's words; switched off, the plain words.
TEST_F(AdvisorTest, AnAdviceForcedByItsNumberShowsItsTextAndAdviceNumbers)
{
    mApp.mbDebug = true;
    cVQMAdvisor* advisor = Start(1, "advices[1].title = 'text@0x7A' advices[1].message = 'Plain words'");
    advisor->Init(1);
    DeliverToAdvisor(advisor, cVQMAdvisorSystem::kMsgForce, 0x101);
    cIVQMAdvice* forced = advisor->GetAdviceByGUID(0x101);
    ASSERT_TRUE(forced->CheckFlags(cIVQMAdvice::kAdviceFlagActive | cIVQMAdvice::kAdviceFlagShowGUIDs));
    // Copied before the switch below, after which the same getter returns the bare words. The
    // expected text is built from those words, so the test does not depend on their wording.
    const std::string decorated = forced->GetTextTitle().ToChar();
    EXPECT_EQ(std::string(forced->GetTextMessage().ToChar()).find("=adv@"), std::string::npos)
        << "a text of no resource has no number";

    DeliverToAdvisor(advisor, cVQMAdvisorSystem::kMsgShowGUIDs, 0);
    const std::string plain = forced->GetTextTitle().ToChar();
    EXPECT_EQ(decorated, "=text@0000007A= " + plain + " =adv@00000101=");
    EXPECT_EQ(plain.find("=adv@"), std::string::npos);
}

TEST_F(AdvisorTest, AnEventActivatesItsAdviceWithTheEventsSubject)
{
    cVQMAdvisor* advisor = Start(1, "advices[1].event = 0x55 answer[1] = 1");
    advisor->Init(1);
    cJXAutoRefCount<cVQMAdviceSubject> subject(new cVQMAdviceSubject);
    subject->SetData1(9);
    // The event waits until the next day's tick. The 9 in its subject is a mark that shows the
    // advice received this subject's data.
    mSystem->PushEvent(0x55, subject);
    Day(1);
    cIVQMAdvice* advice = advisor->GetAdviceByGUID(0x101);
    ASSERT_TRUE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
    ASSERT_NE(advice->GetEventSubject(), nullptr);
    EXPECT_EQ(advice->GetEventSubject()->GetData1(), 9u);
}

TEST_F(AdvisorTest, ReloadingKeepsAdvicesWhoseGUIDStaysAndMakesNewOnes)
{
    cVQMAdvisor* advisor = Start(2);
    cIVQMAdvice* kept = advisor->GetAdviceByGUID(0x101);
    Script("advices[2].guid = 0x200");
    advisor->Init(1);
    // The same pointer must come back, so an advice object outlives a reload as long as its guid
    // stays. Entry 2 now has guid 0x200 and counts as new, and 0x102 can no longer be found.
    EXPECT_EQ(advisor->GetAdviceByGUID(0x101), kept);
    EXPECT_EQ(advisor->GetAdviceByGUID(0x102), nullptr);
    EXPECT_NE(advisor->GetAdviceByGUID(0x200), nullptr);
}

TEST_F(AdvisorTest, HeadsFollowTheScriptsLists)
{
    cVQMAdvisor* advisor =
        Start(0, "advisor_heads = { { advisor_type = 0x2A5F877D, advisor_gender = 1, 11, 12 },"
                 " { advisor_type = 0x2A5F877D, advisor_gender = 1, 21 }, { advisor_type = 5, 31 } }");
    advisor->Init(1);
    // Two entries match this advisor's type and gender, but only the first counts: joined they
    // would give 3 heads, and the second alone 1. Number 3 is therefore out of range and
    // SetHeadAnim refuses it.
    EXPECT_EQ(advisor->GetHeadAnimCount(true), 2);
    EXPECT_EQ(advisor->GetHeadAnimID(2), 12u);
    EXPECT_FALSE(advisor->SetHeadAnim(true, 3));
    EXPECT_EQ(advisor->GetHeadAnimID(1), 0u);
}
