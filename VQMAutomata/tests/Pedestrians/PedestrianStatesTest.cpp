#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/States/tAutomataStateRiotLeader.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// The network under every cell, connecting on the listed riot directions
// only; it notes the cells asked about.
class cRiotMap : public cTrafficTestMap
{
public:
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int, int) override { return mbOnNetwork ? &mTile : nullptr; }
    bool ConnectionExists(int x, int z, uint8, uint8 exit, uint32) override
    {
        mAsked.push_back({x, z});
        return exit < mConnects.size() && mConnects[exit];
    }

    tVQMTrafficTileInfo mTile;
    bool mbOnNetwork = true;
    std::array<bool, 4> mConnects{};
    std::vector<std::array<int, 2>> mAsked;
};
} // namespace

class PedestrianRiots : public PedestrianFixture
{
protected:
    void SetUp() override
    {
        PedestrianFixture::SetUp();
        mRiotMap.mTile.piece = &mRoad;
        WL::spTrafficNetworkMap = &mRiotMap;
    }

    // A riot leader in the middle of cell (2, 2) heading in the direction.
    cJXAutoRefCount<cTestPedestrian> LeaderHeading(uint8 direction)
    {
        auto leader = PedestrianAt({40.0f, 0.0f, 40.0f});
        leader->Face({1.0f, 0.0f, 0.0f});
        leader->SetSelfControlling(true);
        EXPECT_TRUE(leader->PushState(tAutomataState::kTypeRiotLeader, nullptr, 0.0f, false, 0, 0, nullptr));
        auto* state =
            tAutomataState::As<tAutomataStateRiotLeader>(leader->GetState(), tAutomataState::kTypeRiotLeader);
        EXPECT_NE(state, nullptr);
        if (state)
            state->direction = direction;
        mRiotMap.mAsked.clear();
        return leader;
    }
    tAutomataStateRiotLeader* StateOf(cTestPedestrian& leader)
    {
        return tAutomataState::As<tAutomataStateRiotLeader>(leader.GetState(),
                                                            tAutomataState::kTypeRiotLeader);
    }

    cRiotMap mRiotMap;
};

// At a new cell the leader tries ahead, then one way, the other way and
// back, and takes the first that connects.
TEST_F(PedestrianRiots, LeaderTriesAheadThenTheTurnsThenBack)
{
    auto leader = LeaderHeading(0);
    mRiotMap.mConnects = {false, false, true, true};
    EXPECT_TRUE(leader->DoStateTick(33.0f));
    // Steps of directions 0, 1 and 3 from cell (2, 2); 3 connects.
    EXPECT_EQ(mRiotMap.mAsked, (std::vector<std::array<int, 2>>{{3, 2}, {2, 3}, {2, 1}}));
    EXPECT_EQ(StateOf(*leader)->direction, 3);
    EXPECT_EQ(StateOf(*leader)->cellX, 2);
    EXPECT_EQ(StateOf(*leader)->cellZ, 2);
    mRiotMap.mAsked.clear();
    EXPECT_TRUE(leader->DoStateTick(33.0f));
    EXPECT_TRUE(mRiotMap.mAsked.empty()) << "the same cell is not looked at again";
}

// At a dead end the leader picks a random way and looks again on its next
// tick.
TEST_F(PedestrianRiots, LeaderAtADeadEndTriesAgain)
{
    auto leader = LeaderHeading(1);
    EXPECT_TRUE(leader->DoStateTick(33.0f));
    EXPECT_EQ(mRiotMap.mAsked.size(), 4u);
    EXPECT_EQ(StateOf(*leader)->cellX, -1);
    EXPECT_LT(StateOf(*leader)->direction, 4);
    EXPECT_TRUE(leader->DoStateTick(33.0f));
    EXPECT_EQ(mRiotMap.mAsked.size(), 8u);
}

// Off the network the leader goes away.
TEST_F(PedestrianRiots, LeaderOffTheNetworkGoes)
{
    auto leader = LeaderHeading(0);
    mRiotMap.mbOnNetwork = false;
    EXPECT_FALSE(leader->DoStateTick(33.0f));
    EXPECT_TRUE(leader->GetMarkedForRemove());
}

namespace
{
// The fire disaster as it keeps its cause: the first fire begins the
// disaster and forgets a cause given while nothing burned.
class cCausedFireManager : public cRecordingFireManager
{
public:
    bool IgniteOccupant(cIVQMOccupant* occupant) override
    {
        if (!mbBurning)
            mCause = 0;
        mbBurning = true;
        return cRecordingFireManager::IgniteOccupant(occupant);
    }
    uint32 SetCause(uint32 cause) override
    {
        if (mCause == 0)
            mCause = cause;
        return mCause;
    }
    uint32 GetCause() override { return mCause; }

    bool mbBurning = false;
    uint32 mCause = 0;
};

class cArsonLayer : public cUncounted<cNullVQMDisasterLayer>
{
public:
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        return id == cIVQMDisasterManagerFire::kDisasterID ? &mFire : nullptr;
    }
    cCausedFireManager mFire;
};

class cArsonCity : public cTrafficTestCity
{
public:
    cIVQMDisasterLayer* GetDisasterLayer() const override { return const_cast<cArsonLayer*>(&mLayer); }
    cArsonLayer mLayer;
};
} // namespace

// An arsonist sets the building of its state on fire and goes; the fire he
// starts in a city where nothing burned keeps his cause.
TEST_F(PedestrianFixture, AnArsonistsFireKeepsItsCause)
{
    cArsonCity city;
    WL::spCity = &city;
    cUncounted<cFakeOccupant> building;
    cJXAutoRefCount<cRecordingAutomataController> target(new cRecordingAutomataController);
    target->mpOccupant = &building;
    auto arsonist = PedestrianAt({40.0f, 0.0f, 30.0f});
    ASSERT_TRUE(arsonist->PushState(cVQMPedestrian::kStateIgnite, target, -1.0f, false, 0, 0, nullptr));

    arsonist->DoStateTick(33.0f);
    EXPECT_EQ(city.mLayer.mFire.mpIgnited, static_cast<cIVQMOccupant*>(&building));
    EXPECT_EQ(city.mLayer.mFire.GetCause(), 2u);
    EXPECT_TRUE(arsonist->GetMarkedForRemove());
    WL::spCity = &mCity;
}
