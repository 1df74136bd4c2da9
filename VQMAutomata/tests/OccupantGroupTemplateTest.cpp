/*
 * Checks that a group template answers to its own group and to those of its ancestors, and that an
 * animation lookup succeeds only for a stored name.
 */
#include "VQMAutomata/cVQMOccupantGroupTemplate.h"

#include <gtest/gtest.h>

namespace
{
TEST(OccupantGroupTemplate, AGroupIsAlsoEveryGroupAboveIt)
{
    // Parents come first because each child takes its parent's address; car reaches 0x4000 in two
    // steps, hence depth 2.
    cVQMOccupantGroupTemplate vehicle(0x4000);
    cVQMOccupantGroupTemplate train(0x4005, &vehicle);
    cVQMOccupantGroupTemplate car(0x4236, &train);

    EXPECT_EQ(vehicle.GetGroupHierarchyDepth(), 0u);
    EXPECT_EQ(car.GetGroupHierarchyDepth(), 2u);
    EXPECT_TRUE(car.IsOccupantGroup(0x4236));
    EXPECT_TRUE(car.IsOccupantGroup(0x4000));
    EXPECT_FALSE(train.IsOccupantGroup(0x4236)) << "not the groups below";
    // A null occupant is answered with false.
    EXPECT_FALSE(car.IsOccupantIncluded(nullptr));
}

TEST(OccupantGroupTemplate, AnswersOnlyTheAnimationsItKnows)
{
    cVQMOccupantGroupTemplate group(1);
    group.mAnimOffsets["idle"] = 7;
    uint32 offset = 0;
    EXPECT_TRUE(group.GetAnimOffset(cJXString("idle"), offset));
    EXPECT_EQ(offset, 7u);
    EXPECT_FALSE(group.GetAnimOffset(cJXString("wave"), offset));
}
} // namespace
