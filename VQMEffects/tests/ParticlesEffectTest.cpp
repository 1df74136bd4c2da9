/*
 * Runs particle systems without drawing them and checks how many particles live, how old they are
 * and where they stand. A test edits the shared description, builds a system with Made, starts it
 * softly or hard and advances it with a null context, then reads LiveCount, Ages or the particles.
 * SetUp publishes a sloped terrain through a global for the length of a test, which the height
 * test relies on. Where a test sets no rate curve, its expected counts rest on a default of 30
 * particles a second.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using tDescription = cVQMParticlesDescription;
using tTransition = cIVQMVisualEffect::tTransitionType;
constexpr tTransition kParticlesSoft = cIVQMVisualEffect::kTransitionSoft;
constexpr tTransition kParticlesHard = cIVQMVisualEffect::kTransitionHard;

// Four cells of 16 m on a side, its ground rising 1 m a metre eastwards.
class cSlopedTerrain : public cFakeTerrain
{
public:
    uint32 CellCountX() override { return 4; }
    uint32 CellCountZ() override { return 4; }
    // Height equals x, so a height limit can be checked on x: from 10 m up means x >= 10.
    float GetAltitude(float x, float) const override { return x; }
};

class ParticlesEffect : public ::testing::Test
{
protected:
    void SetUp() override { WL::spTerrain = &mTerrain; }
    void TearDown() override { WL::spTerrain = nullptr; }

    // A system of the description, placed at the origin.
    cJXAutoRefCount<cVQMParticlesEffect> Made()
    {
        cJXAutoRefCount<cVQMParticlesEffect> system(new cVQMParticlesEffect());
        system->SetDescription(mDescription);
        system->SetGlobalParams(&mGlobals);
        system->Init();
        const cQ3DTransform identity;
        system->SetTransforms(identity, identity);
        return system;
    }
    // Frames of the given length until the time has passed.
    static void Run(cVQMParticlesEffect& system, float seconds, float frame)
    {
        // The margin keeps rounding in the sum from adding a frame. A run can still pass the asked
        // time by part of a frame: 10 s in frames of 0.033 takes 304 of them, or 10.032 s.
        for (float done = 0.0f; done < seconds - 0.0001f; done += frame)
            system.Update(frame, nullptr);
    }
    static std::vector<float> Ages(const cVQMParticlesEffect& system)
    {
        std::vector<float> ages;
        for (const cKZParticle* particle : system.GetParticles())
            ages.push_back(particle->mAge);
        return ages;
    }

    cSlopedTerrain mTerrain;
    cVQMGlobalEffectParams mGlobals;
    cJXAutoRefCount<tDescription> mDescription{new tDescription()};
};
} // namespace

TEST_F(ParticlesEffect, RateCurveEmitsItsRateWhateverTheFrames)
{
    // A life longer than the run keeps particles from dying, so the live count equals the number
    // emitted: 30 a second for 10 s makes 300.
    mDescription->mLife = {100.0f, 100.0f};
    for (const float frame : {0.01f, 0.033f, 0.2f, 0.5f})
    {
        auto system = Made();
        system->Start(kParticlesSoft);
        Run(*system, 10.0f, frame);
        EXPECT_NEAR(system->LiveCount(), 300, 2) << frame;
    }
    mDescription->mRateCurve = {1.0f};
    auto slow = Made();
    slow->Start(kParticlesSoft);
    // A frame is worth 0.05 of a particle, so the fraction has to carry over between frames. After
    // 5.5 s the sum is 5.5, of which 5 are whole.
    Run(*slow, 5.5f, 0.05f);
    EXPECT_EQ(slow->LiveCount(), 5);
}

TEST_F(ParticlesEffect, LongFramesAreSpreadOverStepsOfAFifteenth)
{
    mDescription->mLife = {100.0f, 100.0f};
    auto system = Made();
    system->Start(kParticlesSoft);
    system->Update(0.2f, nullptr);
    const std::vector<float> ages = Ages(*system);
    // The 0.2 s split into three steps of 1/15 s. A particle made at the start of a step ages by
    // what is left of the frame from there: 0.2, 0.1333 or 0.0667.
    for (const float stepStart : {0.2f, 0.13333334f, 0.06666667f})
    {
        bool found = false;
        for (const float age : ages)
            found = found || std::fabs(age - stepStart) < 0.0001f;
        EXPECT_TRUE(found) << stepStart;
    }
    EXPECT_GE(ages.size(), 5u);
    EXPECT_LE(ages.size(), 6u);
}

TEST_F(ParticlesEffect, SinglePlaysStopSoftlyOrHoldWithSustain)
{
    mDescription->mLife = {0.5f, 0.5f};
    mDescription->mRateCurveTime = 1.0f;
    mDescription->mRateCurveLoops = 1;
    auto single = Made();
    single->Start(kParticlesSoft);
    // The curve plays once and ends at 1 s. At 1.2 s particles with a life of 0.5 s still linger,
    // so the stop is pending; by 2.2 s they are gone and the system has stopped.
    Run(*single, 1.2f, 0.05f);
    EXPECT_TRUE(single->IsInDelayedStop());
    Run(*single, 1.0f, 0.05f);
    EXPECT_FALSE(single->IsStarted());

    mDescription->mFlags = tDescription::kParticleSustain;
    mDescription->mRateCurve = {0.0f, 20.0f};
    auto held = Made();
    held->Start(kParticlesSoft);
    Run(*held, 3.0f, 0.05f);
    EXPECT_FALSE(held->IsInDelayedStop());
    // Particles live 0.5 s, so 20 a second keeps about 20 * 0.5 = 10 alive.
    EXPECT_NEAR(held->LiveCount(), 10, 2) << "the last value, 20 a second, holds";
}

TEST_F(ParticlesEffect, InjectBurstsScaleOnlyAboveTwentyAndRoundUp)
{
    mGlobals.mDensity = 0.5f;
    mDescription->mFlags = tDescription::kParticleInject;
    // At a density of 0.5, a burst of 40 is halved to 20, while 10 is not above twenty and stays
    // whole. 2.5 rounds up to 3, the model flag exempts a burst from scaling, and 1e9 is cut to
    // 10000.
    struct
    {
        float burst;
        uint32 flags3;
        int made;
    } cases[] = {
        {10, 0, 10}, {40, 0, 20}, {2.5f, 0, 3}, {40, tDescription::kParticleModel, 40}, {1e9f, 0, 10000}};
    for (const auto& each : cases)
    {
        mDescription->mRateCurve = {each.burst};
        mDescription->mFlags3 = each.flags3;
        auto system = Made();
        system->Start(kParticlesSoft);
        system->Update(0.1f, nullptr);
        EXPECT_EQ(system->LiveCount(), each.made) << each.burst;
    }
}

TEST_F(ParticlesEffect, ADelayHoldsEmissionAndThenUsesTheRestOfItsFrame)
{
    mDescription->mLife = {100.0f, 100.0f};
    mDescription->mDelay = {2.0f, 2.0f};
    auto system = Made();
    system->Start(kParticlesSoft);
    system->Update(1.5f, nullptr);
    EXPECT_EQ(system->LiveCount(), 0);
    // The total reaches 2.5 s, which leaves 0.5 s after the delay: 0.5 * 30 = 15 particles, none
    // older than that half second.
    system->Update(1.0f, nullptr);
    EXPECT_NEAR(system->LiveCount(), 15, 1);
    for (const float age : Ages(*system))
        EXPECT_LE(age, 0.5001f);
}

TEST_F(ParticlesEffect, HardStartsSkipOneShotsAndPreroll)
{
    mDescription->mRateCurveLoops = 1;
    auto oneShot = Made();
    oneShot->Start(kParticlesHard);
    EXPECT_FALSE(oneShot->IsStarted());

    mDescription->mRateCurveLoops = 0;
    mDescription->mLife = {1.0f, 1.0f};
    mDescription->mPreroll = 1.0f;
    auto prerolled = Made();
    prerolled->Start(kParticlesHard);
    // A frame of zero length adds no time, so the particles counted next come from the preroll
    // alone. The first in the list is the oldest, just under its life of 1.
    prerolled->Update(0.0f, nullptr);
    EXPECT_NEAR(prerolled->LiveCount(), 29, 1);
    const std::vector<float> ages = Ages(*prerolled);
    ASSERT_FALSE(ages.empty());
    EXPECT_NEAR(ages.front(), 0.99f, 0.0001f);
}

TEST_F(ParticlesEffect, MaintainKeepsItsCount)
{
    mDescription->mFlags = tDescription::kParticleMaintain;
    mDescription->mRateCurve = {5.0f};
    mDescription->mLife = {0.3f, 0.6f};
    auto system = Made();
    system->Start(kParticlesSoft);
    // Forty frames cover 4 s, several times the longest life of 0.6 s, so the count has to hold
    // through repeated deaths. The curve value 5 is read here as a number of particles, not a
    // rate.
    for (int frame = 0; frame < 40; ++frame)
    {
        system->Update(0.1f, nullptr);
        EXPECT_EQ(system->LiveCount(), 5) << frame;
    }
}

TEST_F(ParticlesEffect, HeightLimitedEmissionStaysOnTheCityAndInItsHeights)
{
    mDescription->mLife = {100.0f, 100.0f};
    mDescription->mFlags = tDescription::kParticleHeightLimited | tDescription::kParticlePinToTerrain;
    mDescription->mHeightRange = {10.0f, 10000.0f};
    // The volume runs from -64 to 128 in x and z, well past the 4 * 16 = 64 m of ground, so
    // particles would land outside if emission were not limited.
    mDescription->mEmitVolume = {{-64.0f, 0.0f, -64.0f}, {128.0f, 0.0f, 128.0f}};
    mDescription->mRateCurve = {1000.0f};
    auto system = Made();
    system->Start(kParticlesSoft);
    Run(*system, 1.0f, 0.1f);
    ASSERT_GT(system->LiveCount(), 0);
    for (const cKZParticle* particle : system->GetParticles())
    {
        const cQ3DVector3& p = particle->mPosition;
        EXPECT_TRUE(p.x >= 10.0f && p.x < 64.0f && p.z >= 0.0f && p.z < 64.0f) << p.x << " " << p.z;
        EXPECT_FLOAT_EQ(p.y, p.x) << "pinned to the ground";
    }
    const cQ3DBoundingBox& box = system->BoundingBox();
    EXPECT_LE(box.maximum.x, 64.0f + 1.0f);
    EXPECT_GE(box.minimum.x, 10.0f - 1.0f);
}

TEST_F(ParticlesEffect, ParametersNeedEveryValueTheyRead)
{
    auto system = Made();
    const float values[6] = {2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(system->SetFloatParams(cVQMParticlesEffect::kParamSpeed, values, 1));
    EXPECT_EQ(system->SpeedFactor(), 2.0f);
    // Two values are too few for this parameter, as five are for the ray and one for the LOD
    // scale; 7 is refused as an unknown parameter even with six values.
    EXPECT_FALSE(system->SetFloatParams(cVQMParticlesEffect::kParamExtraVelocity, values, 2));
    EXPECT_FALSE(system->SetFloatParams(cVQMParticlesEffect::kParamAttractorRay, values, 5));
    EXPECT_FALSE(system->SetFloatParams(cVQMParticlesEffect::kParamLODScale, values, 1));
    EXPECT_FALSE(system->SetFloatParams(7, values, 6));
    EXPECT_TRUE(system->SetFloatParams(cVQMParticlesEffect::kParamLODScale, values, 2));
}

TEST_F(ParticlesEffect, AimingTurnsTheSourceAndKeepsSpeedWithoutOne)
{
    mDescription->mEmitSpeed = {10.0f, 10.0f};
    mDescription->mLife = {2.0f, 2.0f};
    auto system = Made();
    system->SetTarget({0.0f, 0.0f, 40.0f});
    // A speed of 10 over a life of 2 reaches 20, and the target is 40 away, so the factor is 40 /
    // 20 = 2.
    EXPECT_FLOAT_EQ(system->SpeedFactor(), 2.0f);
    const cQ3DVector3 forward = system->SourceTransform().rotation.GetColumn(0);
    EXPECT_NEAR(forward.z, 1.0f, 1e-6f);

    mDescription->mEmitSpeed = {0.0f, 0.0f};
    auto still = Made();
    still->SetTarget({0.0f, 0.0f, 40.0f});
    // With a speed of zero there is no reach to divide the distance by, and the factor stays at 1.
    EXPECT_EQ(still->SpeedFactor(), 1.0f);
}
