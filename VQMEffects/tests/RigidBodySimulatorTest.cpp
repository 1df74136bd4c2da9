/*
 * Drives the 2D rigid body simulator through its public calls and checks the bodies it hands back.
 * A typical test fills a descriptor, adds it as a moving or an immovable body, runs one short time
 * step and reads position, speed and contacts through the pointer AddObject returned. Where the
 * response itself matters, ResolveCollision is called directly with a chosen normal, point and
 * relative velocity, so that collision detection plays no part. The pointers stay readable after a
 * body dies, until RemoveDeadObjects runs.
 */
#include "VQMEffects/Particles/cVQMRigidBodySimulator2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using cSimulator = cVQMRigidBodySimulator2D;
using ObjectDesc = cSimulator::ObjectDesc;

// Gives a square footprint standing from height 0 to 2, since the centre is at 1 and the
// half-height is 1. Two such boxes therefore overlap in height unless a test changes mY.
ObjectDesc Box(float x, float z, float halfSize, float inverseMass = 1.0f)
{
    ObjectDesc desc;
    desc.mX = x;
    desc.mZ = z;
    desc.mY = 1.0f;
    desc.mHalfLength = desc.mHalfWidth = halfSize;
    desc.mHalfHeight = 1.0f;
    desc.mInverseMass = inverseMass;
    return desc;
}

TEST(RigidBodySimulator, InfiniteMassBodiesMoveButTakeNoImpulseAndMeetNoImmovables)
{
    cSimulator simulator;
    // An inverse mass this small counts as infinite although it is not 0: the body lands in the
    // Infinite list beside the one with exactly 0.
    ObjectDesc heavy = Box(100.0f, 100.0f, 2.0f, 0.000005f);
    heavy.mVX = 1.0f;
    cSimulator::Object* infinite = simulator.AddObject(heavy, false);
    cSimulator::Object* other = simulator.AddObject(Box(100.5f, 100.0f, 2.0f, 0.0f), false);
    cSimulator::Object* building = simulator.AddObject(Box(101.0f, 100.0f, 3.0f, 0.0f), true);
    ASSERT_EQ(simulator.Infinite().size(), 2u);
    ASSERT_EQ(simulator.Moving().size(), 0u);
    // All three footprints overlap throughout, so the zero contact counts below come from the kind
    // of body and not from distance. The position still follows the speed: 100 + 1 * 0.5 = 100.5.
    simulator.AdvanceTime(0.5f);
    EXPECT_FLOAT_EQ(infinite->mX, 100.5f);
    for (const cSimulator::Object* body : {infinite, other, building})
        EXPECT_EQ(body->mContactCount, 0);

    cSimulator::Object* light = simulator.AddObject(Box(200.0f, 100.0f, 1.0f), false);
    // Both speeds are cleared, so the result depends on the relative velocity passed in. The
    // contact point lies on the normal through both centres, which leaves the impulse no lever arm
    // to spin them.
    infinite->mVX = light->mVX = 0.0f;
    // Far enough apart that nothing pushes them: only the impulse acts.
    simulator.ResolveCollision(*light, *infinite, {1.0f, 0.0f}, {205.0f, 100.0f}, {-3.0f, 0.0f});
    EXPECT_FLOAT_EQ(infinite->mVX, 0.0f);
    // Cancelling the approach of 3 m/s would give 3; more than 4 shows that the light body also
    // bounces.
    EXPECT_GT(light->mVX, 4.0f);
}

TEST(RigidBodySimulator, AnglesPastAHalfTurnAreWrappedByTheRemainderOfAFullTurn)
{
    const struct
    {
        // 7 less a full turn of 6.2831853 is 0.7168147, and -7 mirrors it. 3.2 is past a half
        // turn, but its remainder is 3.2 itself, so a stored angle may lie beyond pi.
        float mAngle, mAfter;
    } cases[] = {{7.0f, 0.7168147f}, {3.2f, 3.2f}, {-7.0f, -0.7168147f}, {1.0f, 1.0f}};
    for (const auto& each : cases)
    {
        cSimulator simulator;
        ObjectDesc desc = Box(100.0f, 100.0f, 1.0f);
        desc.mAngle = each.mAngle;
        cSimulator::Object* body = simulator.AddObject(desc, false);
        simulator.AdvanceTime(0.001f);
        EXPECT_NEAR(body->mAngle, each.mAfter, 1e-5f) << each.mAngle;
    }
}

