/*
 * Checks how a riot policeman behaves beside a patrol car, from the level he takes from the
 * station's efficiency to his fading out and shutdown. The tests set disaster, police and road
 * state, take the policeman from a car, then read his own state and the messages gathered in
 * mMessages. That list keeps growing within a test, so a count depends on when it was last
 * cleared. A last test covers the clamping of points to the city ground.
 */
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/tests/Emergency/PoliceWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using tPoliceman = cVQMRiotPolice;
} // namespace

class RiotPoliceTest : public PoliceFixture
{
protected:
    // A car at the scene during a disaster; its policeman stands ahead.
    cTestPatrolCar& CarAtDisaster()
    {
        // Stays set for the rest of the test, so cars made later also arrive during a disaster.
        mDisasters.mbOngoing = true;
        return ArrivedCar(CellCentre(1, 0));
    }
    // A blocked car on the road piece at the point, facing east.
    cTestPatrolCar& BlockedCar(cRouteRoadPiece* road, const cQ3DVector3& at)
    {
        cTestPatrolCar& car = NewCar(at);
        // Facing along x puts the car's flanks along z, which is why the placement test expects a
        // shift in z alone.
        car.Face({1, 0, 0});
        // May be null, which stands for a car on no piece; the point is not checked against the
        // road.
        car.mpNetworkOccupant = road;
        car.SetDispatchState(1);
        return car;
    }
};

TEST_F(RiotPoliceTest, CompetenceChoosesLevelModelCrowdReactionAndSound)
{
    struct Case
    {
        std::optional<float> efficiency;
        uint8 level;
        uint32 model;
        bool crowdReacts;
        uint32 sound;
    };
    // The pairs 0.7 and 0.6, then 0.5 and 0.0, show that a level spans a range; level 1 gives way
    // to level 2 somewhere from 0.6 down to 0.5.
    const Case cases[] = {
        {std::nullopt, 0, 0x04600000, false, 0x29DE8FD6},
        {1.0f, 0, 0x04600000, false, 0x29DE8FD6},
        {0.7f, 1, 0x04600000, false, 0xC9DE8EE4},
        {0.6f, 1, 0x04600000, false, 0xC9DE8EE4},
        {0.5f, 2, 0x07300000, true, 0xC9DE8EE4},
        {0.0f, 2, 0x07300000, true, 0xC9DE8EE4},
        // Below every threshold: no model, and level 2's sound.
        {-0.3f, 3, 0, false, 0xC9DE8EE4},
    };
    for (const Case& c : cases)
    {
        // Each case counts its own messages, so those of the case before must go first.
        mMessages.mPosted.clear();
        // Without a station the level is 0 although the efficiency is then set to 0.0, which with
        // a station gives level 2.
        mPolice.mpStation = c.efficiency ? &mStation : nullptr;
        mPolice.mfEfficiency = c.efficiency.value_or(0.0f);
        const float shown = mPolice.mfEfficiency;
        cTestPatrolCar& car = CarAtDisaster();
        tPoliceman* policeman = Policeman(car);
        ASSERT_NE(policeman, nullptr) << shown;

        EXPECT_EQ(policeman->GetCompetenceLevel(), c.level) << shown;
        const cHBPersistResourceKey key = policeman->GetModelResourceKey(0);
        EXPECT_EQ(key.instance, c.model) << shown;
        if (c.model)
        {
            EXPECT_EQ(key.type, tPoliceman::kRiotPoliceModelType) << shown;
            EXPECT_EQ(key.group, tPoliceman::kRiotPoliceModelGroup) << shown;
        }
        const auto reactions = mMessages.Posted(cVQMPedestrianManager::kMsgCrowdReaction);
        // An assertion rather than an expectation, because front() below must not run on an empty
        // list.
        ASSERT_EQ(reactions.size(), c.crowdReacts ? 1u : 0u) << shown;
        if (c.crowdReacts)
        {
            EXPECT_EQ(reactions.front()->GetData1(), 0xFFFFFFFFu) << shown;
            EXPECT_EQ(reactions.front()->GetData2(), 64u) << shown;
            EXPECT_EQ(reactions.front()->GetIHBUnknown(), policeman->AsOccupant()) << shown;
        }
        const auto placed = mMessages.Posted(tPoliceman::kMsgPlacedAtScene);
        ASSERT_EQ(placed.size(), 1u) << shown;
        EXPECT_EQ(placed.front()->GetData1(), c.sound) << shown;
        EXPECT_TRUE(policeman->CheckAutomataFlag(cVQMAutomaton::kFlagIgnorePaths |
                                                 cVQMAutomaton::kFlagIgnoreAttractors))
            << shown;
    }
}

