/*
 * Drives the particle physics one update at a time and checks position, velocity and survival
 * against values worked out by hand. Tests fill the shared description, call Made for a started
 * system at a world point, and pass a hand-built particle straight to UpdateParticlePhysics, whose
 * result is false once the particle has died. The attractor test instead lets the system emit and
 * runs its whole Update. A fake world supplies terrain, occupants and the record of launched
 * effects.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/cVQMEffectsParticle.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMEffects/tests/EffectMapsWorld.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using tDescription = cVQMParticlesDescription;

class ParticlePhysics : public ::testing::Test
{
protected:
    // A rate of zero keeps systems from adding particles of their own; the attractor test
    // overrides it.
    ParticlePhysics() { mDescription->mRateCurve = {0.0f}; }

    // A started system whose effect frame sits at the world point; it emits
    // nothing of its own.
    cJXAutoRefCount<cVQMParticlesEffect> Made(const cQ3DVector3& at = {64.0f, 0.0f, 64.0f})
    {
        // The description, globals and transforms are all in place before Start. Tests change
        // mDescription first and call Made again after a change, so no test relies on a running
        // system noticing an edit.
        cJXAutoRefCount<cVQMParticlesEffect> system(new cVQMParticlesEffect());
        system->SetDescription(mDescription);
        system->SetGlobalParams(&mGlobals);
        system->Init();
        cQ3DTransform effect;
        effect.translation = at;
        effect.partMask = cQ3DTransform::kTranslation;
        system->SetTransforms(cQ3DTransform(), effect);
        system->Start(cIVQMVisualEffect::kTransitionSoft);
        return system;
    }
    // The position is relative to the effect's frame, not to the world. The particle is never
    // added to the system, so the test owns it and can read it after it dies.
    static cVQMEffectsParticle Particle(const cQ3DVector3& position, const cQ3DVector3& velocity,
                                        float life = 100.0f)
    {
        cVQMEffectsParticle particle;
        particle.mbAlive = true;
        particle.mLife = life;
        particle.mPosition = position;
        particle.mVelocity = velocity;
        return particle;
    }
    // Frames of the given length until the time has passed; false once the
    // particle died.
    static bool Run(cVQMParticlesEffect& system, cVQMEffectsParticle& particle, float seconds, float frame)
    {
        // The small margin absorbs rounding in the running sum, which could otherwise fall just
        // short of the target and cost an extra frame. One second in frames of 0.25 makes four
        // updates.
        for (float done = 0.0f; done < seconds - 0.0001f; done += frame)
            if (!system.UpdateParticlePhysics(&particle, frame))
                return false;
        return true;
    }
    // Names come in the order the effects were made, so a comparison also checks how many there
    // were.
    std::vector<std::string> Launched() const
    {
        std::vector<std::string> names;
        for (const auto& made : mWorld.mEffects.mMade)
            names.push_back(made->mName);
        return names;
    }

    cEffectMapsWorld mWorld;
    cJXAutoRefCount<cVQMParticlesDescription> mDescription{new cVQMParticlesDescription()};
    // Made passes its address to the systems. These are locals of the test bodies, so they are
    // released before the fixture's members go.
    cVQMGlobalEffectParams mGlobals;
};

void ExpectNear(const cQ3DVector3& actual, const cQ3DVector3& expected, float within, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, within) << what;
    EXPECT_NEAR(actual.y, expected.y, within) << what;
    EXPECT_NEAR(actual.z, expected.z, within) << what;
}
} // namespace

TEST_F(ParticlePhysics, PlainSystemsStepByTheTrapezoidRule)
{
    // Velocity changes first, and the move uses the mean of old and new velocity. From rest, -9.8
    // over 0.1 s gives -0.98, and the mean -0.49 moves it -0.049. With drag, 4 + 2 * 0.5 = 5 is
    // cut by 1 * 0.5 to 2.5, and the mean 3.25 over 0.5 s gives 1.625.
    struct
    {
        const char* what;
        cQ3DVector3 force;
        float drag;
        cQ3DVector3 velocity;
        float dt;
        cQ3DVector3 position;
        cQ3DVector3 newVelocity;
    } const cases[] = {
        {"gravity from rest", {0, -9.8f, 0}, 0, {}, 0.1f, {0, -0.049f, 0}, {0, -0.98f, 0}},
        {"drag after the force", {2, 0, 0}, 1, {4, 0, 0}, 0.5f, {1.625f, 0, 0}, {2.5f, 0, 0}},
    };
    for (const auto& c : cases)
    {
        mDescription->mForce = c.force;
        mDescription->mDrag = c.drag;
        auto system = Made();
        cVQMEffectsParticle particle = Particle({}, c.velocity);
        EXPECT_TRUE(system->UpdateParticlePhysics(&particle, c.dt)) << c.what;
        ExpectNear(particle.mPosition, c.position, 1e-5f, c.what);
        ExpectNear(particle.mVelocity, c.newVelocity, 1e-5f, c.what);
    }
}

TEST_F(ParticlePhysics, AParticleDiesInTheUpdateThatReachesItsLifeBeforeItMoves)
{
    // Runs the same life check with and without collision handling, so both settings must agree on
    // the moment of death.
    for (const uint32 flags : {0u, uint32(tDescription::kParticleCollide)})
    {
        mDescription->mFlags = flags;
        auto system = Made();
        cVQMEffectsParticle particle = Particle({}, {5, 0, 0}, 2.0f);
        EXPECT_TRUE(system->UpdateParticlePhysics(&particle, 1.5f)) << flags;
        const cQ3DVector3 before = particle.mPosition;
        // 1.5 + 0.5 is exactly the life of 2, so reaching the life is enough to die. The position
        // was saved after the first update, and a tolerance of zero shows that the fatal one did
        // not move the particle.
        EXPECT_FALSE(system->UpdateParticlePhysics(&particle, 0.5f)) << flags;
        EXPECT_FALSE(particle.mbAlive);
        ExpectNear(particle.mPosition, before, 0.0f, "unmoved");
    }
}

TEST_F(ParticlePhysics, GroundContactBouncesSlidesOrKills)
{
    mWorld.Maps();
    // The base is a prefix: a touch on the ground adds _terrain to it to name the effect that is
    // launched.
    mDescription->mEffectBase = "spark";
    // The particle starts 0.5 up and would fall 1 in the frame, so it must meet the ground. Bounce
    // 0.3 turns -10 into 3; bounce 0 removes the vertical part and keeps the 3 along x; a death
    // probability of 1 kills for certain.
    struct
    {
        const char* what;
        float bounce;
        float deathProbability;
        cQ3DVector3 velocity;
        bool survives;
        cQ3DVector3 newVelocity;
    } const cases[] = {
        {"bounce", 0.3f, 0, {0, -10, 0}, true, {0, 3, 0}},
        {"slide", 0, 0, {3, -10, 0}, true, {3, 0, 0}},
        {"dies on touching", 0.3f, 1, {0, -10, 0}, false, {}},
    };
    for (const auto& c : cases)
    {
        mDescription->mFlags = tDescription::kParticleCollide;
        mDescription->mBounce = c.bounce;
        mDescription->mDeathProbability = c.deathProbability;
        // Launches from the previous case would otherwise be counted in this one.
        mWorld.mEffects.mMade.clear();
        auto system = Made();
        cVQMEffectsParticle particle = Particle({0, 0.5f, 0}, c.velocity);
        EXPECT_EQ(system->UpdateParticlePhysics(&particle, 0.1f), c.survives) << c.what;
        if (c.survives)
        {
            ExpectNear(particle.mVelocity, c.newVelocity, 1e-4f, c.what);
            EXPECT_GE(particle.mPosition.y, 0.0f) << c.what;
        }
        // Only a bouncing particle's touch launches the ground's effect.
        const std::vector<std::string> expected =
            c.bounce != 0.0f ? std::vector<std::string>{"spark_terrain"} : std::vector<std::string>{};
        EXPECT_EQ(Launched(), expected) << c.what;
    }
    // A slope tilts the bounce: straight down onto ground rising eastwards
    // throws the particle back west.
    mWorld.mTerrain.mSlope = 1.0f;
    mDescription->mBounce = 1.0f;
    mDescription->mDeathProbability = 0.0f;
    // The frame is raised to y 64 so that the path from 64.5 down to 63.5 meets the sloping
    // ground.
    auto sloped = Made({64.0f, 64.0f, 64.0f});
    cVQMEffectsParticle falling = Particle({0, 0.5f, 0}, {0, -10, 0});
    ASSERT_TRUE(sloped->UpdateParticlePhysics(&falling, 0.1f));
    // Slope 1 has the normal (-1, 1, 0) over the square root of 2. Reflecting (0, -10, 0) about it
    // gives (-10, 0, 0), and bounce 1 loses no speed.
    EXPECT_NEAR(falling.mVelocity.x, -10.0f, 1e-3f);
    EXPECT_NEAR(falling.mVelocity.y, 0.0f, 1e-3f);
}

TEST_F(ParticlePhysics, WaterKillsBelowTheSeaUnlessItsProbabilityIsZero)
{
    mWorld.mTerrain.mSeaLevel = 10.0f;
    mWorld.Maps();
    mDescription->mFlags = tDescription::kParticleCollide;
    mDescription->mEffectBase = "drop";
    auto system = Made();
    // World height 5 is under the sea level of 10. The particle is at rest, so being below the
    // surface is enough, without crossing it, and the description's default probability already
    // kills.
    cVQMEffectsParticle under = Particle({0, 5, 0}, {});
    EXPECT_FALSE(system->UpdateParticlePhysics(&under, 0.05f));
    // This has to stop the test on failure, because front() below needs an element.
    ASSERT_EQ(Launched(), std::vector<std::string>{"drop_water"});
    cQ3DTransform at;
    mWorld.mEffects.mMade.front()->GetSourceTransform(at);
    ExpectNear(at.translation, {64, 10, 64}, 1e-4f, "on the surface above the particle");

    mDescription->mDeathByWaterProbability = 0.0f;
    auto passing = Made();
    cVQMEffectsParticle swimmer = Particle({0, 5, 0}, {});
    EXPECT_TRUE(passing->UpdateParticlePhysics(&swimmer, 0.05f));
}

TEST_F(ParticlePhysics, ATractorParticleArrivesAtThePointsEndTimeThenCoasts)
{
    mDescription->mFlags = tDescription::kParticleTractor;
    // The point asks for position (10, 0, 0) and velocity (0, 0, 2) at time 1, starting from time
    // 0.
    mDescription->mTractorPoints = {{{10, 0, 0}, {0, 0, 2}, 0.0f, 1.0f}};
    auto system = Made({64.0f, 20.0f, 64.0f});
    // Frames longer than a sub-step, so that each aims from its own time.
    cVQMEffectsParticle particle = Particle({}, {0, 5, 0}, 5.0f);
    // Four frames of 0.25 end exactly at the point's end time. The initial upward speed of 5 must
    // be steered away completely by then.
    ASSERT_TRUE(Run(*system, particle, 1.0f, 0.25f));
    ExpectNear(particle.mPosition, {10, 0, 0}, 1e-3f, "at the point");
    ExpectNear(particle.mVelocity, {0, 0, 2}, 1e-3f, "with its velocity");
    ASSERT_TRUE(Run(*system, particle, 0.5f, 0.25f));
    // After the point nothing steers the particle, so 0.5 s at speed 2 adds 1 on z.
    ExpectNear(particle.mPosition, {10, 0, 1}, 1e-3f, "coasting");
}

TEST_F(ParticlePhysics, OutsideTheCityOnlyKillOutsideCityEndsAParticle)
{
    mWorld.Maps();
    for (const bool kill : {false, true})
    {
        mDescription->mFlags =
            tDescription::kParticleCollide | (kill ? uint32(tDescription::kParticleKillOutsideCity) : 0u);
        // A negative x puts the frame outside the city's edge.
        auto system = Made({-20.0f, 0.0f, 64.0f});
        // Below the ground: no terrain test is made out there.
        cVQMEffectsParticle particle = Particle({0, -5, 0}, {0, -1, 0});
        EXPECT_EQ(system->UpdateParticlePhysics(&particle, 0.05f), !kill) << kill;
        if (!kill)
        {
            // Falling on from -5 shows that no ground contact lifted or bounced the particle.
            EXPECT_LT(particle.mPosition.y, -5.0f);
        }
    }
}

TEST_F(ParticlePhysics, ARepelledParticleRisesOverAStampedBuildingAndDiesBelowTheKillHeight)
{
    cVQMEffectMaps& maps = mWorld.Maps();
    // The building covers cells 5 to 7 along x, the same bounds that the flight loop below uses.
    maps.SetValueAboveTerrain(1, {5, 0, 7, 16}, 30.0f, 2);
    mDescription->mFlags = tDescription::kParticleTerrainRepel;
    mDescription->mTerrainRepelHeight = 10.0f;
    mDescription->mTerrainRepelStrength = 0.02f;
    mDescription->mTerrainRepelVertical = 1.0f;
    mDescription->mTerrainRepelScout = 5.0f;
    // A wind carries the particle east at 10 m/s over a roof 30 m high.
    mDescription->mForce = {5, 0, 0};
    // Drag 0.5 balances the force of 5 at speed 5 / 0.5 = 10, the starting velocity, so the wind
    // alone neither speeds up nor slows the particle.
    mDescription->mDrag = 0.5f;
    auto system = Made({0.0f, 0.0f, 64.0f});
    cVQMEffectsParticle flyer = Particle({32, 5, 0}, {10, 0, 0});
    float highestOverRoof = 0.0f;
    // The limit of 1000 frames, 50 seconds, ends the loop if the particle is held up in front of
    // the building; the check after the loop then fails.
    for (int frame = 0; frame < 1000 && flyer.mPosition.x < 7.0f * cGridTerrain::kCellWidth; ++frame)
    {
        ASSERT_TRUE(system->UpdateParticlePhysics(&flyer, 0.05f)) << flyer.mPosition.x;
        // Heights before the building don't count. The maximum is kept, so the test asks that the
        // particle was above 30 at some moment over the roof.
        if (flyer.mPosition.x > 5.0f * cGridTerrain::kCellWidth)
            highestOverRoof = std::max(highestOverRoof, flyer.mPosition.y);
    }
    EXPECT_GE(flyer.mPosition.x, 7.0f * cGridTerrain::kCellWidth) << "it crosses the building";
    EXPECT_GT(highestOverRoof, 30.0f);

    // With a kill height of 0, a particle at height 10 in the middle of the 30 high building lies
    // below the limit and dies in its first update.
    mDescription->mTerrainRepelKillHeight = 0.0f;
    auto killing = Made({0.0f, 0.0f, 64.0f});
    cVQMEffectsParticle inside = Particle({6.0f * cGridTerrain::kCellWidth, 10, 0}, {});
    EXPECT_FALSE(killing->UpdateParticlePhysics(&inside, 0.05f));
}

TEST_F(ParticlePhysics, TouchingABuildingOrAPropKillsWhereTheParticleIsInTheWorld)
{
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    cFilterTestOccupant tree(cIVQMOccupant::kTypeFlora);
    mDescription->mFlags = tDescription::kParticleKillOutsideCity;
    mDescription->mFlags2 = tDescription::kParticleDestroyBuildings;
    // The particle sits at its frame's origin, which is (100, 0, 100) in the world. A building
    // near that point kills it; one near (0, 0, 0) would do so only if the frame position were
    // tested by mistake. A tree in the fatal place does no harm. The boxes begin 0.5 beyond the
    // particle's centre, so the touch test has to allow for some extent.
    struct
    {
        const char* what;
        cFakeOccupant* occupant;
        cQ3DVector3 boxMin;
        bool survives;
    } const cases[] = {
        {"building at the world position", &building, {100.5f, 0, 100.5f}, false},
        {"building at the frame position", &building, {0.5f, 0, 0.5f}, true},
        {"tree at the world position", &tree, {100.5f, 0, 100.5f}, true},
    };
    for (const auto& c : cases)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            c.occupant->mMin[axis] = c.boxMin[axis];
            c.occupant->mMax[axis] = c.boxMin[axis] + 10.0f;
        }
        // The list is replaced for each case, so a single occupant stands in the world.
        mWorld.mOccupants.mOccupants = {c.occupant};
        auto system = Made({100.0f, 0.0f, 100.0f});
        cVQMEffectsParticle particle = Particle({}, {});
        EXPECT_EQ(system->UpdateParticlePhysics(&particle, 0.05f), c.survives) << c.what;
        EXPECT_EQ(c.occupant->mMin[0], c.boxMin[0]) << "the building is left as it stood";
    }
}

TEST_F(ParticlePhysics, AnAttractorPullsTheParticlesTowardItsTargetWithinItsRange)
{
    // Unlike the other tests this one emits, 20 particles a second from a single point. With a
    // life of 10 seconds none dies during the run.
    mDescription->mRateCurve = {20.0f};
    mDescription->mLife = {10.0f, 10.0f};
    mDescription->mEmitVolume = {};
    mDescription->mAttractorStrengthCurve = {1.0f, 0.0f};
    mDescription->mAttractorRange = 100.0f;
    // The targets are world points seen from the frame at (64, 0, 64): the first is 89 - 64 = 25
    // away, the second 200 - 64 = 136, beyond the range of 100.
    struct
    {
        const char* what;
        cQ3DVector3 target;
        bool pulled;
    } const cases[] = {{"near, east", {89, 0, 64}, true}, {"beyond the range", {64, 0, 200}, false}};
    for (const auto& c : cases)
    {
        auto system = Made();
        const float target[3] = {c.target.x, c.target.y, c.target.z};
        const float strength = 5.0f;
        ASSERT_TRUE(system->SetFloatParams(cVQMParticlesEffect::kParamAttractorTarget, target, 3));
        ASSERT_TRUE(system->SetFloatParams(cVQMParticlesEffect::kParamAttractorStrength, &strength, 1));
        system->Update(0.5f, nullptr);
        system->Update(0.5f, nullptr);
        // Without live particles the loop below would check nothing and pass.
        ASSERT_GT(system->LiveCount(), 0) << c.what;
        for (const cKZParticle* each : system->GetParticles())
        {
            const auto* particle = static_cast<const cVQMEffectsParticle*>(each);
            // The near target shares the frame's z, so a target wrongly read as relative to the
            // frame would show up here as speed along z.
            EXPECT_NEAR(particle->mVelocity.z, 0.0f, 1e-4f) << c.what;
            if (c.pulled)
                EXPECT_GT(particle->mVelocity.x, 0.0f) << c.what;
            else
                EXPECT_EQ(particle->mVelocity.x, 0.0f) << c.what;
        }
    }
}
