/*
 * Runs particles that are drawn as models, and checks their animation, alignment, choice of model
 * and the effects tied to them. Made builds an effect from a description, and tests that need a
 * model add the fixture's fake one, whose fields show what the effect told it. Death and slave
 * effects come from a fake manager reached through a global pointer, so the fixture installs it
 * before each test and clears it afterwards. The perspective test needs none of this and calls the
 * calculation directly with a table of cases.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/cVQMFakePerspective.h"
#include "VQMEffects/Particles/cVQMMBParticle.h"
#include "VQMEffects/Particles/cVQMModelBasedParticlesEffect.h"
#include "VQMEffects/tests/FakeAnimatedModel.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/RecordingDrawContext.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using tDescription = cVQMParticlesDescription;
using tModelEffect = cVQMModelBasedParticlesEffect;
using tTransition = cIVQMVisualEffect::tTransitionType;
constexpr auto kModelSoft = cIVQMVisualEffect::kTransitionSoft;
constexpr auto kModelHard = cIVQMVisualEffect::kTransitionHard;

// The names of the effects the manager made, in order.
std::vector<std::string> Launched(const cFakeEffectsManager& manager)
{
    std::vector<std::string> names;
    for (const auto& made : manager.mMade)
        names.push_back(made->mName);
    return names;
}

class ModelBasedParticles : public ::testing::Test
{
protected:
    ModelBasedParticles()
    {
        // The manager then makes only the effects listed in mKnown. A test names the one it wants,
        // and the others asked for do not clutter mMade.
        mManager.mKnowAll = false;
        mDescription->mFlags3 = tDescription::kParticleModel;
        // Injection with a rate of 1 and a single loop yields the one particle that First and the
        // live counts expect.
        mDescription->mFlags = tDescription::kParticleInject;
        mDescription->mRateCurve = {1.0f};
        mDescription->mRateCurveLoops = 1;
        mDescription->mLife = {1.0f, 1.0f};
        mDescription->mEmitVolume = {};
        mDescription->mEmitSpeed = {2.0f, 2.0f};
        mDescription->mSizeCurve = {50.0f};
        // The stem of the names looked up: debris_death for a particle's end and debris_slave for
        // the effect it carries.
        mDescription->mEffectBase = "debris";
    }
    void SetUp() override { WL::spEffectsManager = &mManager; }
    void TearDown() override
    {
        // Both globals point at objects of the current test, so they are cleared even if an ASSERT
        // left the body early. Otherwise the next test would start with a dangling pointer.
        WL::spEffectsManager = nullptr;
        WL::spRM = nullptr;
    }

    // Takes the description as an argument so that a second system can differ from the first. No
    // model is set here; particles live and die without one.
    cJXAutoRefCount<tModelEffect> Made(const cJXAutoRefCount<tDescription>& description)
    {
        cJXAutoRefCount<tModelEffect> effect(new tModelEffect());
        effect->SetGlobalParams(&mGlobals);
        effect->SetDescription(description);
        effect->Init();
        const cQ3DTransform identity;
        effect->SetTransforms(identity, identity);
        return effect;
    }
    static void Run(tModelEffect& effect, float seconds, float frame, cIVQMDrawContext* context = nullptr)
    {
        // The margin absorbs the error of summing floats, so 1.3 s in steps of 0.1 is 13 updates
        // and not 14.
        for (float done = 0.0f; done < seconds - 0.0001f; done += frame)
            effect.Update(frame, context);
    }
    // Valid only while a particle is alive. It returns a changeable particle even from a const
    // effect, as RemoveParticle is given its address.
    static cVQMMBParticle& First(const tModelEffect& effect)
    {
        return *static_cast<cVQMMBParticle*>(effect.GetParticles().front());
    }

    cFakeEffectsManager mManager;
    cVQMGlobalEffectParams mGlobals;
    cJXAutoRefCount<tDescription> mDescription{new tDescription()};
    // The box measures 2 by 3 by 4, which makes the model's size 4. Ten frames make 9 the last
    // one.
    cFakeAnimatedModel mModel{10, {{-1, 0, -2}, {1, 3, 2}}};
};
} // namespace

TEST_F(ModelBasedParticles, ADescriptionWithoutAModelChangesNothing)
{
    auto effect = Made(mDescription);
    effect->SetModel(&mModel);
    // Without the kParticleModel flag the whole call is ignored, so the old model stays as well as
    // the old description.
    cJXAutoRefCount<tDescription> quads(new tDescription());
    effect->SetDescription(quads);
    EXPECT_EQ(effect->Description(), mDescription);
    EXPECT_EQ(effect->Model(), &mModel);
    EXPECT_EQ(effect->ModelSize(), 4.0f) << "the largest extent of the model's box";
}

TEST_F(ModelBasedParticles, TheAnimationLoopsOrHoldsItsLastFrame)
{
    // Thirteen drawn frames of the model's 100 ms: looping wraps to frame 3.
    mDescription->mLife = {5.0f, 5.0f};
    for (const bool sustain : {false, true})
    {
        // Set anew on each pass, before Made hands the description to a new effect.
        mDescription->mFlags3 =
            tDescription::kParticleModel | (sustain ? uint32(tDescription::kParticleModelSustain) : 0u);
        auto effect = Made(mDescription);
        effect->SetModel(&mModel);
        effect->Start(kModelSoft);
        cRecordingDrawContext context;
        Run(*effect, 1.3f, 0.1f, &context);
        // Looping gives 13 - 10 = 3; holding stops at 9, the last of ten frames.
        EXPECT_EQ(mModel.mFrame, sustain ? 9 : 3) << sustain;
        EXPECT_GT(mModel.mDraws, 0);
    }
}

TEST_F(ModelBasedParticles, ASizeOfOneDrawsTheModelAtItsOwnSize)
{
    mDescription->mLife = {5.0f, 5.0f};
    auto effect = Made(mDescription);
    effect->SetModel(&mModel);
    effect->Start(kModelSoft);
    cRecordingDrawContext context;
    Run(*effect, 0.2f, 0.1f, &context);
    // The size curve's 50 has to come out as a scale of 1, even though the model's box measures 4.
    EXPECT_FLOAT_EQ(mModel.mTransform.scale, 1.0f);
    EXPECT_FALSE(effect->BoundingBox().IsEmpty());
}

TEST_F(ModelBasedParticles, AParticleDyingOfAgeGoesOnInTheChainSystem)
{
    // A copy, so that the longer life applies to the chain alone: 7 s against 1 s shows whose
    // setting a particle follows.
    cJXAutoRefCount<tDescription> next(new tDescription(*mDescription));
    next->mLife = {7.0f, 7.0f};
    auto effect = Made(mDescription);
    auto chain = Made(next);
    // Keeps the chain from emitting, so the particle found there later can only be one that was
    // handed over.
    chain->SuppressEmission();
    effect->SetChainSystem(chain);
    effect->Start(kModelSoft);
    Run(*effect, 0.5f, 0.1f);
    ASSERT_EQ(effect->LiveCount(), 1);
    // Copied by value, since this particle has left the system by the time of the comparison.
    const cQ3DVector3 velocity = First(*effect).mVelocity;
    // 1.1 s in all, just past the life of 1 s.
    Run(*effect, 0.6f, 0.1f);
    EXPECT_EQ(effect->LiveCount(), 0);
    ASSERT_EQ(chain->LiveCount(), 1);
    // The test never starts the chain itself; receiving a particle does.
    EXPECT_TRUE(chain->IsStarted());
    // The particle takes the chain's life and starts again at age 0, but keeps its motion.
    EXPECT_EQ(First(*chain).mLife, 7.0f);
    EXPECT_EQ(First(*chain).mVelocity, velocity);
    EXPECT_EQ(First(*chain).mAge, 0.0f);
    // The feeding system has finished: once the last particle ends, so does the chain.
    chain->Update(7.5f, nullptr);
    EXPECT_FALSE(chain->IsStarted());
}

TEST_F(ModelBasedParticles, DeathEffectsOnlyWhereParticlesEndSoftly)
{
    mManager.mKnown = {"debris_death"};
    mDescription->mLife = {5.0f, 5.0f};
    auto killed = Made(mDescription);
    killed->Start(kModelSoft);
    Run(*killed, 0.2f, 0.1f);
    ASSERT_EQ(killed->LiveCount(), 1);
    // Ended by hand at 0.2 s, long before its 5 s are over, so the death effect does not depend on
    // old age.
    killed->RemoveParticle(&First(*killed));
    killed->Update(0.1f, nullptr);
    EXPECT_EQ(Launched(mManager), (std::vector<std::string>{"debris_death"}));
    EXPECT_EQ(mManager.mMade[0]->mTransitions, (std::vector<tTransition>{kModelSoft}));

    // Drops the first half's record, so that any effect found below would come from the hard stop.
    mManager.mMade.clear();
    auto stopped = Made(mDescription);
    stopped->Start(kModelSoft);
    Run(*stopped, 0.2f, 0.1f);
    stopped->Stop(kModelHard);
    // Checked without a further update: a hard stop removes the particles at once.
    EXPECT_EQ(stopped->LiveCount(), 0);
    EXPECT_TRUE(mManager.mMade.empty());
}

TEST_F(ModelBasedParticles, ParticlesCarryTheirSlaveEffects)
{
    mManager.mKnown = {"debris_slave"};
    mDescription->mLife = {5.0f, 5.0f};
    auto effect = Made(mDescription);
    // Only the address counts; it must reach the slave unchanged.
    int value = 0;
    void* const params[] = {&value};
    // Given before the start, while no slave exists yet, so the effect has to keep it for those it
    // makes later.
    EXPECT_TRUE(effect->SetVoidParams(tModelEffect::kParamSlave, params, 1));
    effect->Start(kModelSoft);
    Run(*effect, 0.2f, 0.1f);
    ASSERT_EQ(Launched(mManager), (std::vector<std::string>{"debris_slave"}));
    const cFakeVisualEffect& slave = *mManager.mMade[0];
    EXPECT_NE(First(*effect).mpSlaveEffect, nullptr);
    ASSERT_EQ(slave.mVoidParams.size(), 1u);
    EXPECT_EQ(slave.mVoidParams[0].first, tModelEffect::kParamSlave);
    EXPECT_EQ(slave.mVoidParams[0].second, (std::vector<void*>{&value}));
    effect->Stop(kModelHard);
    EXPECT_EQ(slave.mTransitions, (std::vector<tTransition>{kModelSoft, kModelHard}));
    // The manager's list still holds the fake, so it can be read after its count has dropped to
    // zero.
    EXPECT_EQ(slave.mRefCount, 0u) << "the particle let its slave go";
}

TEST_F(ModelBasedParticles, ASystemIsNeverItsOwnChain)
{
    auto effect = Made(mDescription);
    // Otherwise a dying particle would be handed back to the system it is just leaving.
    effect->SetChainSystem(effect);
    EXPECT_EQ(effect->ChainSystem(), nullptr);
}

TEST(FakePerspective, GrowsNearParticlesAndBouncesOrHidesThoseAtTheEye)
{
    cVQMGlobalEffectParams params;
    params.mCameraValue = 100.0f;
    params.mCameraParams.mParallaxStart = 10.0f;
    params.mCameraParams.mParallaxRange = 10.0f;
    // Looking straight down from 100 m: depth is the height below the eye
    // plus the camera value less the eye's own height.
    cVQMFakePerspective::cView view;
    view.mOrigin = {0, 100, 0};
    view.mForward = {0, -1, 0};
    view.mUp = {0, 0, -1};
    // The camera value equals the eye's height, so depth is simply 100 - y and the size grows by
    // 100 / depth: 1 at y = 0, 2 at y = 50.
    const cVQMFakePerspective perspective(view, params);
    using tOutcome = cVQMFakePerspective::tOutcome;
    // The two cases at y = 99 differ only in velocity: moving up towards the eye bounces, moving
    // down hides. A bounced particle keeps its size of 100. At y = 100 and 200 the depth is 0 and
    // -100, which hides the particle.
    struct
    {
        cQ3DVector3 position;
        float size;
        cQ3DVector3 velocity;
        tOutcome outcome;
        float sizeAfter;
    } const cases[] = {
        {{0, 0, 0}, 1.0f, {}, tOutcome::kDrawn, 1.0f},
        {{0, 50, 0}, 1.0f, {}, tOutcome::kDrawn, 2.0f},
        // Depth 1 with size 100: at the eye, moving into it, inside the radius.
        {{1, 99, 0}, 1.0f, {0, 5, 0}, tOutcome::kBounced, 100.0f},
        {{1, 99, 0}, 1.0f, {0, -5, 0}, tOutcome::kHidden, 100.0f},
        {{0, 200, 0}, 1.0f, {}, tOutcome::kHidden, 1.0f},
        {{0, 100, 0}, 1.0f, {}, tOutcome::kHidden, 1.0f},
    };
    for (const auto& c : cases)
    {
        // Apply changes its arguments in place, so each case works on copies.
        cQ3DVector3 position = c.position;
        float size = c.size;
        cQ3DVector3 velocity = c.velocity;
        EXPECT_EQ(perspective.Apply(position, size, velocity), c.outcome) << c.position.y;
        // The size of a hidden particle is not checked, as nothing is drawn with it.
        if (c.outcome != tOutcome::kHidden)
        {
            EXPECT_FLOAT_EQ(size, c.sizeAfter) << c.position.y;
        }
        if (c.outcome == tOutcome::kBounced)
        {
            EXPECT_LT(velocity.y, 0.0f) << "mirrored back";
        }
    }
}

TEST_F(ModelBasedParticles, AlignmentsTurnTheirAxisAlongTheMotion)
{
    struct
    {
        uint8 mode;
        cQ3DVector3 axis;
    } const cases[] = {
        {tDescription::kAlignDirX, {1, 0, 0}},
        {tDescription::kAlignDirY, {0, 1, 0}},
        {tDescription::kAlignDirZ, {0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        mDescription->mAlignMode = c.mode;
        auto effect = Made(mDescription);
        cVQMMBParticle particle;
        // Length 5, so the direction of motion is (0.6, 0, 0.8), the values expected of the turned
        // axis.
        particle.mVelocity = {3, 0, 4};
        particle.mHeading = cVQMMBParticle::kUnknownHeading;
        cQ3DTransform placed;
        effect->ProcessModelParticle(particle, 0.0f, 2.0f, {1, 2, 3}, placed);
        const cQ3DVector3 along = placed.rotation * c.axis;
        EXPECT_NEAR(along.x, 0.6f, 1e-5f) << int(c.mode);
        EXPECT_NEAR(along.z, 0.8f, 1e-5f) << int(c.mode);
        // The position and the scale are passed on as given; only the rotation comes from the
        // motion.
        EXPECT_EQ(placed.translation, (cQ3DVector3{1, 2, 3}));
        EXPECT_EQ(placed.scale, 2.0f);
    }
}

TEST_F(ModelBasedParticles, DampedAlignmentTurnsTowardsTheMotionAFifteenthOverTheDamping)
{
    mDescription->mAlignMode = tDescription::kAlignDirZ;
    mDescription->mAlignDamping = 1.0f;
    auto effect = Made(mDescription);
    cVQMMBParticle particle;
    particle.mVelocity = {0, 0, 1};
    // Marks a particle with no earlier heading, so the first call settles one along z that the
    // second is measured against.
    particle.mHeading = cVQMMBParticle::kUnknownHeading;
    cQ3DTransform placed;
    effect->ProcessModelParticle(particle, 0.0f, 1.0f, {}, placed);
    const float start = particle.mHeading;
    // A quarter turn of the motion moves the heading a fifteenth of the way.
    particle.mVelocity = {1, 0, 0};
    effect->ProcessModelParticle(particle, 0.0f, 1.0f, {}, placed);
    // Headings count in whole turns: a quarter is 0.25, and a fifteenth of it about 0.0167. The
    // sign is dropped, so the direction of the turn is not tested.
    const float turned = std::fabs(particle.mHeading - start);
    EXPECT_NEAR(turned, 0.25f / 15.0f, 1e-5f);
}

TEST_F(ModelBasedParticles, EachDescriptionPicksOneModelOfItsListOrItsOneModel)
{
    // Declared before the effect, so it is still there when the effect is destroyed.
    cRecordingResourceManager resources;
    WL::spRM = &resources;
    mDescription->mModelIDList = {7, 8, 9};
    auto effect = Made(mDescription);
    // With the description set in Made this makes 61 picks. If the three are equally likely, the
    // chance that one never comes up is about 5 in 100 billion, so the set below can be compared
    // exactly.
    for (int i = 0; i < 60; ++i)
        effect->SetDescription(mDescription);
    std::set<uint32> picked;
    for (const cHBPersistResourceKey& key : resources.mAsked)
    {
        EXPECT_EQ(key.type, cIQ3DResModel::kType);
        EXPECT_EQ(key.group, 0xBADB57F1u);
        picked.insert(key.instance);
    }
    EXPECT_EQ(resources.mAsked.size(), 61u) << "one model a description";
    EXPECT_EQ(picked, (std::set<uint32>{7, 8, 9}));

    resources.mAsked.clear();
    // With an empty list the description's single id, mTextureID, names the model.
    mDescription->mModelIDList.clear();
    mDescription->mTextureID = 11;
    effect->SetDescription(mDescription);
    ASSERT_EQ(resources.mAsked.size(), 1u);
    EXPECT_EQ(resources.mAsked[0].instance, 11u);
    // This manager records the request but delivers no model, and the effect must cope with that.
    EXPECT_EQ(effect->Model(), nullptr) << "a missing model leaves none";
}
