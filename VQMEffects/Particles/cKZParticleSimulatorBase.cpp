/*
 * Keeps the particle list, its live count and the run state in step, under a reference count that
 * ends in self-deletion. AddParticle and Unlink change list and count together, and an immediate
 * stop empties both. A delayed stop only sets flags; CheckForStop waits for a count of 0, turns it
 * into an immediate stop and then drops the reference the system held on itself.
 */
#include "VQMEffects/Particles/cKZParticleSimulatorBase.h"

cKZParticleSimulatorBase::~cKZParticleSimulatorBase()
{
    // Systems that make their own particles destroy them in their own
    // destructor; what is left here was made by this factory.
    for (cKZParticle* particle : mParticles)
        delete particle;
}

bool cKZParticleSimulatorBase::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID || !out)
        return false;
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

uint32 cKZParticleSimulatorBase::AddRef()
{
    return ++mRefCount;
}

uint32 cKZParticleSimulatorBase::Release()
{
    if (mRefCount < 2)
    {
        FinalRelease();
        return 0;
    }
    return --mRefCount;
}

void cKZParticleSimulatorBase::FinalRelease()
{
    // Runs before the destructor so that overrides of Shutdown, Stop and DestroyParticle still
    // apply; during base destruction only a plain delete is left.
    Shutdown();
    delete this;
}

bool cKZParticleSimulatorBase::Init()
{
    mbInitialised = true;
    return true;
}

bool cKZParticleSimulatorBase::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbDelayedStop = false;
    mbReleaseWhenStopped = false;
    Stop(false, false);
    mbInitialised = false;
    return true;
}

bool cKZParticleSimulatorBase::Start()
{
    if ((mbStarted && !mbDelayedStop) || mbReleaseWhenStopped)
        return false;
    mbDelayedStop = false;
    mbReleaseWhenStopped = false;
    mbStarted = true;
    return true;
}

bool cKZParticleSimulatorBase::Stop(bool delayed, bool releaseWhenStopped)
{
    if (!mbStarted)
        return false;
    mbDelayedStop = delayed;
    if (delayed)
    {
        mbReleaseWhenStopped = releaseWhenStopped;
        // This reference keeps the system alive while its owners let go; CheckForStop gives it
        // back.
        if (releaseWhenStopped)
            AddRef();
        return false;
    }
    mbStarted = false;
    mbReleaseWhenStopped = false;
    for (cKZParticle* particle : mParticles)
    {
        --mLiveCount;
        DestroyParticle(particle);
    }
    mParticles.clear();
    return true;
}

void cKZParticleSimulatorBase::AddParticle(cKZParticle* particle)
{
    mParticles.push_back(particle);
    ++mLiveCount;
}

void cKZParticleSimulatorBase::RemoveParticle(cKZParticle* particle)
{
    particle->mbAlive = false;
}

cKZParticle* cKZParticleSimulatorBase::CreateParticle()
{
    return new cKZParticle();
}

void cKZParticleSimulatorBase::DestroyParticle(cKZParticle* particle)
{
    delete particle;
}

cKZParticleSimulatorBase::tParticles::iterator cKZParticleSimulatorBase::Unlink(tParticles::iterator at)
{
    cKZParticle* particle = *at;
    // Erased before it is destroyed, so the list never holds a freed pointer.
    const tParticles::iterator next = mParticles.erase(at);
    --mLiveCount;
    DestroyParticle(particle);
    return next;
}

bool cKZParticleSimulatorBase::CheckForStop()
{
    if (mLiveCount != 0)
        return false;
    if (mbDelayedStop)
    {
        // Copied first because Stop clears the flag.
        const bool release = mbReleaseWhenStopped;
        Stop(false, false);
        if (release)
        {
            Shutdown();
            // This can delete the system, so nothing after it touches a member.
            Release();
        }
        return true;
    }
    if (!mbReleaseWhenStopped)
        return false;
    Shutdown();
    Release();
    return true;
}
