/*
 * Checks how an automaton takes on the behaviour of an attractor, and how it loses it again. The
 * fake controller manager, reached through the city, offers whatever mpAttractor holds, so a test
 * changes that pointer or the behaviour and then calls UpdateAttraction. The results are read from
 * the automaton's state stack and its AttractionController.
 */
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

namespace
{
// Answers one attractor, pulling along +x.
class cAttractingControllerManager : public cFakeAutomataControllerManager
{
public:
    cIVQMAutomataController* GetCompositeAttractionEffect(cIVQMOccupant*, cQ3DVector3& vector,
                                                          float& distance, float& strength) override
    {
        // Distance and strength are the same with and without an attractor, so the returned
        // pointer and the vector alone tell the two apart.
        vector = mpAttractor ? cQ3DVector3{1.0f, 0.0f, 0.0f} : cQ3DVector3{};
        distance = 5.0f;
        strength = 1.0f;
        return mpAttractor;
    }

    cIVQMAutomataController* mpAttractor = nullptr;
};

class AutomatonAttraction : public ::testing::Test
{
protected:
    AutomatonAttraction()
    {
        // The generator is shared by the automata, so a fixed seed makes the draws repeatable and
        // the destructor seeds it afresh for later tests.
        cVQMAutomaton::sRandom.Seed(0xA77AC7);
        mCity.mpAutomataControllerManager = &mManager;
        WL::spCity = &mCity;
        mBehavior.state = tAutomataState::kTypeIdle;
        mAttractor->mpBehavior = &mBehavior;
        mManager.mpAttractor = mAttractor;
    }
    ~AutomatonAttraction() override
    {
        WL::spCity = nullptr;
        cVQMAutomaton::sRandom.Seed(cVQMAutomaton::MakeRandomSeed());
    }

    // Members are destroyed in reverse order: the automaton goes before the attractor, and both
    // before the behaviour and the manager they were given.
    cFakeCity mCity;
    cAttractingControllerManager mManager;
    tBehaviorTemplate mBehavior;
    cJXAutoRefCount<cRecordingAutomataController> mAttractor{new cRecordingAutomataController};
    cJXAutoRefCount<cStateTestAutomaton> mAutomaton{new cStateTestAutomaton};
};

TEST_F(AutomatonAttraction, AnAttractorHandsOutItsBehaviourOnce)
{
    mAutomaton->UpdateAttraction();
    ASSERT_EQ(mAutomaton->GetBehavior(), tAutomataState::kTypeIdle);
    EXPECT_EQ(mAutomaton->GetState()->controller, mAttractor);
    EXPECT_EQ(mAutomaton->AttractionController(), mAttractor);

    mAutomaton->UpdateAttraction();
    EXPECT_EQ(mAutomaton->Depth(), 1u) << "the same behaviour is not pushed again";
}

TEST_F(AutomatonAttraction, LeavingTheAttractorEndsItsStates)
{
    // This state lies beneath the attractor's and must survive, as leaving may end only the states
    // the attractor brought.
    ASSERT_TRUE(mAutomaton->PushState(tAutomataState::kTypeScripted, nullptr, -1.0f, false, 0, 0, nullptr));
    mAutomaton->UpdateAttraction();
    ASSERT_EQ(mAutomaton->Depth(), 2u);

    mManager.mpAttractor = nullptr;
    mAutomaton->UpdateAttraction();
    EXPECT_EQ(mAutomaton->GetBehavior(), tAutomataState::kTypeScripted);
    EXPECT_EQ(mAutomaton->AttractionController(), nullptr);
}

TEST_F(AutomatonAttraction, NothingAttractsWhenRefusedOrIgnored)
{
    mBehavior.percentage = 0.0f;
    mAutomaton->UpdateAttraction();
    EXPECT_EQ(mAutomaton->GetState(), nullptr) << "never taken at percentage 0";

    // Each earlier obstacle is lifted before the next one is set, so a single cause is tested at a
    // time.
    mBehavior.percentage = 1.0f;
    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, true);
    mAutomaton->UpdateAttraction();
    EXPECT_EQ(mAutomaton->GetState(), nullptr);

    mAutomaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, false);
    WL::spCity = nullptr;
    mAutomaton->UpdateAttraction();
    EXPECT_EQ(mAutomaton->GetState(), nullptr) << "no controller manager, no attraction";
}

TEST_F(AutomatonAttraction, RemovingTheAttractorReleasesIt)
{
    mAutomaton->UpdateAttraction();
    // Ends the attractor's state at once, with no UpdateAttraction call in between.
    EXPECT_TRUE(mAutomaton->HandleRemoveController(mAttractor));
    EXPECT_EQ(mAutomaton->GetState(), nullptr);
    EXPECT_EQ(mAutomaton->AttractionController(), nullptr);
}
} // namespace
