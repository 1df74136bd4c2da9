/*
 * Runs single animation ticks and checks which parts of the work they reach under each kind of
 * pause or limit. The first test counts calls in overrides that do no work of their own; the
 * second uses the fixture's manager and a real accident effect.
 */
#include "VQMAutomata/tests/TrafficManager/TrafficManagerWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Counts what the tick hands on.
class cTickCountingManager : public cTrafficManagerUnderTest
{
public:
    void PopulateVisibleArea(float) override { ++mPopulateCalls; }
    // The comma operator counts the call and then returns true.
    bool UpdateResponseList(float) override { return ++mResponseCalls, true; }

    int mPopulateCalls = 0;
    int mResponseCalls = 0;
};

using TrafficManagerTick = TrafficManagerFixture;

TEST_F(TrafficManagerTick, PopulatesAndServesOnlyWhileAllowed)
{
    struct Case
    {
        const char* name;
        int32 maxCount;
        bool simPaused;
        bool managerPaused;
        bool active;
        int populates;
        int responses;
    };
    // An inactive manager stops populating but still serves its responses; the other three stops
    // hold back both.
    const Case cases[] = {
        {"running", 10, false, false, true, 1, 1},
        {"no automata allowed", 0, false, false, true, 0, 0},
        {"simulation paused", 10, true, false, true, 0, 0},
        {"manager paused", 10, false, true, true, 0, 0},
        {"inactive", 10, false, false, false, 0, 1},
    };
    cTickCountingManager counting;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One manager serves all the cases, so the counts start again for each.
        counting.mPopulateCalls = counting.mResponseCalls = 0;
        counting.SetMaxCountDirectly(c.maxCount);
        counting.SetPausedDirectly(c.managerPaused);
        counting.Activate(c.active);
        // The counting override does not look at the entry, so it needs no occupant.
        counting.AddResponse(nullptr);
        cVQMAutomataManager::sbSimSpeedPaused = c.simPaused;
        counting.DoAnimationTick(0, 16.0f);
        // The flag is static and shared by all managers, so it is put back straight after the
        // tick.
        cVQMAutomataManager::sbSimSpeedPaused = false;
        EXPECT_EQ(counting.mPopulateCalls, c.populates);
        EXPECT_EQ(counting.mResponseCalls, c.responses);
    }
}

TEST_F(TrafficManagerTick, EffectsUpdateEvenWhenNothingIsPopulated)
{
    auto car = NewCar(160.0f, 160.0f);
    mManager.CreateAccident(car->AsOccupant(), 2, 0);
    ASSERT_EQ(mManager.GetTrafficEffects()->GetEffects().size(), 1u);
    // As the table above shows, a maximum of 0 keeps the tick from populating, so the effect has
    // to be updated apart from that.
    mManager.SetMaxCountDirectly(0);
    // The effects' own clock must move past the accident's end.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    // mNowMs drives the manager's clock and not the effects', which is why real time has to pass
    // first.
    mManager.DoAnimationTick(0, 16.0f);
    EXPECT_TRUE(mManager.GetTrafficEffects()->GetEffects().empty());
}
} // namespace
