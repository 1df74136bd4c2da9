#include "VQMAutomata/tests/Managers/AutomataManagerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Counts its ticks; on its first one it may take another automaton off the
// manager's list at once, as a collision or a vehicle letting its
// passengers go would, or ask to leave at once itself.
class cRemovingAutomaton : public cRegisteredAutomaton
{
public:
    bool DoAnimationTick(uint32 tick, float milliseconds) override
    {
        ++mTicks;
        if (mpManager && mpVictim)
            mpManager->RemoveAutomaton(std::exchange(mpVictim, nullptr), true);
        if (std::exchange(mbLeave, false))
            Remove(true);
        return cRegisteredAutomaton::DoAnimationTick(tick, milliseconds);
    }

    cVQMAutomataManager* mpManager = nullptr;
    cIVQMAutomaton* mpVictim = nullptr;
    bool mbLeave = false;
    int mTicks = 0;
};

// The manager's list holds each one from here.
std::vector<cRemovingAutomaton*> AddMany(cVQMAutomataManager& manager, int count)
{
    const float inView[3] = {100.0f, 0.0f, 100.0f};
    std::vector<cRemovingAutomaton*> added;
    for (int i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cRemovingAutomaton> automaton(new cRemovingAutomaton);
        automaton->SetPosition(inView);
        manager.AddAutomaton(automaton);
        added.push_back(automaton);
    }
    return added;
}
} // namespace

// The victim may be the next in the list or one the tick's look-ahead has
// already reached for; the others tick once each and stay listed.
TEST_F(AutomataManagerTest, ATickMayRemoveAnotherAutomatonAtOnce)
{
    constexpr int kCount = 8;
    constexpr int kRemover = 2;
    for (const int ahead : {1, 2, 3, 4, -1})
    {
        const std::vector<cRemovingAutomaton*> automata = AddMany(*mManager, kCount);
        const int victim = kRemover + ahead;
        automata[kRemover]->mpManager = mManager;
        automata[kRemover]->mpVictim = automata[victim];
        Tick(1.0f);
        const auto& listed = mManager->GetAutomata();
        EXPECT_EQ(listed.size(), size_t(kCount - 1)) << ahead;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), automata[victim]), 0) << ahead;
        for (int i = 0; i < kCount; ++i)
        {
            if (i == victim)
                continue;
            EXPECT_EQ(automata[i]->mTicks, 1) << ahead << " automaton " << i;
        }
        mManager->DestroyAutomata();
    }
}

// One leaving at once is taken off the list within its tick and leaves the
// rest of the frame to the others.
TEST_F(AutomataManagerTest, ATickMayRemoveItsOwnAutomatonAtOnce)
{
    const std::vector<cRemovingAutomaton*> automata = AddMany(*mManager, 4);
    automata[1]->mbLeave = true;
    Tick(1.0f);
    EXPECT_EQ(mManager->GetAutomata().size(), 3u);
    for (int i : {0, 2, 3})
        EXPECT_EQ(automata[i]->mTicks, 1) << i;
}
