#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// An automaton read from a saved city.
class cLoadedAutomaton : public cStateTestAutomaton
{
public:
    cLoadedAutomaton() { mbLoadedFromSave = true; }
};

class AutomatonGroup : public ::testing::Test
{
protected:
    AutomatonGroup()
    {
        mScripts.mGroups = {{kVehicles, &mVehicles}, {kCars, &mCars}, {kTaxis, &mTaxis}};
        mCity.mpAutomataScriptSystem = &mScripts;
        WL::spCity = &mCity;
    }
    ~AutomatonGroup() override { WL::spCity = nullptr; }

    static constexpr uint32 kVehicles = 0x100;
    static constexpr uint32 kCars = 0x200;
    static constexpr uint32 kTaxis = 0x50;
    cVQMOccupantGroupTemplate mVehicles{kVehicles};
    cVQMOccupantGroupTemplate mCars{kCars, &mVehicles};
    cVQMOccupantGroupTemplate mTaxis{kTaxis, &mCars};
    cGroupScriptSystem mScripts;
    cFakeCity mCity;
};

TEST_F(AutomatonGroup, AGroupWithASpeedRangeSetsTheDefaultSpeedWithinItAtOnce)
{
    mVehicles.mMaxKph = 60;
    mCars.mMinKph = 20; // no maximum of its own: the nearest ancestor's
    cJXAutoRefCount<cStateTestAutomaton> automaton(new cStateTestAutomaton);
    for (int i = 0; i < 20; ++i)
    {
        automaton->SetAutomataGroup(&mCars);
        const float kph = automaton->GetDefaultSpeed() * 3600.0f;
        EXPECT_GE(kph, 20.0f);
        EXPECT_LE(kph, 60.0f);
    }
    EXPECT_EQ(automaton->GetAutomataGroup(), &mCars);

    const float before = automaton->GetDefaultSpeed();
    automaton->SetAutomataGroup(&mVehicles); // no minimum: the speed stays
    EXPECT_EQ(automaton->GetDefaultSpeed(), before);
    EXPECT_EQ(automaton->GetAutomataGroup(), &mVehicles);
    automaton->SetAutomataGroup(nullptr);
    EXPECT_EQ(automaton->GetAutomataGroup(), &mVehicles);
}

TEST_F(AutomatonGroup, WithoutScriptsOrGroupThereIsNone)
{
    cJXAutoRefCount<cStateTestAutomaton> automaton(new cStateTestAutomaton);
    EXPECT_EQ(automaton->GetAutomataGroup(), nullptr);
    automaton->SetAutomataGroup(&mCars);
    mCity.mpAutomataScriptSystem = nullptr;
    EXPECT_EQ(automaton->GetAutomataGroup(), nullptr);
}

TEST_F(AutomatonGroup, ALoadedAutomatonWithoutGroupTakesItsMostSpecificKnownGroup)
{
    cJXAutoRefCount<cLoadedAutomaton> loaded(new cLoadedAutomaton);
    for (uint32 id : {kVehicles, kCars, kTaxis, 0x999u})
        loaded->AddOccupantGroup(id);
    EXPECT_TRUE(loaded->PostInit());
    EXPECT_EQ(loaded->GetAutomataGroup(), &mTaxis) << "deepest, though not the highest ID";

    cJXAutoRefCount<cStateTestAutomaton> fresh(new cStateTestAutomaton);
    fresh->AddOccupantGroup(kCars);
    EXPECT_TRUE(fresh->PostInit());
    EXPECT_EQ(fresh->GetAutomataGroup(), nullptr) << "only automata read from a save recover a group";
}
} // namespace