TEST(RigidBodySimulator, ResolvedBodiesArePushedApartAndRestingContactsStillPart)
{
    cSimulator simulator;
    cSimulator::Object* a = simulator.AddObject(Box(103.0f, 100.0f, 2.0f), false);
    cSimulator::Object* b = simulator.AddObject(Box(100.0f, 100.0f, 2.0f), false);
    simulator.ResolveCollision(*a, *b, {1.0f, 0.0f}, {101.5f, 100.0f}, {});
    // The centres start 3 m apart and each body is moved by 4 - 3 = 1 m, which makes 3 + 2 = 5.
    EXPECT_FLOAT_EQ(a->mX - b->mX, 5.0f);
    EXPECT_NEAR(a->mVX, 1.0f, 0.001f);
    EXPECT_NEAR(b->mVX, -1.0f, 0.001f);

    cSimulator::Object* c = simulator.AddObject(Box(300.0f, 100.0f, 2.0f), false);
    cSimulator::Object* d = simulator.AddObject(Box(310.0f, 100.0f, 2.0f), false);
    simulator.ResolveCollision(*c, *d, {1.0f, 0.0f}, {305.0f, 100.0f}, {});
    // At 10 m apart there is no push, and with no relative velocity a tiny parting speed remains.
    // Its sign follows the normal passed in, not the positions: c stands at the lower x and still
    // gets the positive share.
    EXPECT_FLOAT_EQ(c->mVX, 0.0001f);
    EXPECT_FLOAT_EQ(d->mVX, -0.0001f);
    EXPECT_FLOAT_EQ(c->mX, 300.0f);
}

TEST(RigidBodySimulator, BoxesMovingIntoEachOtherMeetOnceAcrossTheSectorsTheyShare)
{
    cSimulator simulator;
    // Both straddle the corner of four sectors.
    ObjectDesc left = Box(63.0f, 64.0f, 1.5f);
    left.mVX = 2.0f;
    ObjectDesc right = Box(65.0f, 64.0f, 1.5f);
    right.mVX = -2.0f;
    cSimulator::Object* a = simulator.AddObject(left, false);
    cSimulator::Object* b = simulator.AddObject(right, false);
    simulator.AdvanceTime(0.005f);
    // The pair is found in several shared sectors, yet each body must count one contact, or the
    // impulse would be applied repeatedly.
    EXPECT_EQ(a->mContactCount, 1);
    EXPECT_EQ(b->mContactCount, 1);
    // The impulse slows them; the push moves each by 4 m less their gap of
    // 1.98 m after the step, and makes each 1 m/s faster away.
    EXPECT_LT(a->mVX, 1.0f);
    EXPECT_GT(b->mVX, -1.0f);
    EXPECT_NEAR(b->mX - a->mX, 6.02f, 1e-3f);
    // Only the size of the normal is fixed; its sign depends on which body of the pair is taken
    // first.
    EXPECT_FLOAT_EQ(std::fabs(a->mContactNormalX), 1.0f);
    EXPECT_FLOAT_EQ(a->mContactY, 1.0f);
}

TEST(RigidBodySimulator, BoxesApartOrAtOtherHeightsDoNotMeet)
{
    cSimulator simulator;
    cSimulator::Object* a = simulator.AddObject(Box(100.0f, 100.0f, 1.0f), false);
    // The near edges are at 101 and 101.5, a gap of half a metre.
    cSimulator::Object* beside = simulator.AddObject(Box(102.5f, 100.0f, 1.0f), false);
    ObjectDesc high = Box(100.5f, 100.0f, 1.0f);
    // Its underside is at 4 and the others' tops are at 2, so overlapping footprints alone must
    // not make a contact.
    high.mY = 5.0f;
    cSimulator::Object* above = simulator.AddObject(high, false);
    simulator.AdvanceTime(0.005f);
    for (const cSimulator::Object* body : {a, beside, above})
        EXPECT_EQ(body->mContactCount, 0);
}

TEST(RigidBodySimulator, FrictionSlowsOnlyToAStandstill)
{
    cSimulator simulator;
    ObjectDesc desc = Box(100.0f, 100.0f, 1.0f);
    desc.mVX = 1.0f;
    desc.mVZ = 0.1f;
    desc.mAngularSpeed = -0.2f;
    desc.mForwardFriction = 2.0f;
    desc.mSideFriction = 2.0f;
    desc.mAngularFriction = 1.0f;
    desc.mbFriction = true;
    cSimulator::Object* body = simulator.AddObject(desc, false);
    // Forward speed falls by 2 * 0.1 to 0.8. The sideways 0.1 would lose 0.2, so it stops at 0
    // instead of reversing, and the spin goes from -0.2 to -0.1.
    simulator.AdvanceTime(0.1f);
    // The turn of 0.02 rad tilts the heading a little.
    EXPECT_NEAR(body->mVX, 0.8f, 0.01f);
    EXPECT_NEAR(body->mVZ, 0.0f, 0.02f);
    EXPECT_NEAR(body->mAngularSpeed, -0.1f, 1e-4f);
    simulator.AdvanceTime(1.0f);
    EXPECT_NEAR(body->mVX, 0.0f, 1e-6f);
    EXPECT_EQ(body->mAngularSpeed, 0.0f);
}

