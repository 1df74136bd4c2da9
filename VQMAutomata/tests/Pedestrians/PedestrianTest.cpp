#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
constexpr float kWalkingSpeed = 5.0f * cVQMAutomaton::kKphToMetresPerMs;
const cQ3DVector3 kStandStill{0.0f, 0.0f, 0.0f};
} // namespace

class PedestrianPushes : public PedestrianFixture
{
};

// The first of two pedestrians 0.99 m apart to run its test pushes the
// other away from where it meant to step, and stays where it was.
TEST_F(PedestrianPushes, FirstToTestPushesTheOtherAndStays)
{
    auto first = PedestrianAt({40.0f, 0.0f, 40.0f});
    auto second = PedestrianAt({40.99f, 0.0f, 40.0f});
    first->HoldSpeed(kWalkingSpeed);

    EXPECT_FALSE(first->MoveForwardWithCollision(kStandStill, cVQMPedestrian::kCollisionTestMs));

    EXPECT_EQ(first->Position(), (cQ3DVector3{40.0f, 0.0f, 40.0f}));
    EXPECT_FALSE(first->IsPushed());
    ASSERT_TRUE(second->IsPushed());
    EXPECT_NEAR(second->GetPushVector().x, 0.99f, 1e-4f);
    EXPECT_FLOAT_EQ(second->GetPushVector().z, 0.0f);
    EXPECT_FLOAT_EQ(first->GetCollisionTimer(), 0.0f);
}

// The test runs only once 500 ms have gathered since the last; a
// pedestrian a metre or more away, or the pedestrian itself, is no one
// to push.
TEST_F(PedestrianPushes, OnlyEveryHalfSecondAndOnlyOthersWithinAMetre)
{
    struct tCase
    {
        const char* name;
        float waitedMs;
        float otherX;
        bool pushes;
    };
    const tCase cases[] = {
        {"too soon", 499.0f, 40.5f, false},
        {"half a second", 500.0f, 40.5f, true},
        {"a metre away", 500.0f, 41.0f, false},
    };
    for (const tCase& c : cases)
    {
        mWorld.mOccupants.mListed.clear();
        auto walker = PedestrianAt({40.0f, 0.0f, 40.0f});
        auto other = PedestrianAt({c.otherX, 0.0f, 40.0f});
        walker->WaitForCollisionTest(c.waitedMs);
        EXPECT_EQ(walker->TestCollisionExpensive(walker->Position(), 0.0f), c.pushes) << c.name;
        EXPECT_EQ(other->IsPushed(), c.pushes) << c.name;
        EXPECT_FALSE(walker->IsPushed()) << c.name;
    }
}

// Only the first ten pedestrians the occupant manager hands out count, the
// tester among them: one near enough beyond them goes unpushed.
TEST_F(PedestrianPushes, OnlyTheFirstTenCandidatesAreLookedAt)
{
    for (const int farOnes : {8, 9})
    {
        mWorld.mOccupants.mListed.clear();
        auto walker = PedestrianAt({40.0f, 0.0f, 40.0f});
        std::vector<cJXAutoRefCount<cTestPedestrian>> crowd;
        for (int i = 0; i < farOnes; ++i)
            crowd.push_back(PedestrianAt({45.0f, 0.0f, 40.0f}));
        auto near = PedestrianAt({40.5f, 0.0f, 40.0f});
        walker->WaitForCollisionTest(cVQMPedestrian::kCollisionTestMs);
        const bool withinTen = farOnes + 2 <= 10;
        EXPECT_EQ(walker->TestCollisionExpensive(walker->Position(), 0.0f), withinTen) << farOnes;
        EXPECT_EQ(near->IsPushed(), withinTen) << farOnes;
    }
}

// One standing on the other's spot pushes it a random way, level, at most
// half a metre along each axis.
TEST_F(PedestrianPushes, OnTheSameSpotTheOtherGoesARandomLevelWay)
{
    for (int run = 0; run < 20; ++run)
    {
        mWorld.mOccupants.mListed.clear();
        auto walker = PedestrianAt({40.0f, 0.0f, 40.0f});
        auto other = PedestrianAt({40.0f, 0.0f, 40.0f});
        walker->WaitForCollisionTest(cVQMPedestrian::kCollisionTestMs);
        ASSERT_TRUE(walker->TestCollisionExpensive(walker->Position(), 0.0f));
        const cQ3DVector3 push = other->GetPushVector();
        EXPECT_LE(std::fabs(push.x), 0.5f);
        EXPECT_LE(std::fabs(push.z), 0.5f);
        EXPECT_EQ(push.y, 0.0f);
    }
}

// A pushed pedestrian that runs into someone steps aside by its push and
// moves when the way there is clear.
TEST_F(PedestrianPushes, APushedPedestrianStepsAsideByItsPush)
{
    auto walker = PedestrianAt({40.0f, 0.0f, 40.0f});
    auto blocker = PedestrianAt({40.5f, 0.0f, 40.0f});
    walker->Push({0.0f, 0.0f, 3.0f});

    EXPECT_TRUE(walker->MoveForwardWithCollision(kStandStill, cVQMPedestrian::kCollisionTestMs));

    EXPECT_EQ(walker->Position(), (cQ3DVector3{40.0f, 0.0f, 43.0f}));
    EXPECT_FALSE(walker->IsPushed());
    EXPECT_TRUE(blocker->IsPushed());
}

class PedestrianBasics : public PedestrianFixture
{
};

