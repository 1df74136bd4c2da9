/*
 * Drives the dynamic particle system and its effects through single frames and checks bodies,
 * sectors, links and attached effects. Some tests add bodies straight to a system of the fixture's
 * own; others start whole effects, which share one system through a static pointer and let it go
 * when the last effect stops. Ticks are given in microseconds and run by hand, so each expected
 * position can be worked out. After every test the fixture stops its effects and checks that no
 * shared system is left.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Particles/cVQMDynamicParticleEffect.h"
#include "VQMEffects/Particles/cVQMDynamicParticleSystem.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"
#include "VQMEffects/tests/DynamicParticleWorld.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/RecordStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using ObjectDesc = cVQMRigidBodySimulator2D::ObjectDesc;
using tTransition = cIVQMVisualEffect::tTransitionType;

// The arguments run x, z, then y. The crate is 2 m on each side and y is its centre, so the
// default of 1 puts its underside on flat ground at 0.
ObjectDesc Crate(float x, float z, float y = 1.0f)
{
    ObjectDesc desc;
    desc.mX = x;
    desc.mZ = z;
    desc.mY = y;
    desc.mHalfLength = desc.mHalfWidth = desc.mHalfHeight = 1.0f;
    desc.mInverseMass = 1.0f;
    return desc;
}

cQ3DTransform PlacedAt(float x, float y, float z)
{
    cQ3DTransform transform;
    transform.translation = {x, y, z};
    // The mask declares the translation as the only part in use.
    transform.partMask = cQ3DTransform::kTranslation;
    return transform;
}

// A visual effect that hands out a component face.
class cComponentEffect : public cFakeVisualEffect
{
public:
    cComponentEffect() : cFakeVisualEffect("handed") {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Other interfaces are refused and the out pointer is left as it was.
        if (iid != cIVQMComponentEffect::kIID)
            return false;
        // The caller receives a counted reference and has to release it.
        mComponent.AddRef();
        *out = static_cast<cIVQMComponentEffect*>(&mComponent);
        return true;
    }
    cRecordingComponent mComponent;
};

class DynamicParticles : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the WL globals still point at the world
    // while effects stop. The check on the shared pointer comes last, once the effects and the
    // fixture's own system have been let go; a system left behind would carry its bodies into the
    // next test.
    void TearDown() override
    {
        for (cJXAutoRefCount<cVQMDynamicParticleEffect>& effect : mEffects)
            effect->Stop(tTransition::kTransitionHard);
        mEffects.clear();
        mpSystem = nullptr;
        EXPECT_EQ(cVQMDynamicParticleEffect::spDynamicSystem, nullptr);
    }

    cVQMDynamicParticleSystem& System()
    {
        // Made on first use, so tests that work through effects never create this second system.
        // The world already exists by then, as Init may need it.
        if (!mpSystem)
        {
            mpSystem = new cVQMDynamicParticleSystem();
            mpSystem->Init();
        }
        return *mpSystem;
    }
    // A started effect of a 3 m crate whose corner stands at the point.
    cVQMDynamicParticleEffect& Started(float x, float z, const float* velocity = nullptr)
    {
        // Everything is set before Start, because the body is built there from the model,
        // description and placement. SetModel follows SetDescription, which can itself ask the
        // resource manager for a model.
        cJXAutoRefCount<cVQMDynamicParticleEffect> effect(new cVQMDynamicParticleEffect());
        effect->SetDescription(mDescription);
        effect->SetModel(&mModel);
        if (velocity)
            effect->SetFloatParams(cVQMDynamicParticleEffect::kVelocityParam, velocity, 3);
        effect->SetTransforms(PlacedAt(x, 0.0f, z), cQ3DTransform());
        effect->Start(tTransition::kTransitionSoft);
        // The vector holds counted pointers, so the returned reference stays good when later
        // effects make the vector grow.
        return *mEffects.emplace_back(effect);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    cDynamicParticleWorld mWorld;
    cJXAutoRefCount<cVQMDynamicParticleDescription> mDescription{new cVQMDynamicParticleDescription()};
    cDebrisModel mModel{{{0.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 3.0f}}};
    cJXAutoRefCount<cVQMDynamicParticleSystem> mpSystem;
    std::vector<cJXAutoRefCount<cVQMDynamicParticleEffect>> mEffects;
};

TEST_F(DynamicParticles, ABodyLeavingTheCityLosesItsBodyAndItsEffectStopsTheNextFrame)
{
    const float westward[3] = {-100.0f, 0.0f, 0.0f};
    // At 100 m/s westward, a frame of 0.05 s carries the body about 5 m, from x = 2 to below 0 and
    // out of the city.
    cVQMDynamicParticleEffect& effect = Started(2.0f, 500.0f, westward);
    ASSERT_NE(cVQMDynamicParticleEffect::spDynamicSystem, nullptr);
    const cVQMDynamicParticle* particle = effect.Particle();
    ASSERT_NE(particle, nullptr);
    cVQMDynamicParticleEffect::spDynamicSystem->DoAnimationTick(50000);
    // The particle outlives its body, so the effect can still look at it and find the body gone.
    EXPECT_EQ(particle->mpBody, nullptr);
    EXPECT_TRUE(effect.IsStarted());
    // The effect notices the lost body here, not during the tick. The particle pointer must not be
    // used after this call.
    effect.ApplyEffect(0.05f);
    EXPECT_FALSE(effect.IsStarted());
    // The last effect let the shared system go.
    EXPECT_EQ(cVQMDynamicParticleEffect::spDynamicSystem, nullptr);
}

TEST_F(DynamicParticles, AFrameIsCutToATenthOfASecondInStepsOfFiveMilliseconds)
{
    // High enough that the ground plays no part in the fall.
    ObjectDesc falling = Crate(500.0f, 500.0f, 1000.0f);
    falling.mVX = 1.0f;
    cVQMDynamicParticle* particle = System().AddParticle(falling, nullptr);
    // A quarter of a second is asked for and 0.1 s is run, in 20 steps: x gains 1 x 0.1 and the
    // fall speed reaches 9.8 x 0.1 = 0.98.
    System().DoAnimationTick(250000);
    const cVQMRigidBodySimulator2D::Object& body = *particle->mpBody;
    EXPECT_NEAR(body.mX, 500.1f, 1e-4f);
    EXPECT_NEAR(body.mVY, -0.98f, 1e-4f);
    // Each step moves by the speed before it: 9.8 x 0.005^2 x (0 + 1 + ... + 19).
    EXPECT_NEAR(body.mY, 1000.0f - 0.04655f, 1e-3f);
}

TEST_F(DynamicParticles, ABodyRestingOnTheGroundStopsFallingAndTakesFriction)
{
    ObjectDesc resting = Crate(500.0f, 500.0f);
    // Moving down while already touching: without the ground, one 5 ms step would take the centre
    // to about 0.995.
    resting.mVY = -1.0f;
    resting.mAngle = 0.5f;
    cVQMDynamicParticle* particle = System().AddParticle(resting, nullptr);
    System().DoAnimationTick(5000);
    const cVQMRigidBodySimulator2D::Object& body = *particle->mpBody;
    EXPECT_FLOAT_EQ(body.mY, 1.0f);
    EXPECT_FLOAT_EQ(body.mVY, 0.0f);
    // Flat ground has a normal with no sideways part, so it gives no push in x or z.
    EXPECT_FLOAT_EQ(body.mAX, 0.0f);
    EXPECT_FLOAT_EQ(body.mAZ, 0.0f);
    EXPECT_TRUE(body.mbFriction);
    // The model stands on the ground, turned by the heading.
    const cQ3DTransform& placed = particle->mTransform;
    // The body's centre is at 1 and its half height is 1, which puts the model's origin at 0.
    EXPECT_FLOAT_EQ(placed.translation.y, 0.0f);
    EXPECT_NEAR(placed.rotation[0][0], std::cos(0.5f), 1e-5f);
    // The sign of this entry fixes which way a positive heading turns, and the 1 in the middle of
    // the matrix shows that the turn is about the vertical axis alone.
    EXPECT_NEAR(placed.rotation[2][0], std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(placed.rotation[1][1], 1.0f, 1e-5f);
}

TEST_F(DynamicParticles, OnASlopeTheGroundPushesDownhill)
{
    // The ground at x = 500 is now 250 m high, so a centre at 251 rests on it.
    mWorld.mGround.mSlope = 0.5f;
    ObjectDesc resting = Crate(500.0f, 500.0f, 251.0f);
    resting.mVY = -1.0f;
    cVQMDynamicParticle* particle = System().AddParticle(resting, nullptr);
    // The longest frame that is not cut, giving the push 20 steps to show.
    System().DoAnimationTick(100000);
    // The ground falls towards smaller x, so downhill is a drop in x.
    EXPECT_LT(particle->mpBody->mX, 500.0f);
    EXPECT_TRUE(particle->mpBody->mbFriction);
}

TEST_F(DynamicParticles, NeighboursKeepTheirSharedSectorsBuildingsWhenOneMovesOn)
{
    // Sectors are 64 m; a building in sector (2, 1).
    mWorld.mBuildings.AddBuilding(140.0f, 70.0f, 150.0f, 80.0f);
    cVQMDynamicParticleSystem& system = System();
    // 100 / 64 puts a in sector (1, 1), and 160 / 64 puts b in sector (2, 1).
    cVQMDynamicParticle* a = system.AddParticle(Crate(100.0f, 100.0f), nullptr);
    cVQMDynamicParticle* b = system.AddParticle(Crate(160.0f, 100.0f), nullptr);
    // A radius of 1 means a block of three by three sectors around each body: columns 0 to 2 for a
    // and 1 to 3 for b, both over rows 0 to 2.
    ASSERT_EQ(a->mSectorRadius, 1);
    system.DoAnimationTick(5000);
    const uint32 shared = system.SectorKey(2, 1);
    ASSERT_TRUE(system.Sectors().contains(shared));
    // Counts the particles holding the sector; its buildings may go only when this reaches zero.
    EXPECT_EQ(system.Sectors().at(shared).mCount, 2);
    ASSERT_EQ(system.Sectors().at(shared).mBodies.size(), 1u);
    const int32 queries = mWorld.mBuildings.mQueries;
    // The two blocks cover 4 x 3 = 12 different sectors. Asking for the shared ones twice would
    // give 18.
    EXPECT_EQ(queries, 12);

    // a moves on to sector (0, 1); b still holds sector (2, 1).
    a->mpBody->mX = 30.0f;
    // From x = 30 the block of a spans columns -1 to 1. Column 2 is let go, and column -1 lies
    // outside the city, so no sector has to be read anew.
    system.DoAnimationTick(5000);
    ASSERT_TRUE(system.Sectors().contains(shared));
    EXPECT_EQ(system.Sectors().at(shared).mCount, 1);
    // The building is still in the simulation because b holds its sector.
    EXPECT_EQ(system.Simulator().Static().size(), 1u);
    EXPECT_EQ(mWorld.mBuildings.mQueries, queries);

    system.DeleteParticle(b);
    system.DeleteParticle(a);
    EXPECT_TRUE(system.Sectors().empty());
    // Sectors are checked straight after the deletions, the simulator's static bodies after one
    // more tick.
    system.DoAnimationTick(5000);
    EXPECT_TRUE(system.Simulator().Static().empty());
}

TEST_F(DynamicParticles, AHugeModelKeepsNoMoreThanTheCitysSectorsAwake)
{
    ObjectDesc huge = Crate(500.0f, 500.0f);
    // Divided by the sector size this is still far beyond any integer, and converting such a float
    // is undefined in C++, so the limit has to apply first. The expected 16 sectors of 64 m span
    // the whole 1024 m.
    huge.mHalfLength = huge.mHalfWidth = 1e30f;
    EXPECT_EQ(System().AddParticle(huge, nullptr)->mSectorRadius, 16);
    // Infinity has to end at the same limit.
    huge.mHalfLength = huge.mHalfWidth = std::numeric_limits<float>::infinity();
    EXPECT_EQ(System().AddParticle(huge, nullptr)->mSectorRadius, 16);
}

TEST_F(DynamicParticles, ABodyThatBreaksDownIsDropped)
{
    ObjectDesc lost = Crate(500.0f, 500.0f);
    // The position turns into NaN in the first step. NaN compares false with every bound, so a
    // plain test for being below or above the city's edges would not catch it.
    lost.mVX = std::nanf("");
    cVQMDynamicParticle* particle = System().AddParticle(lost, nullptr);
    System().DoAnimationTick(5000);
    EXPECT_EQ(particle->mpBody, nullptr);
}

TEST_F(DynamicParticles, DescriptionsReadBackWhatTheyWroteAndRefuseCutRecords)
{
    cVQMDynamicParticleDescription written;
    // Fields get values unlike their defaults, so one that is skipped on writing or reading shows
    // up in the comparison.
    written.mReserved = 7;
    written.mEffectBase.FromChar("crate");
    written.mModelID = 0x10;
    written.mModelIDList = {1, 2, 3};
    written.mMass = 3.5f;
    written.mFrictionForward = 1.0f;
    written.mFrictionSide = 2.0f;
    written.mAngularFriction = 0.5f;
    written.mReserved2 = 9.0f;
    const nRecordStreams::tBytes bytes = nRecordStreams::Written(written);
    // 57 bytes in all. The 5 is the text crate without a terminator, and the 12 is three IDs of 4
    // bytes.
    EXPECT_EQ(bytes.size(), 4u + 4u + 5u + 4u + 4u + 12u + 24u);
    cVQMDynamicParticleDescription read;
    ASSERT_TRUE(nRecordStreams::ReadFrom(bytes, read));
    EXPECT_EQ(read.mEffectBase.ToChar(), std::string("crate"));
    EXPECT_EQ(read.mModelIDList, written.mModelIDList);
    EXPECT_EQ(read.mReserved2, 9.0f);
    EXPECT_EQ(read.mAngularFriction, 0.5f);

    // The cuts leave nothing, part of the first field, a text one letter short, and a record
    // lacking only its last byte.
    for (size_t cut : {size_t(0), size_t(3), size_t(12), bytes.size() - 1})
    {
        cVQMDynamicParticleDescription kept;
        const nRecordStreams::tBytes shorter(bytes.begin(), bytes.begin() + ptrdiff_t(cut));
        EXPECT_FALSE(nRecordStreams::ReadFrom(shorter, kept)) << cut;
        // A failed read must leave the description at its defaults, even when nearly all of the
        // record was there; half-filled values may not show.
        EXPECT_EQ(kept.mMass, 1.0f) << cut;
        EXPECT_TRUE(kept.mModelIDList.empty()) << cut;
    }

    cVQMDynamicParticleDescription weightless;
    weightless.mMass = 0.0f;
    // Zero mass yields a large finite number, where a plain division would give infinity.
    EXPECT_EQ(weightless.InverseMass(), 1000000.0f);
    EXPECT_EQ(written.InverseMass(), 1.0f / 3.5f);
}

TEST_F(DynamicParticles, AModelListIsPickedFromEvenWithAModelIDSet)
{
    mDescription->mModelID = 0x99;
    mDescription->mModelIDList = {0x11, 0x22, 0x33};
    // Several effects are made because the pick may differ each time. The test requires only that
    // each pick is in the list and that 0x99 is not asked for.
    for (int i = 0; i < 8; ++i)
    {
        cJXAutoRefCount<cVQMDynamicParticleEffect> effect(new cVQMDynamicParticleEffect());
        effect->SetDescription(mDescription);
    }
    // The model is requested by SetDescription: none of these effects is started.
    ASSERT_EQ(mWorld.mResources.mAsked.size(), 8u);
    for (const cHBPersistResourceKey& key : mWorld.mResources.mAsked)
    {
        EXPECT_EQ(key.type, 0x5AD0E817u);
        EXPECT_EQ(key.group, 0xBADB57F1u);
        EXPECT_TRUE(key.instance == 0x11 || key.instance == 0x22 || key.instance == 0x33);
    }
    // With the list empty, the single model ID is used again.
    mDescription->mModelIDList.clear();
    cJXAutoRefCount<cVQMDynamicParticleEffect> single(new cVQMDynamicParticleEffect());
    single->SetDescription(mDescription);
    EXPECT_EQ(mWorld.mResources.mAsked.back().instance, 0x99u);
}

TEST_F(DynamicParticles, StartedEffectsMakeABodyFromTheirModelAndPlacement)
{
    // Set before starting, since the body takes its mass and friction from the description at that
    // moment.
    mDescription->mMass = 0.0f;
    mDescription->mFrictionSide = 0.5f;
    cVQMDynamicParticleEffect& effect = Started(300.0f, 200.0f);
    const cVQMRigidBodySimulator2D::Object& body = *effect.Particle()->mpBody;
    EXPECT_FLOAT_EQ(body.mX, 300.0f);
    // Half of the model's height of 2 m, so the body starts standing on the ground.
    EXPECT_FLOAT_EQ(body.mY, 1.0f);
    // 3 m less half a metre, halved.
    EXPECT_FLOAT_EQ(body.mHalfLength, 1.25f);
    EXPECT_FLOAT_EQ(body.mInverseMass, 1000000.0f);
    EXPECT_TRUE(body.mbFriction);
    // A model too small for a body still makes one.
    cDebrisModel pebble{{{0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}}};
    cJXAutoRefCount<cVQMDynamicParticleEffect> small(new cVQMDynamicParticleEffect());
    // No description is set, so Start has to manage without one.
    small->SetModel(&pebble);
    small->Start(tTransition::kTransitionSoft);
    // The same sum for a side of 0.1 m gives (0.1 - 0.5) / 2 = -0.2, so the size is held to the
    // minimum.
    EXPECT_FLOAT_EQ(small->Particle()->mpBody->mHalfLength, cVQMRigidBodySimulator2D::kMinHalfSize);
    // This effect is not in the fixture's list, so it is stopped by hand; a running effect would
    // keep the shared system and fail the check in TearDown.
    small->Stop(tTransition::kTransitionHard);
    // Without a model nothing starts.
    cJXAutoRefCount<cVQMDynamicParticleEffect> bare(new cVQMDynamicParticleEffect());
    bare->Start(tTransition::kTransitionSoft);
    EXPECT_FALSE(bare->IsStarted());
}

TEST_F(DynamicParticles, LinksNeedStartedEffectsAndJoinTheirBodies)
{
    cJXAutoRefCount<cVQMDynamicParticleEffect> idle(new cVQMDynamicParticleEffect());
    uint32 first = 5, second = 6;
    // Parameters travel as an array of untyped pointers, so the ID is passed by its address.
    void* const firstID[1] = {&first};
    // An effect that has not started has no body to tie an ID or a link to, so both calls report
    // false.
    EXPECT_FALSE(idle->SetVoidParams(cVQMDynamicParticleEffect::kLinkIDParam, firstID, 1));
    EXPECT_FALSE(idle->SetVoidParams(cVQMDynamicParticleEffect::kLinkToParam, firstID, 1));

    cVQMDynamicParticleEffect& a = Started(300.0f, 300.0f);
    cVQMDynamicParticleEffect& b = Started(320.0f, 300.0f);
    void* const secondID[1] = {&second};
    EXPECT_TRUE(a.SetVoidParams(cVQMDynamicParticleEffect::kLinkIDParam, firstID, 1));
    EXPECT_TRUE(b.SetVoidParams(cVQMDynamicParticleEffect::kLinkIDParam, secondID, 1));
    // The link names its partner by ID, so a must have been given its ID first.
    EXPECT_TRUE(b.SetVoidParams(cVQMDynamicParticleEffect::kLinkToParam, firstID, 1));
    const auto& links = cVQMDynamicParticleEffect::spDynamicSystem->Simulator().Links();
    ASSERT_EQ(links.size(), 1u);
    // The effect that is linked to becomes the first body, and the one that asked becomes the
    // second.
    EXPECT_EQ(links[0].mpA, a.Particle()->mpBody);
    EXPECT_EQ(links[0].mpB, b.Particle()->mpBody);
    // The anchors sit at opposite ends of the two bodies, each half a length from the centre: (3 -
    // 0.5) / 2 = 1.25.
    EXPECT_FLOAT_EQ(links[0].mAnchorA[1], -1.25f);
    EXPECT_FLOAT_EQ(links[0].mAnchorB[1], 1.25f);
    EXPECT_FLOAT_EQ(links[0].mMaxDistance, 1.0f);
}

TEST_F(DynamicParticles, SlaveAndCollisionEffectsFollowTheParticle)
{
    mDescription->mEffectBase.FromChar("crate");
    cVQMDynamicParticleEffect& effect = Started(400.0f, 400.0f);
    // Only the slave is made at the start. The collision effect is known to exist but is not made
    // until a contact calls for it.
    ASSERT_EQ(mWorld.mEffects.mMade.size(), 1u);
    EXPECT_EQ(mWorld.mEffects.mMade[0]->mName, "crate_slave");
    EXPECT_TRUE(mWorld.mEffects.mMade[0]->mStarted);
    ASSERT_TRUE(effect.CollideEffectExists());

    // The contact is written into the body by hand, so no simulation step is needed to produce
    // one.
    cVQMRigidBodySimulator2D::Object& body = *effect.Particle()->mpBody;
    body.mContactCount = 1;
    body.mContactNormalX = 0.0f;
    body.mContactNormalZ = 2.0f;
    body.mContactX = 401.0f;
    // Too slow to count as a hit. The contact is not used up by this frame: it is not set again
    // before the faster try that makes the effect.
    body.mVX = 0.005f;
    effect.ApplyEffect(0.01f);
    EXPECT_EQ(mWorld.mEffects.mMade.size(), 1u);
    body.mVX = 1.0f;
    effect.ApplyEffect(0.01f);
    ASSERT_EQ(mWorld.mEffects.mMade.size(), 2u);
    const cFakeVisualEffect& collide = *mWorld.mEffects.mMade[1];
    EXPECT_EQ(collide.mName, "crate_collide");
    EXPECT_TRUE(collide.mStarted);
    // The effect stands at the contact point, not at the body's own position of 400.
    EXPECT_FLOAT_EQ(collide.mSourceTransform.translation.x, 401.0f);
    // The contact normal (0, 2) has a length of 2; the expected -1 is that normal scaled to 1 and
    // turned round.
    EXPECT_FLOAT_EQ(collide.mSourceTransform.rotation[0][2], -1.0f);
    // Cleared once the effect is made, so one contact does not start another effect in the next
    // frame.
    EXPECT_EQ(body.mContactCount, 0);

    // Stopping the particle's effect must stop its slave with it.
    effect.Stop(tTransition::kTransitionHard);
    EXPECT_FALSE(mWorld.mEffects.mMade[0]->mStarted);
}

TEST_F(DynamicParticles, AHandedEffectRidesOnTheDefaultSlave)
{
    // No effect base is set, so nothing is made at the start and the default slave below is the
    // first effect in the list.
    cVQMDynamicParticleEffect& effect = Started(400.0f, 400.0f);
    cComponentEffect handed;
    cQ3DTransform offset = PlacedAt(0.0f, 2.0f, 0.0f);
    // The cast matters because a void pointer forgets its type: the receiver must turn it back
    // into exactly the type it was stored as. The offset follows as the second value.
    void* const values[2] = {static_cast<cIVQMVisualEffect*>(&handed), &offset};
    EXPECT_TRUE(effect.SetVoidParams(cVQMDynamicParticleEffect::kSlaveEffectParam, values, 2));
    ASSERT_EQ(mWorld.mEffects.mMade.size(), 1u);
    EXPECT_EQ(mWorld.mEffects.mMade[0]->mName, cVQMDynamicParticleEffect::kDefaultSlave);
    ASSERT_EQ(mWorld.mEffects.mMade[0]->mAddedComponents.size(), 1u);
    // The component that the handed effect gives out through QueryInterface is what gets added to
    // the slave.
    EXPECT_EQ(mWorld.mEffects.mMade[0]->mAddedComponents[0], &handed.mComponent);
}
} // namespace
