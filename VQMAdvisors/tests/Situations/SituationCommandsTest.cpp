/*
 * Drives the situation manager's script commands through a fake game data registry and checks what
 * they answer, post and change. The fixture gives the framework a registry and restarts the
 * manager, so that its node appears there; Call then finds a command by name under that node, runs
 * it and hands back one output. Posted requests are read from the fake server. The last test does
 * without the registry and checks which advices the city situations advisor retires.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMAdvisors/Situations/cVQMAdvisorCitySituations.h"
#include "VQMAdvisors/tests/Situations/SituationWorld.h"

#include <initializer_list>
#include <string>
#include <vector>

// The "sitmgr" node's commands, called as a script calls them.
class SituationCommandsTest : public SituationWorld
{
protected:
    void SetUp() override
    {
        SituationWorld::SetUp();
        // Keeps the registry alive until the Release in TearDown. It stands before the first
        // ASSERT because GoogleTest runs TearDown even when SetUp fails, and the pair must stay
        // balanced.
        mRegistry->AddRef();
        ASSERT_TRUE(mFramework.Start(mRegistry));
        // The manager enters its node when it starts, now with a registry.
        mManager->Shutdown();
        mManager->Init();
        // The inner cast settles which interface's cIHBUnknown is passed, as the pointer can
        // differ between the bases of one object.
        mNode = mRegistry->GetEntryID(
            static_cast<cIHBUnknown*>(static_cast<cIVQMCitySituationManager*>(mManager)));
        ASSERT_NE(mNode, 0u);
    }
    void TearDown() override
    {
        // The base goes first, so the registry is still held while the world is taken down.
        SituationWorld::TearDown();
        mRegistry->Release();
    }

    // The first output of the named command called with the inputs.
    cJXVariant Call(const char* name, std::initializer_list<cJXVariant> inputs = {})
    {
        const auto entry = mRegistry->ChildNamed(mNode, name);
        // EXPECT rather than ASSERT here, since GoogleTest's fatal assertions do not compile in a
        // function that returns a value.
        EXPECT_TRUE(mRegistry->CheckEntryFlags(entry, cIVQMGameDataRegistry::kEntryFlagCall)) << name;
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet);
        cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
        uint32 index = 0;
        for (const cJXVariant& input : inputs)
            in->SetParameter(index++, input);
        EXPECT_TRUE(mRegistry->DoValueCall(entry, in, out)) << name;
        cJXVariant result;
        // Inputs are numbered from 0, but the answer is read at index 1. With nothing there the
        // result stays a default variant. It is copied because out is released on return.
        if (const cIHBVariant* answered = out->GetParameter(1))
            result.CopyFrom(*answered);
        return result;
    }
    size_t Activations() const
    {
        return mServer.Posted(cVQMCitySituationManager::kMsgActivateSituation).size();
    }

    cFakeGameDataRegistry* mRegistry = new cFakeGameDataRegistry;
    cIVQMGameDataRegistry::tEntryID mNode = 0;
};

TEST_F(SituationCommandsTest, TheNodeHoldsTheCommandsAndValuesInOrder)
{
    EXPECT_STREQ(mRegistry->GetEntryName(mNode)->ToChar(), "sitmgr");
    struct cNames
    {
        cIVQMGameDataRegistry& registry;
        std::vector<std::string> names;
    } found{*mRegistry, {}};
    // The visitor captures nothing, so the registry and the list of names reach it through the
    // data pointer, which is &found.
    mRegistry->VisitImmediateChildren(
        mNode,
        [](cIVQMGameDataRegistry::tEntryID entry, void* data)
        {
            auto& names = *static_cast<cNames*>(data);
            names.names.push_back(names.registry.GetEntryName(entry)->ToChar());
            return true;
        },
        &found);
    EXPECT_EQ(found.names,
              (std::vector<std::string>{"get_success_count", "activate_situation", "get_current_target",
                                        "get_active_auto", "num_targets", "cur_target_index",
                                        "get_target_name", "show_CSI", "num_targets_remaining"}));

    const auto numTargets = mRegistry->ChildNamed(mNode, "num_targets");
    // A value entry has no call flag, so it is read with DoValueExchange; Call would fail on its
    // flag check.
    EXPECT_FALSE(mRegistry->CheckEntryFlags(numTargets, cIVQMGameDataRegistry::kEntryFlagCall));
    cJXVariant value;
    ASSERT_TRUE(mRegistry->DoValueExchange(numTargets, value, false));
    EXPECT_EQ(value.GetValUint32(), 0u);

    mManager->Shutdown();
    EXPECT_FALSE(mRegistry->IsValidEntry(mNode));
}

TEST_F(SituationCommandsTest, ActivatingPostsTheRequestOnlyForAGuid)
{
    // A number in place of the GUID string is refused: the answer is false and nothing is posted.
    EXPECT_FALSE(Call("activate_situation", {cJXVariant(uint32(0)), cJXVariant(true)}).GetValBool());
    EXPECT_EQ(Activations(), 0u);

    // The string is read as hexadecimal without a prefix, so "1A2B" arrives in the message as
    // 0x1A2B.
    EXPECT_TRUE(Call("activate_situation", {cJXVariant(cJXString("1A2B")), cJXVariant(true)}).GetValBool());
    const auto posted = mServer.Posted(cVQMCitySituationManager::kMsgActivateSituation);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetData1(), 0x1A2Bu);
    EXPECT_EQ(posted[0]->GetData2(), 1u);
    EXPECT_EQ(posted[0]->GetData3(), 0u);
}

TEST_F(SituationCommandsTest, ShowingTheIndicatorsAnswersHowTheyWere)
{
    mManager->SetCSIVisible(false);
    // Each call answers the old state and sets the new one: hidden answers false and becomes
    // shown, then shown answers true and becomes hidden.
    EXPECT_FALSE(Call("show_CSI").GetValBool()) << "the visibility before the call";
    EXPECT_TRUE(mManager->GetCSIVisible()) << "no argument shows them";
    EXPECT_TRUE(Call("show_CSI", {cJXVariant(false)}).GetValBool());
    EXPECT_FALSE(mManager->GetCSIVisible());
}

TEST_F(SituationCommandsTest, TheCountsAnswerForTheGuidAndTheTargets)
{
    EXPECT_EQ(Call("get_success_count", {cJXVariant(cJXString("0"))}).GetValUint16(), 0u);
    EXPECT_EQ(Call("num_targets_remaining").GetValUint32(), 0u);
    EXPECT_EQ(Call("get_active_auto").GetValUnknown(), nullptr);
}

namespace
{
// The advisor with advices put in its list by the test.
class cOpenSituationsAdvisor : public cVQMAdvisorCitySituations
{
public:
    // Fills only the list and leaves mCurrentAdvices alone, so a test can hold an advice that is
    // not current.
    void Hold(cIVQMAdvice* advice) { mAdvices.push_back({cJXAutoRefCount<cIVQMAdvice>(advice), 0, 0, 0}); }
    using cVQMAdvisorCitySituations::mCurrentAdvices;
};
} // namespace

TEST_F(SituationWorld, TheSituationsAdvisorRetiresOnlyTheAdvicesItHoldsAsCurrent)
{
    cJXAutoRefCount<cOpenSituationsAdvisor> advisor(new cOpenSituationsAdvisor);
    cJXAutoRefCount<cFakeSituation> held = Situation(0x100), stray = Situation(0x200);
    advisor->Hold(held->AsAdvice());
    advisor->Hold(stray->AsAdvice());

    EXPECT_FALSE(advisor->RetireAdvice(nullptr));
    EXPECT_FALSE(advisor->RetireAdvice(held->AsAdvice())) << "not active";

    for (cFakeSituation* situation :
         {static_cast<cFakeSituation*>(held), static_cast<cFakeSituation*>(stray)})
        situation->SetFlags(cIVQMAdvice::kAdviceFlagActive, true);
    // Both advices are now active and in the list, but only this one enters the map; that is the
    // single difference between the two calls below.
    advisor->mCurrentAdvices[cJXAutoRefCount<cIVQMAdvice>(held->AsAdvice())] = 0;

    // True does not mean that something changed: an active advice outside the map gets the same
    // answer and keeps its flag.
    EXPECT_TRUE(advisor->RetireAdvice(stray->AsAdvice()));
    EXPECT_TRUE(stray->CheckFlags(cIVQMAdvice::kAdviceFlagActive)) << "outside the map nothing changes";

    EXPECT_TRUE(advisor->RetireAdvice(held->AsAdvice()));
    EXPECT_FALSE(held->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
    EXPECT_TRUE(advisor->mCurrentAdvices.empty());

    // Without a resident in the panel nothing is looked at again.
    advisor->UpdateMyZellAdvices();
    EXPECT_TRUE(advisor->mCurrentAdvices.empty());
    EXPECT_EQ(advisor->GetHBCLSID(), cVQMAdvisorCitySituations::kCLSID);
}
