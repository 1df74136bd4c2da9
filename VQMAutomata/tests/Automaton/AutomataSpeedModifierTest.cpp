/*
 * Runs CalculateSimSpeedModifier through combinations of pause, emergency pause, driving mode, sim
 * speed and the variable speed preference. The fakes are installed through the WL globals and
 * changed for each case, and both the returned value and the two statics it leaves behind are
 * compared.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"

#include <gtest/gtest.h>

namespace
{
class cSpeedSimulator : public cFakeSimulator
{
public:
    bool IsPaused() override { return mbPaused; }
    bool IsEmergencyPaused() override { return mbEmergency; }
    int GetSimSpeed() override { return mSpeed; }

    bool mbPaused = false;
    bool mbEmergency = false;
    int mSpeed = 1;
};

class cDrivingManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    bool IsDrivingMode() override { return mbDriving; }

    bool mbDriving = false;
};

TEST(AutomataSpeedModifierTest, GameStateChoosesTheModifier)
{
    cAutomatonWorld world;
    // The paused driving case expects this 0.75, while sim speed 3 without driving still expects
    // 1.0, so the entry belongs to driving mode and not to that speed.
    cVQMAutomataManager::sTuningParams.mfSpeedModifiers[3] = 0.75f;
    struct Case
    {
        bool paused, emergency, driving, variableSpeed;
        int speed;
        float modifier;
        bool pausedResult;
    };
    // A plain pause gives 0 and returns true, but an emergency pause or driving mode turns the
    // same pause into a running speed.
    const Case cases[] = {
        {false, false, false, true, 0, 0.25f, false}, {false, false, false, true, 1, 1.0f, false},
        {false, false, false, true, 2, 2.0f, false},  {false, false, false, true, 3, 1.0f, false},
        {true, false, false, true, 1, 0.0f, true},    {true, true, false, true, 1, 0.25f, false},
        {true, false, true, true, 1, 0.75f, false},   {false, false, false, false, 2, 0.25f, false},
    };
    cSpeedSimulator simulator;
    cDrivingManager vehicles;
    VQMPreferences preferences;
    WL::spSimulator = &simulator;
    WL::spVehicleManager = &vehicles;
    WL::spPreferences = &preferences;
    for (const Case& c : cases)
    {
        simulator.mbPaused = c.paused;
        simulator.mbEmergency = c.emergency;
        simulator.mSpeed = c.speed;
        vehicles.mbDriving = c.driving;
        preferences.mVideo.mVariableSpeedAutomata = c.variableSpeed ? 1 : 0;
        EXPECT_EQ(cVQMAutomataManager::CalculateSimSpeedModifier(), c.pausedResult);
        EXPECT_FLOAT_EQ(cVQMAutomataManager::sfSimSpeedModifier, c.modifier);
        EXPECT_EQ(cVQMAutomataManager::sbSimSpeedPaused, c.pausedResult);
    }
    // The globals point at locals and must not outlive them. The last case left 0.25, so the 1.0
    // below shows that a call without services writes the modifier anew.
    WL::spSimulator = nullptr;
    WL::spVehicleManager = nullptr;
    WL::spPreferences = nullptr;
    EXPECT_FALSE(cVQMAutomataManager::CalculateSimSpeedModifier());
    EXPECT_FLOAT_EQ(cVQMAutomataManager::sfSimSpeedModifier, 1.0f);
}
} // namespace