TEST_F(RiotPoliceTest, BesideABlockedCarHeStandsSixMetresOffOnTheRoadsCellFacingTheCamera)
{
    cRouteRoadPiece& road = Road(1, 0, {0, 2});
    // One flank of each car leaves the road's cell.
    for (const float z : {4.0f, 12.0f})
    {
        // With the car at z 12 the flanks are at 6 and 18, and 18 / 16 gives cell 1, so he must
        // take 6. At z 4 they are at -2 and 10, and 10 is the one on the road.
        const cQ3DVector3 at{24.0f, 0.0f, z};
        cTestPatrolCar& car = BlockedCar(&road, at);
        tPoliceman* policeman = Policeman(car);
        ASSERT_NE(policeman, nullptr) << z;

        const cQ3DVector3 stands = PositionOf(*policeman);
        EXPECT_FLOAT_EQ(stands.x, at.x) << z;
        EXPECT_FLOAT_EQ(std::abs(stands.z - at.z), tPoliceman::kBesideCarDistance) << z;
        EXPECT_EQ(int(stands.z) / 16, 0) << z << ": on the road's cell";
        float heading[3] = {};
        policeman->GetOrientation(heading);
        EXPECT_NEAR(heading[0], 0.0f, 1e-5f) << z;
        // The heading is the same for both cars though he stands on opposite sides of them, so it
        // does not follow from the car's position.
        EXPECT_NEAR(heading[2], -1.0f, 1e-5f) << z << ": towards the camera";
        EXPECT_FLOAT_EQ(policeman->GetOpacity(), 0.0f) << z << ": fading in";
        EXPECT_FALSE(policeman->GetMarkedForRemove()) << z;
        EXPECT_EQ(policeman->GetModelResourceKey(0).group, tPoliceman::kCallForHelpModelGroup) << z;
        EXPECT_LT(policeman->GetCallForHelpVariant(), tPoliceman::kCallForHelpVariants) << z;
    }
}

TEST_F(RiotPoliceTest, BesideACarOnNoPieceHeIsRemovedAtOnceAndStaysUnseen)
{
    cTestPatrolCar& car = BlockedCar(nullptr, CellCentre(3, 3));
    tPoliceman* policeman = Policeman(car);
    ASSERT_NE(policeman, nullptr);
    EXPECT_TRUE(policeman->GetMarkedForRemove());
    EXPECT_FLOAT_EQ(policeman->GetOpacity(), 0.0f);
    // Half a second's worth of fading would show here if a fade-in had been started.
    policeman->UpdateOpacity(500.0f);
    EXPECT_FLOAT_EQ(policeman->GetOpacity(), 0.0f);
}

TEST_F(RiotPoliceTest, ALeavingPolicemanNamesHisCarEachTickUnlessItIsAtTheScene)
{
    cRouteRoadPiece& road = Road(1, 0, {0, 2});
    cTestPatrolCar& car = BlockedCar(&road, CellCentre(1, 0));
    // Holds a reference of the test's own, since he is ticked after being marked for removal.
    cJXAutoRefCount<tPoliceman> policeman(Policeman(car));
    car.SetDispatchState(3);
    ASSERT_TRUE(policeman->GetMarkedForRemove());
    for (int tick = 0; tick < 2; ++tick)
        policeman->DoAnimationTick(uint32(tick), 16.0f);
    const auto leaving = mMessages.Posted(tPoliceman::kMsgLeavingScene);
    ASSERT_EQ(leaving.size(), 2u);
    EXPECT_EQ(leaving.front()->GetIHBUnknown(), car.AsOccupant());
    EXPECT_EQ(leaving.front()->GetData1(), tPoliceman::kCompetenceSoundIDs[1]);

    // Set directly on the field, without going through SetDispatchState. The total staying at 2
    // means this third tick posted nothing.
    car.mDispatchState = 5;
    policeman->DoAnimationTick(2, 16.0f);
    EXPECT_EQ(mMessages.Posted(tPoliceman::kMsgLeavingScene).size(), 2u);
}

TEST_F(RiotPoliceTest, APolicemanWithoutHisCarFadesAwayOnHisFirstTick)
{
    cJXAutoRefCount<tPoliceman> policeman(new tPoliceman);
    policeman->Init();
    // Init alone does not mark him; the missing car is noticed in the tick.
    EXPECT_FALSE(policeman->GetMarkedForRemove());
    policeman->DoAnimationTick(0, 16.0f);
    EXPECT_TRUE(policeman->GetMarkedForRemove());
    EXPECT_GT(policeman->GetOpacity(), 0.0f) << "fading, not gone at once";
    EXPECT_TRUE(mMessages.Posted(tPoliceman::kMsgLeavingScene).empty());
    policeman->Shutdown();
}

TEST_F(RiotPoliceTest, ShutdownOfAnInitialisedPolicemanEndsTheCrowdReaction)
{
    // Never initialised, so his shutdown has no reaction to end and must post nothing.
    cJXAutoRefCount<tPoliceman> idle(new tPoliceman);
    idle->Shutdown();
    EXPECT_TRUE(mMessages.Posted(cVQMPedestrianManager::kMsgCrowdReaction).empty());

    cTestPatrolCar& car = CarAtDisaster();
    cJXAutoRefCount<tPoliceman> policeman(Policeman(car));
    // Drops what placing him posted, leaving only the messages of the shutdown.
    mMessages.mPosted.clear();
    policeman->Shutdown();
    const auto reactions = mMessages.Posted(cVQMPedestrianManager::kMsgCrowdReaction);
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_EQ(reactions.front()->GetData1(), 0u);
    EXPECT_EQ(reactions.front()->GetData2(), 0u);
}

TEST_F(RiotPoliceTest, PointsAreClampedIntoTheCityGround)
{
    struct Case
    {
        cQ3DVector3 point;
        cQ3DVector3 clamped;
    };
    // Only x and z are clamped, to 0 through 127, so 128 is already outside; the height passes
    // through even when negative.
    const Case cases[] = {
        {{-5, 3, 200}, {0, 3, 127}},
        {{128, -2, 128}, {127, -2, 127}},
        {{40, 1, 60}, {40, 1, 60}},
    };
    for (const Case& c : cases)
    {
        cQ3DVector3 point = c.point;
        VQMClampToCityBounds(point);
        EXPECT_EQ(point, c.clamped) << c.point.x << ", " << c.point.z;
    }
}
