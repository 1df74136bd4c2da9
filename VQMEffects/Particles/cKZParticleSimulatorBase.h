#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMEffects/Particles/cKZParticle.h"

#include <list>

// The core of every particle system: its live particles, how many there
// are, and whether it runs, is stopping softly or has stopped. Particles
// are made and destroyed through the two factory operations that systems
// override; emission, forces and drawing are theirs.
//
// A soft stop makes no new particles and lets the live ones finish; the
// owner's update calls CheckForStop, which ends the stop once none is left.
class cKZParticleSimulatorBase : public cIHBUnknown
{
public:
    using tParticles = std::list<cKZParticle*>;

    cKZParticleSimulatorBase() = default;
    cKZParticleSimulatorBase(const cKZParticleSimulatorBase&) = delete;
    cKZParticleSimulatorBase& operator=(const cKZParticleSimulatorBase&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // From a count below 2 the system shuts down and deletes itself.
    uint32 Release() override;

    virtual bool Init();
    // Always ends stopped, without particles.
    virtual bool Shutdown();
    // Refused while running (unless stopping softly) and once a stop with
    // release was asked for; a start during a soft stop keeps the particles.
    virtual bool Start();
    virtual bool IsStarted() const { return mbStarted; }
    // Delayed: the particles live on and false is answered; with release the
    // system holds one reference to itself until it has finished. Immediate:
    // every particle is destroyed. False when not started.
    virtual bool Stop(bool delayed, bool releaseWhenStopped);
    virtual bool IsInDelayedStop() const { return mbDelayedStop; }
    virtual void FinalRelease();
    virtual void AddParticle(cKZParticle* particle);
    // Only marks it dead: the owner's next update drops it.
    virtual void RemoveParticle(cKZParticle* particle);
    virtual const tParticles& GetParticles() const { return mParticles; }
    virtual uint32 RefCount() const { return mRefCount; }
    // A particle of every field zero, not yet in the list.
    virtual cKZParticle* CreateParticle();
    virtual void DestroyParticle(cKZParticle* particle);

    // True when it completed a stop.
    bool CheckForStop();
    int32 LiveCount() const { return mLiveCount; }
    bool IsInitialised() const { return mbInitialised; }

protected:
    ~cKZParticleSimulatorBase() override;

    // Drops the particle the iterator stands on; answers the next.
    tParticles::iterator Unlink(tParticles::iterator at);

    bool mbInitialised = false;
    bool mbStarted = false;
    uint32 mRefCount = 0;
    bool mbDelayedStop = false;
    bool mbReleaseWhenStopped = false;
    tParticles mParticles;
    int32 mLiveCount = 0;
};
