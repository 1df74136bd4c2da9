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
        cEffectsManagerFixture::SetUp();
        mProperties.SetBoolValue(cIVQMRenderProperties::kRenderParticleEffects, true);
        Deliver(cVQMEffectsManager::kMsgCityViewReady);
        cVQMParticlesDescription puff;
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
    DrawAFrameAfter(500000);
    const cVQMParticlesEffect& held = *Systems().At(Systems().Active().back());
    EXPECT_NEAR(held.LiveCount(), 15, 1);
    EXPECT_FALSE(held.BoundingBox().IsEmpty());
    EXPECT_NEAR(mManager->DrawnParticles(), 15u, 1u) << "the shell the effect holds runs";

    exhaust->Stop(cIVQMVisualEffect::kTransitionHard);
    exhaust = nullptr;
    DrawAFrameAfter(0);
    DrawAFrameAfter(0);
    EXPECT_TRUE(Systems().Active().empty());
    EXPECT_EQ(Systems().Free().size(), 2u);
}
