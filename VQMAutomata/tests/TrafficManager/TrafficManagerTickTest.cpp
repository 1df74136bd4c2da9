#include "VQMAutomata/tests/TrafficManager/TrafficManagerWorld.h"

#include <gtest/gtest.h>

namespace
{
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
    const Case cases[] = {
        {"running", 10, false, false, true, 1, 1},
        {"no automata allowed", 0, false, false, true, 0, 0},
        {"simulation paused", 10, true, false, true, 0, 0},
        {"manager paused", 10, false, true, true, 0, 0},
        {"inactive", 10, false, false, false, 0, 1},
    };
    cTrafficManagerLot occupant;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mManager.mPopulateCalls = mManager.mResponseCalls = 0;
        mManager.SetMaxCountDirectly(c.maxCount);
        mManager.SetPausedDirectly(c.managerPaused);
        mManager.Activate(c.active);
        mManager.AddResponse(nullptr);
        cVQMAutomataManager::sbSimSpeedPaused = c.simPaused;
        mManager.DoAnimationTick(0, 16.0f);
        cVQMAutomataManager::sbSimSpeedPaused = false;
        EXPECT_EQ(mManager.mPopulateCalls, c.populates);
        EXPECT_EQ(mManager.mResponseCalls, c.responses);
    }
}
} // namespace
