/*
 * Checks the ground-plane boxes used for collisions between automata: how they are derived from a
 * model, and how two of them are tested against each other. Boxes are built either from an
 * automaton with a place and scale, or directly from centre, half extents and axis. Expected
 * reaches are sums of half extents, probed just inside and just outside.
 */
#include "VQMAutomata/Models/AutomataOBB.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/tests/Fixtures/BoxedAutomaton.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
using OBB = cVQMAutomaton::AutomataOBB;

// The height of 7 is arbitrary, as the box keeps only x and z.
OBB BoxAt(cJXAutoRefCount<cBoxedAutomaton>& automaton, float x, float z)
{
    return OBB(automaton, cQ3DVector3{x, 7.0f, z}, 1.0f);
}

cJXAutoRefCount<cBoxedAutomaton> Boxed(float yaw = 0.0f, bool trainCar = false)
{
    return cJXAutoRefCount<cBoxedAutomaton>(new cBoxedAutomaton(kFourByTwoModel, yaw, trainCar));
}
} // namespace

TEST(AutomataOBBTest, BoxTakesTheModelLessItsMarginsAtThePlaceAndScale)
{
    auto automaton = Boxed();
    const OBB box(automaton, cQ3DVector3{10.0f, 3.0f, 20.0f}, 2.0f);
    EXPECT_TRUE(box.enabled);
    EXPECT_FLOAT_EQ(box.centreX, 10.0f);
    EXPECT_FLOAT_EQ(box.centreZ, 20.0f);
    EXPECT_FLOAT_EQ(box.halfLength, 4.0f);
    EXPECT_FLOAT_EQ(box.halfWidth, 2.0f);
    EXPECT_FLOAT_EQ(box.axisX, 1.0f);
    EXPECT_FLOAT_EQ(box.axisZ, 0.0f);
}

TEST(AutomataOBBTest, TrainCarGivesUpMoreLengthAndWidth)
{
    auto car = Boxed(0.0f, true);
    auto other = Boxed();
    const OBB carBox = BoxAt(car, 0.0f, 0.0f);
    const OBB otherBox = BoxAt(other, 0.0f, 0.0f);
    // Half extents are doubled so that the differences read as full length and width.
    EXPECT_FLOAT_EQ(otherBox.halfLength * 2.0f - carBox.halfLength * 2.0f, 1.5f);
    EXPECT_FLOAT_EQ(otherBox.halfWidth * 2.0f - carBox.halfWidth * 2.0f, 0.5f);
}

TEST(AutomataOBBTest, AlignedBoxesTouchingCollideAndApartDoNot)
{
    auto a = Boxed();
    auto b = Boxed();
    const OBB at = BoxAt(a, 0.0f, 0.0f);
    // Each box is 2 by 1 in half extents, so they touch at 2 + 2 = 4 along x and 1 + 1 = 2 along
    // z. Touching counts as a collision.
    EXPECT_TRUE(at.TestForCollision(BoxAt(b, 4.0f, 0.0f)));
    EXPECT_FALSE(at.TestForCollision(BoxAt(b, 4.01f, 0.0f)));
    EXPECT_TRUE(at.TestForCollision(BoxAt(b, 0.0f, 2.0f)));
    EXPECT_FALSE(at.TestForCollision(BoxAt(b, 0.0f, 2.01f)));
}

TEST(AutomataOBBTest, BoxWithoutModelOrGroundAxisNeverCollides)
{
    cJXAutoRefCount<cBoxedAutomaton> bare(new cBoxedAutomaton);
    auto boxed = Boxed();
    const OBB none = BoxAt(bare, 0.0f, 0.0f);
    const OBB some = BoxAt(boxed, 0.0f, 0.0f);
    EXPECT_FALSE(none.enabled);
    // Both directions are tested, since a disabled box must rule out a hit whether it asks or is
    // asked.
    EXPECT_FALSE(none.TestForCollision(some));
    EXPECT_FALSE(some.TestForCollision(none));

    // A model whose length axis points straight up.
    cQ3DTransform upright;
    upright.rotation = cQ3DMatrix3{{{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    boxed->GetModelInstance()->SetTransform(upright);
    const OBB standing = BoxAt(boxed, 0.0f, 0.0f);
    EXPECT_FALSE(standing.enabled);
    EXPECT_FALSE(standing.TestForCollision(some));
}

// A box turned a quarter presents its width along the other's length.
TEST(AutomataOBBTest, QuarterTurnedBoxesSwapExtents)
{
    auto along = Boxed();
    auto across = Boxed(std::numbers::pi_v<float> / 2.0f);
    const OBB a = BoxAt(along, 0.0f, 0.0f);
    // Only the size of the component matters, as an axis and its opposite describe the same box.
    EXPECT_NEAR(std::fabs(BoxAt(across, 0.0f, 0.0f).axisZ), 1.0f, 1e-6f);
    // Reach along x: 2 + 1 (the turned box's half width).
    EXPECT_TRUE(a.TestForCollision(BoxAt(across, 2.99f, 0.0f)));
    EXPECT_FALSE(a.TestForCollision(BoxAt(across, 3.01f, 0.0f)));
    // Reach along z: 1 + 2 (the turned box's half length).
    EXPECT_TRUE(a.TestForCollision(BoxAt(across, 0.0f, 2.99f)));
    EXPECT_FALSE(a.TestForCollision(BoxAt(across, 0.0f, 3.01f)));
}

// Diagonal boxes corner to corner: the projections on the world axes
// overlap, but the turned box's own axis separates them.
TEST(AutomataOBBTest, TurnedBoxSeparatedOnlyByItsOwnAxis)
{
    // On x the reach is 2 + 1.56 against a distance of 3.2, and on z 1 + 1.56 against 2.2, so both
    // overlap. Along the turned box's width axis the reach is 2.12 + 0.2 = 2.32 but the distance
    // is 5.4 × 0.707 = 3.82, which separates them. The closer box has 3.2 × 0.707 = 2.26 there and
    // collides.
    const OBB a(0.0f, 0.0f, 2.0f, 1.0f, 1.0f, 0.0f);
    const float diagonal = std::numbers::sqrt2_v<float> / 2.0f;
    const OBB turned(3.2f, 2.2f, 2.0f, 0.2f, diagonal, -diagonal);
    EXPECT_FALSE(a.TestForCollision(turned));
    EXPECT_FALSE(turned.TestForCollision(a));
    const OBB closer(2.2f, 1.0f, 2.0f, 0.2f, diagonal, -diagonal);
    EXPECT_TRUE(a.TestForCollision(closer));
    EXPECT_TRUE(closer.TestForCollision(a));
}