// A pedestrian walks at a whole km/h of the tuning range, upper end
// excluded, stands upright and is half a metre round.
TEST_F(PedestrianBasics, WalksAtAWholeKphOfTheRangeAndStaysUpright)
{
    cVQMAutomataManager::sTuningParams.mPedestrianSpeedLow = 4;
    cVQMAutomataManager::sTuningParams.mPedestrianSpeedHigh = 7;
    for (int run = 0; run < 30; ++run)
    {
        cJXAutoRefCount<cTestPedestrian> pedestrian(new cTestPedestrian(&mManager));
        const float kph = pedestrian->GetDefaultSpeed() / cVQMAutomaton::kKphToMetresPerMs;
        EXPECT_NEAR(kph, std::round(kph), 1e-3f);
        EXPECT_GE(std::lround(kph), 4);
        EXPECT_LE(std::lround(kph), 6);
        EXPECT_EQ(pedestrian->Speed().target, pedestrian->GetDefaultSpeed());
        EXPECT_EQ(pedestrian->GetRadius(), 0.5f);
    }
    auto pedestrian = PedestrianAt({40.0f, 0.0f, 40.0f});
    const float tilted[3] = {0.6f, 0.8f, 0.0f};
    pedestrian->MoveTo(nullptr, tilted);
    EXPECT_EQ(pedestrian->Heading().y, 0.0f);
}

// Facing a point turns about the vertical only; a point on the spot faces
// +z.
TEST_F(PedestrianBasics, OrientationIsLevelAndDefaultsToPlusZ)
{
    auto pedestrian = PedestrianAt({40.0f, 0.0f, 40.0f});
    cQ3DVector3 heading;
    pedestrian->UpdateOrientation({43.0f, 9.0f, 44.0f}, &heading);
    EXPECT_NEAR(heading.x, 0.6f, 1e-5f);
    EXPECT_EQ(heading.y, 0.0f);
    EXPECT_NEAR(heading.z, 0.8f, 1e-5f);
    pedestrian->UpdateOrientation({40.0f, 5.0f, 40.0f}, &heading);
    EXPECT_EQ(heading, (cQ3DVector3{0.0f, 0.0f, 1.0f}));
}

// A reaction turns the pedestrian to the point and notes the kind; one
// that ignores attractors does not react.
TEST_F(PedestrianBasics, CrowdReactionFacesThePointAndNotesTheKind)
{
    auto pedestrian = PedestrianAt({40.0f, 0.0f, 40.0f});
    EXPECT_TRUE(pedestrian->HandleCrowdReactionEvent({40.0f, 3.0f, 50.0f}, 0));
    EXPECT_EQ(pedestrian->GetReactionKind(), cVQMPedestrian::kReactedToKindZero);
    EXPECT_EQ(pedestrian->Heading(), (cQ3DVector3{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(pedestrian->HandleCrowdReactionEvent({30.0f, 0.0f, 40.0f}, 7));
    EXPECT_EQ(pedestrian->GetReactionKind(), cVQMPedestrian::kReactedToOtherKind);

    auto aloof = PedestrianAt({40.0f, 0.0f, 40.0f});
    aloof->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, true);
    EXPECT_FALSE(aloof->HandleCrowdReactionEvent({40.0f, 0.0f, 50.0f}, 0));
    EXPECT_EQ(aloof->GetReactionKind(), 0u);
}

class PedestrianOneShots : public PedestrianFixture
{
};

// A one-shot goes on the tick that finds its first model on its last frame
// for the count's time: count 2 on the second such tick, 0 on the first.
TEST_F(PedestrianOneShots, GoesAfterItsCountOfLastFrames)
{
    struct tCase
    {
        uint8 count;
        int ticksOnLastFrame;
    };
    for (const tCase c : {tCase{2, 2}, tCase{0, 1}, tCase{1, 1}, tCase{3, 3}})
    {
        cJXAutoRefCount<cTestOneShot> oneShot(new cTestOneShot(&mManager));
        cPosedModel* model = oneShot->AddPosedModel();
        oneShot->SetAnimCount(c.count);
        // A frame short of the last counts nothing.
        model->mFrame = model->mFrameCount - 2;
        EXPECT_TRUE(oneShot->DoAnimationTick(1, 33.0f));
        model->mFrame = model->mFrameCount - 1;
        for (int tick = 1; tick < c.ticksOnLastFrame; ++tick)
        {
            EXPECT_TRUE(oneShot->DoAnimationTick(1, 33.0f)) << int(c.count) << " tick " << tick;
            EXPECT_FALSE(oneShot->GetMarkedForRemove()) << int(c.count) << " tick " << tick;
        }
        EXPECT_FALSE(oneShot->DoAnimationTick(1, 33.0f)) << int(c.count);
        EXPECT_TRUE(oneShot->GetMarkedForRemove()) << int(c.count);
    }
}

// The count comes from the exemplar's pair when it has one, else from the
// tuning, both ends included.
TEST_F(PedestrianOneShots, InitDrawsTheCountFromTheTuningRange)
{
    cVQMAutomataManager::sTuningParams.mOneShotLow = 2;
    cVQMAutomataManager::sTuningParams.mOneShotHigh = 4;
    std::set<int> seen;
    for (int run = 0; run < 60; ++run)
    {
        cJXAutoRefCount<cTestOneShot> oneShot(new cTestOneShot(&mManager));
        EXPECT_EQ(oneShot->GetAnimCount(), cVQMPedestrianOneShot::kInitialAnimCount);
        ASSERT_TRUE(oneShot->Init());
        seen.insert(oneShot->GetAnimCount());
        oneShot->Shutdown();
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}