TEST(RigidBodySimulator, StretchedLinksPullOnlyEndsThatAreNotClosingAndBreakPastTheirMomentum)
{
    cSimulator simulator;
    ObjectDesc left = Box(100.0f, 100.0f, 0.5f);
    left.mVX = 1.0f;
    cSimulator::Object* a = simulator.AddObject(left, false);
    cSimulator::Object* b = simulator.AddObject(Box(110.0f, 100.0f, 0.5f), false);
    cSimulator::Link link;
    link.mpA = a;
    link.mpB = b;
    // The ends are 10 m apart, so the link is stretched from the start, but a is moving towards b
    // and is left alone.
    link.mMaxDistance = 1.0f;
    link.mBreakingMomentum = 500000.0f;
    simulator.LinkObjects(link);
    simulator.AdvanceTime(0.001f);
    EXPECT_FLOAT_EQ(a->mVX, 1.0f);
    EXPECT_FLOAT_EQ(b->mVX, 0.0f);
    ASSERT_EQ(simulator.Links().size(), 1u);

    // Now the ends part: the link pulls them together, and holds.
    a->mVX = -1.0f;
    simulator.AdvanceTime(0.001f);
    EXPECT_GT(a->mVX, -1.0f);
    EXPECT_LT(b->mVX, 0.0f);
    EXPECT_EQ(simulator.Links().size(), 1u);

    // The link holds plain pointers to its ends, so it goes at once with either body, without
    // waiting for RemoveDeadObjects.
    simulator.RemoveObject(b);
    EXPECT_TRUE(simulator.Links().empty());

    cSimulator weak;
    cSimulator::Object* c = weak.AddObject(left, false);
    cSimulator::Object* d = weak.AddObject(Box(110.0f, 100.0f, 0.5f), false);
    // Replaces the closing speed copied from left, so the ends part at 3 m/s against a breaking
    // momentum of 0.5.
    c->mVX = -3.0f;
    weak.LinkObjects({c, d, {0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, 0.5f});
    weak.AdvanceTime(0.001f);
    EXPECT_TRUE(weak.Links().empty());
}

TEST(RigidBodySimulator, StaticBoxesCoverTheSectorsFromTheirMinimumCorner)
{
    cSimulator simulator;
    ObjectDesc wall = Box(60.0f, 30.0f, 0.0f, 0.0f);
    wall.mHalfLength = 10.0f;
    wall.mHalfWidth = 5.0f;
    const cSimulator::Object* body = simulator.AddObject(wall, true);
    EXPECT_EQ(body->mSectorKey >> 16, uint32(cSimulator::kSectorIndexOffset));
    // The box is 20 m by 10 m and reaches past the sector edge at x = 64, yet it counts one sector
    // on each axis: the count comes from its size, not from where it ends.
    EXPECT_EQ(body->mSectorCountX, 1);
    EXPECT_EQ(body->mSectorCountZ, 1);
    EXPECT_EQ(simulator.Sectors().size(), 1u);

    wall.mX = 64.0f;
    wall.mHalfLength = 40.0f;
    simulator.AddObject(wall, true);
    // An 80 m side needs two sectors of 64 m. One of them already holds the first wall, so the
    // total is two, not three.
    EXPECT_EQ(simulator.Sectors().size(), 2u);
}

TEST(RigidBodySimulator, RemovedBodiesLeaveTheirSectorsAndAreFreedLater)
{
    cSimulator simulator;
    cSimulator::Object* wall = simulator.AddObject(Box(32.0f, 32.0f, 4.0f, 0.0f), true);
    cSimulator::Object* body = simulator.AddObject(Box(32.0f, 40.0f, 1.0f), false);
    simulator.AdvanceTime(0.005f);
    simulator.RemoveObject(wall);
    simulator.RemoveObject(body);
    // Sectors are dropped as soon as nothing is left in them, while the dead bodies stay in their
    // lists until RemoveDeadObjects.
    EXPECT_TRUE(simulator.Sectors().empty());
    EXPECT_EQ(simulator.Static().size(), 1u);
    simulator.RemoveDeadObjects();
    EXPECT_TRUE(simulator.Static().empty());
    EXPECT_TRUE(simulator.Moving().empty());
}

TEST(RigidBodySimulator, BodiesGoneNonFiniteOrTinyOrHugeStayHarmless)
{
    cSimulator simulator;
    ObjectDesc lost = Box(100.0f, 100.0f, 1.0f);
    // One step turns this speed into an infinite position, which has no sector. The body must be
    // given up before its values reach the overlapping neighbour.
    lost.mVX = std::numeric_limits<float>::infinity();
    cSimulator::Object* runaway = simulator.AddObject(lost, false);
    cSimulator::Object* neighbour = simulator.AddObject(Box(100.0f, 100.5f, 1.0f), false);
    ObjectDesc dot = Box(100.0f, 100.0f, 0.0f);
    cSimulator::Object* tiny = simulator.AddObject(dot, false);
    simulator.AddObject(Box(100.0f, 100.0f, 1e30f), false);
    simulator.AdvanceTime(0.005f);
    EXPECT_FALSE(runaway->mbAlive);
    EXPECT_EQ(runaway->mSectorKey, 0u);
    EXPECT_TRUE(std::isfinite(neighbour->mX) && std::isfinite(neighbour->mVX));
    // A half-size of 0 is raised to the minimum; an inertia computed from 0 would have an infinite
    // inverse.
    EXPECT_FLOAT_EQ(tiny->mHalfLength, cSimulator::kMinHalfSize);
    EXPECT_TRUE(std::isfinite(tiny->mInverseInertia));
}
} // namespace
