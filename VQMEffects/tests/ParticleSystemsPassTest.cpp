/*
 * Runs the effects manager frame by frame and checks which particle systems the scheduler holds
 * for a started effect. Descriptions are added to the manager by name, effects built from them are
 * started, and a drawn frame then brings their systems into the active lists. The tests cover how
 * systems are handed back after a stop and how chained records link model systems.
 */
#include "VQMEffects/cVQMEffectsManager.h"
#include "VQMEffects/cVQMParticlesDescription.h"
#include "VQMEffects/tests/EffectsManagerFixture.h"

#include <gtest/gtest.h>

namespace
{
using tRecord = cVQMEffectDescription::cDescriptionRec;

class ParticleSystemsPass : public cEffectsManagerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below use the manager and properties it
        // provides.
        cEffectsManagerFixture::SetUp();
        mProperties.SetBoolValue(cIVQMRenderProperties::kRenderParticleEffects, true);
        Deliver(cVQMEffectsManager::kMsgCityViewReady);
        cVQMParticlesDescription puff;
        // A life of 100 seconds keeps particles from dying during the test, so their number is
        // simply rate times time.
        puff.mLife = {100.0f, 100.0f};
        mManager->AddParticleDescription("puff", puff);
        tRecord record;
        record.mName = "puff";
        record.mType = kVQMComponentParticles;
        record.mShellCount = 2;
        cVQMEffectDescription exhaust;
        exhaust.mComponents = {record};
        mManager->AddEffectDescription("exhaust", exhaust);
    }
    // A frame drawn after the animation time.
    void DrawAFrameAfter(uint64 microseconds)
    {
        // The tick sets the time and Update then does the frame's work, so the order matters.
        Deliver(cVQMEffectsManager::kMsgAnimationTick, microseconds);
        mManager->Update(nullptr);
    }
    const cVQMEffectScheduler::tParticleSystems& Systems() const
    {
        return mManager->Scheduler().ParticleSystems();
    }
};
} // namespace

TEST_F(ParticleSystemsPass, StartedEffectsRunTheirSystemsEachFrameAndGiveThemBack)
{
    cJXAutoRefCount<cVQMVisualEffect> exhaust = Made("exhaust");
    ASSERT_TRUE(exhaust);
    exhaust->Start(cIVQMVisualEffect::kTransitionSoft);
    DrawAFrameAfter(0);
    ASSERT_EQ(Systems().Active().size(), 2u) << "one system a shell";
    // 500000 microseconds at the default rate of 30 a second give 15 particles, with one allowed
    // for rounding.
    DrawAFrameAfter(500000);
    const cVQMParticlesEffect& held = *Systems().At(Systems().Active().back());
    EXPECT_NEAR(held.LiveCount(), 15, 1);
    EXPECT_FALSE(held.BoundingBox().IsEmpty());
    // Two systems are active, but about 15 particles are drawn rather than 30, so one shell
    // contributes.
    EXPECT_NEAR(mManager->DrawnParticles(), 15u, 1u) << "the shell the effect holds runs";

    exhaust->Stop(cIVQMVisualEffect::kTransitionHard);
    exhaust = nullptr;
    // The effect is already released, and after these frames its systems are expected in the free
    // list, kept for reuse.
    DrawAFrameAfter(0);
    DrawAFrameAfter(0);
    EXPECT_TRUE(Systems().Active().empty());
    EXPECT_EQ(Systems().Free().size(), 2u);
}

TEST_F(ParticleSystemsPass, ModelParticlesComeAsModelOrPieceSystemsAndChainedRecordsChain)
{
    cVQMParticlesDescription debris;
    debris.mFlags3 = cVQMParticlesDescription::kParticleModel;
    mManager->AddParticleDescription("debris", debris);
    // The same local description is changed and added again under another name. The dice size
    // turns shatter into a piece system while debris, added before the change, stays a model
    // system.
    debris.mDiceSize = 1.0f;
    mManager->AddParticleDescription("shatter", debris);
    auto record = [](const char* name, uint32 flags)
    {
        tRecord made;
        made.mName = name;
        made.mType = kVQMComponentParticles;
        made.mFlags = flags;
        return made;
    };
    const uint32 chained = tRecord::kParticleSequence;
    cVQMEffectDescription crash;
    // Three debris records become model systems and shatter a piece system. The first links to the
    // second; the second is followed by the piece system, so its link stays null; the last is not
    // flagged and has none.
    crash.mComponents = {record("debris", chained), record("debris", chained), record("shatter", chained),
                         record("debris", 0)};
    mManager->AddEffectDescription("crash", crash);
    cJXAutoRefCount<cVQMVisualEffect> effect = Made("crash");
    ASSERT_TRUE(effect);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    DrawAFrameAfter(0);
    const auto& models = mManager->Scheduler().ModelParticleSystems();
    ASSERT_EQ(models.Active().size(), 3u);
    EXPECT_EQ(mManager->Scheduler().GeometryParticleSystems().Active().size(), 1u);
    EXPECT_TRUE(Systems().Active().empty());
    const cVQMModelBasedParticlesEffect* first = models.At(models.Active()[0]);
    const cVQMModelBasedParticlesEffect* second = models.At(models.Active()[1]);
    EXPECT_EQ(first->ChainSystem(), second);
    EXPECT_EQ(second->ChainSystem(), nullptr) << "a piece system ends the chain";
    EXPECT_EQ(models.At(models.Active()[2])->ChainSystem(), nullptr);
}
