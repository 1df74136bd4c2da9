/*
 * Adds a default aircraft through the manager and checks that it is a blimp which stands still
 * when ticked, and that the directions it picks are level and of unit length. Both tests fetch the
 * blimp from the manager's list.
 */
#include "VQMAutomata/Aircraft/cVQMBlimp.h"
#include "VQMAutomata/tests/Aircraft/AircraftManagerWorld.h"

#include <cmath>

TEST_F(AircraftManagerTest, AnAddedDefaultAircraftIsABlimpThatKeepsItsPlace)
{
    ASSERT_TRUE(mManager->AddAutomaton(nullptr));
    ASSERT_EQ(Listed().size(), 1u);
    auto* blimp = dynamic_cast<cVQMBlimp*>(Listed()[0]);
    ASSERT_NE(blimp, nullptr);
    EXPECT_EQ(blimp->GetHBCLSID(), cVQMAircraft::kCLSID) << "saved as an aircraft";
    blimp->SetSelfControlling(true);
    ASSERT_TRUE(blimp->PlaceSelf());
    const cQ3DVector3 destination{0.0f, 0.0f, 0.0f};
    blimp->SetDestination(&destination.x);
    // With a destination and a speed set, the blimp has every reason to move, so 6.6 seconds of
    // unchanged position mean something.
    blimp->SetSpeed(1.0f, 0.0f);
    const cQ3DVector3 at = PositionOf(blimp);
    cQ3DVector3 facing;
    blimp->GetOrientation(&facing.x);
    for (uint32 tick = 0; tick < 200; ++tick)
        EXPECT_TRUE(blimp->DoAnimationTick(tick, 33.0f));
    EXPECT_EQ(PositionOf(blimp), at);
    cQ3DVector3 after;
    blimp->GetOrientation(&after.x);
    EXPECT_EQ(after, facing);
}

TEST_F(AircraftManagerTest, ABlimpsNewDirectionIsHorizontalAndOfUnitLength)
{
    ASSERT_TRUE(mManager->AddAutomaton(nullptr));
    auto* blimp = dynamic_cast<cVQMBlimp*>(Listed()[0]);
    ASSERT_NE(blimp, nullptr);
    for (uint32 seed = 1; seed < 40; ++seed)
    {
        // Reseeding makes each of the 39 directions repeatable, so a failure can be reproduced.
        mManager->GetRandom().Seed(seed);
        cQ3DVector3 direction;
        blimp->GetNewDirection({700.0f, 300.0f, 1300.0f}, direction);
        EXPECT_EQ(direction.y, 0.0f);
        EXPECT_NEAR(direction.GetLength(), 1.0f, 1e-5f);
    }
}
