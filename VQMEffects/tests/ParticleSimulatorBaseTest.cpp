/*
 * Checks the lifecycle of the particle simulator base: starting, hard and soft stops, removal of
 * particles, and shutdown on the last release. The noting subclass writes particle numbers and a
 * -1 for shutdown into a log owned by the test, which can be read after the system is gone.
 */
#include "VQMEffects/Particles/cKZParticleSimulatorBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Notes the particles it destroys, in order, and whether it was shut down
// before it went.
class cNotingSystem : public cKZParticleSimulatorBase
{
public:
    // The log is held by reference and written to during the final release, so it must outlive the
    // system.
    explicit cNotingSystem(std::vector<int>& log) : mLog(log) {}
    void DestroyParticle(cKZParticle* particle) override
    {
        // The number is noted before the base class disposes of the particle.
        mLog.push_back(int(particle->mUserWord));
        cKZParticleSimulatorBase::DestroyParticle(particle);
    }
    void Add(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            cKZParticle* particle = CreateParticle();
            particle->mbAlive = true;
            // The live count before the particle is added serves as its number, so an empty system
            // numbers from 0.
            particle->mUserWord = uint32(LiveCount());
            AddParticle(particle);
        }
    }
    void DropDead()
    {
        for (auto at = mParticles.begin(); at != mParticles.end();)
            at = (*at)->mbAlive ? std::next(at) : Unlink(at);
    }
    bool Shutdown() override
    {
        mLog.push_back(-1);
        return cKZParticleSimulatorBase::Shutdown();
    }

private:
    std::vector<int>& mLog;
};
} // namespace

TEST(ParticleSimulatorBase, StopsAtOnceOrAfterTheLastParticle)
{
    std::vector<int> log;
    auto* system = new cNotingSystem(log);
    system->AddRef();
    system->Init();
    EXPECT_FALSE(system->Stop(false, false)) << "not started";
    ASSERT_TRUE(system->Start());
    EXPECT_FALSE(system->Start()) << "already running";
    system->Add(3);

    // A soft stop returns false while particles live: the system stays started and waits for them.
    EXPECT_FALSE(system->Stop(true, false));
    EXPECT_TRUE(system->IsStarted());
    EXPECT_TRUE(system->IsInDelayedStop());
    EXPECT_FALSE(system->CheckForStop());
    ASSERT_TRUE(system->Start()) << "a soft stop resumes";
    EXPECT_EQ(system->LiveCount(), 3);

    system->Stop(true, false);
    system->RemoveParticle(system->GetParticles().front());
    EXPECT_EQ(system->LiveCount(), 3) << "removing only marks it";
    system->DropDead();
    EXPECT_FALSE(system->CheckForStop());
    // Removing inside the loop works because it marks particles and leaves the list unchanged.
    for (cKZParticle* particle : system->GetParticles())
        system->RemoveParticle(particle);
    system->DropDead();
    EXPECT_TRUE(system->CheckForStop());
    EXPECT_FALSE(system->IsStarted());

    system->Start();
    log.clear();
    system->Add(2);
    EXPECT_TRUE(system->Stop(false, false));
    // The hard stop destroys both in the order they were added. No -1 appears, so stopping without
    // release doesn't shut down.
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    EXPECT_EQ(system->LiveCount(), 0);
    system->Release();
}

TEST(ParticleSimulatorBase, ReleaseFromOneShutsDownFirst)
{
    std::vector<int> log;
    auto* system = new cNotingSystem(log);
    system->AddRef();
    system->Init();
    system->Start();
    system->Add(2);
    EXPECT_EQ(system->Release(), 0u);
    // Shutdown is noted before the particles go. The system no longer exists here, so only the log
    // is read.
    EXPECT_EQ(log, (std::vector<int>{-1, 0, 1}));
}

TEST(ParticleSimulatorBase, ASoftStopWithReleaseHoldsItselfUntilDone)
{
    std::vector<int> log;
    auto* system = new cNotingSystem(log);
    system->AddRef();
    system->Init();
    system->Start();
    system->Add(1);
    system->Stop(true, true);
    // The pending stop adds a reference of its own, which keeps the system valid after the test
    // gives up its reference below.
    EXPECT_EQ(system->RefCount(), 2u);
    EXPECT_FALSE(system->Start()) << "release was asked for";
    EXPECT_EQ(system->Release(), 1u);
    system->RemoveParticle(system->GetParticles().front());
    system->DropDead();
    // Finishing the stop also shuts the system down, so it isn't touched afterwards.
    EXPECT_TRUE(system->CheckForStop());
    EXPECT_EQ(log.back(), -1);
}
