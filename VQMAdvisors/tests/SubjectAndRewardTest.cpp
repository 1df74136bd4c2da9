/*
 * Checks how an advice subject holds its location and clones itself, and how a reward advice turns
 * its script condition into a trigger and a building status. The reward test changes a script
 * variable between calls of GetTrigger.
 */
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMAdvisors/tests/StatusKeeper.h"

class SubjectAndRewardTest : public AdvisorWorld
{
};

TEST_F(SubjectAndRewardTest, ALocationIsHeldWithinTheCity)
{
    // Each coordinate is clamped by itself to 0 to 256: -3 becomes 0, 500 becomes 256, and 10.5
    // stays.
    const struct
    {
        float x, z, heldX, heldZ;
    } cases[] = {{-3, 500, 0, 256}, {10.5f, 20, 10.5f, 20}, {300, -1, 256, 0}};
    for (const auto& c : cases)
    {
        cVQMAdviceSubject subject;
        subject.SetLocation(c.x, c.z);
        EXPECT_EQ(subject.GetLocationX(), c.heldX) << c.x;
        EXPECT_EQ(subject.GetLocationZ(), c.heldZ) << c.z;
    }
    cVQMAdviceSubject none;
    EXPECT_FALSE(none.HasLocation());
    EXPECT_EQ(none.GetLocationX(), 0.0f);
}

TEST_F(SubjectAndRewardTest, ACloneSharesTheObjectAndKeepsNoLocationItHadNot)
{
    cJXAutoRefCount<cVQMAdviceSubject> subject(new cVQMAdviceSubject);
    cJXAutoRefCount<cVQMAdviceSubject> object(new cVQMAdviceSubject);
    subject->SetObject(static_cast<cIVQMAdviceSubject*>(object.operator->()));
    subject->SetData2(7);
    cJXAutoRefCount<cIVQMAdviceSubject> copy;
    ASSERT_TRUE(subject->Clone(reinterpret_cast<cIVQMAdviceSubject**>(copy.AsPPVoidParam())));
    EXPECT_FALSE(copy->HasLocation());
    EXPECT_EQ(copy->GetObjectA(), subject->GetObjectA());
    EXPECT_EQ(copy->GetData2(), 7u);
    EXPECT_FALSE(subject->Clone(nullptr));
}

TEST_F(SubjectAndRewardTest, ARewardWhoseConditionHoldsTwiceFiresOnce)
{
    cStatusKeeper statuses;
    // Registered before Init and cleared at the end, because statuses is local to this test.
    WL::spCivicBuildingSim = &statuses;
    Script("met = 0\n"
           "advisors = { { id = 3, class_id = 0xEAC937B4, advice_type = 4 } }\n"
           "advices = { { type = 4, guid = 0x777, class_id = 0xAA371C32, title = 'x',"
           " condition = function() return met end } }");
    ASSERT_TRUE(mSystem->Init());
    cIVQMAdvice* reward = mSystem->GetAdvisor(3)->GetAdviceByGUID(0x777);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->CheckFlags(cIVQMAdvice::kAdviceFlagReward));
    // Zero counts as unmet although Lua itself treats the number 0 as true.
    EXPECT_FALSE(reward->GetTrigger());
    EXPECT_EQ(statuses.mStatuses[0x777].state, cVQMRewardAdvice::kStatusLocked);
    // The condition reads the global met each time it runs, so the same advice sees the new value.
    Script("met = 1");
    EXPECT_TRUE(reward->GetTrigger());
    // The first call has set the announced bit beside the available one, as the state below shows.
    EXPECT_FALSE(reward->GetTrigger()) << "announced once";
    EXPECT_EQ(statuses.mStatuses[0x777].state,
              cVQMRewardAdvice::kStatusAvailable | cVQMRewardAdvice::kStatusAnnounced);
    EXPECT_NE(reward->GetEventSubject(), nullptr) << "the subject carries the building's costs";
    // A condition that returns text doesn't trigger; the text ends up in the status.
    Script("met = 'not yet'");
    EXPECT_FALSE(reward->GetTrigger());
    EXPECT_STREQ(statuses.mStatuses[0x777].text.ToChar(), "not yet");
    WL::spCivicBuildingSim = nullptr;
}
