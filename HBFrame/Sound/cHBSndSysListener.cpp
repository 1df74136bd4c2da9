/*
 * Passes the listener, master volume and effects bus calls on to mRenderers, which holds the
 * listener's state. A setter gives ChangeListener two lambdas: the first edits the stored
 * Listener, the second sends the values to a renderer through whichever listener faces it has,
 * either of which may be null. Getters read the stored Listener and never ask a renderer. Effects
 * calls go through ForEachEffects, and no values are stored for them here.
 */
#include "HBFrame/Sound/cHBSndSys.h"

namespace
{
// Writes through all three pointers unchecked, so the getters need non-null arguments even from a
// caller that wants one coordinate.
void Write(const cHBSndRendererSet::Vector& vector, float* x, float* y, float* z)
{
    *x = vector[0];
    *y = vector[1];
    *z = vector[2];
}
} // namespace

bool cHBSndSys::RegisterRenderer(cIHBSndRenderer* renderer)
{
    mRenderers.Register(renderer);
    return true;
}

bool cHBSndSys::SetMasterVolume(int32 volume)
{
    // The volume is neither checked nor clamped here; GetMasterVolume reads it back from the same
    // set.
    mRenderers.SetMasterVolume(volume);
    return true;
}

void cHBSndSys::CommitDeferredSettings()
{
    // The first lambda is empty because a commit changes no stored value and is only passed on. It
    // needs the basic face, so a renderer with just the extended one is passed over.
    mRenderers.ChangeListener([](cHBSndRendererSet::Listener&) {},
                              [](cIHBSnd3DListener* basic, cIHBSnd3DListenerEx*)
                              {
                                  if (basic)
                                      basic->CommitDeferredSettings();
                              });
}

void cHBSndSys::GetPosition(float* x, float* y, float* z)
{
    Write(mRenderers.GetListener().position, x, y, z);
}

bool cHBSndSys::SetPosition(float x, float y, float z)
{
    // Both lambdas hold x, y and z by reference, which are valid only until this method returns,
    // so ChangeListener must run them during the call and not keep them. The other setters rely on
    // the same.
    mRenderers.ChangeListener(
        [&](cHBSndRendererSet::Listener& listener) {
            listener.position = {x, y, z};
        },
        [&](cIHBSnd3DListener* basic, cIHBSnd3DListenerEx*)
        {
            if (basic)
                basic->SetPosition(x, y, z);
        });
    return true;
}

void cHBSndSys::GetOrientation(float* frontX, float* frontY, float* frontZ, float* topX, float* topY,
                               float* topZ)
{
    // One read serves both vectors. With two, a SetOrientation from another thread could come
    // between them and pair the old front with the new top.
    const cHBSndRendererSet::Listener listener = mRenderers.GetListener();
    Write(listener.front, frontX, frontY, frontZ);
    Write(listener.top, topX, topY, topZ);
}

bool cHBSndSys::SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY, float topZ)
{
    mRenderers.ChangeListener(
        [&](cHBSndRendererSet::Listener& listener)
        {
            listener.front = {frontX, frontY, frontZ};
            listener.top = {topX, topY, topZ};
        },
        [&](cIHBSnd3DListener* basic, cIHBSnd3DListenerEx*)
        {
            if (basic)
                basic->SetOrientation(frontX, frontY, frontZ, topX, topY, topZ);
        });
    return true;
}

void cHBSndSys::GetVelocity(float* x, float* y, float* z)
{
    Write(mRenderers.GetListener().velocity, x, y, z);
}

bool cHBSndSys::SetVelocity(float x, float y, float z)
{
    mRenderers.ChangeListener(
        [&](cHBSndRendererSet::Listener& listener) {
            listener.velocity = {x, y, z};
        },
        [&](cIHBSnd3DListener*, cIHBSnd3DListenerEx* extended)
        {
            // Velocity needs the extended face: a renderer with only the basic one isn't told, yet
            // the stored value changes. After SetVelocity(1, 0, 0), GetVelocity gives 1, 0, 0
            // either way.
            if (extended)
                extended->SetVelocity(x, y, z);
        });
    return true;
}

void cHBSndSys::GetAll(float* px, float* py, float* pz, float* vx, float* vy, float* vz, float* fx, float* fy,
                       float* fz, float* tx, float* ty, float* tz)
{
    // A single read again, so that the four vectors belong together.
    const cHBSndRendererSet::Listener listener = mRenderers.GetListener();
    Write(listener.position, px, py, pz);
    Write(listener.velocity, vx, vy, vz);
    Write(listener.front, fx, fy, fz);
    Write(listener.top, tx, ty, tz);
}

// A renderer without the basic listener face is skipped, whatever else it
// has.
bool cHBSndSys::SetAll(float px, float py, float pz, float vx, float vy, float vz, float fx, float fy,
                       float fz, float tx, float ty, float tz)
{
    mRenderers.ChangeListener(
        [&](cHBSndRendererSet::Listener& listener)
        {
            listener.position = {px, py, pz};
            listener.velocity = {vx, vy, vz};
            listener.front = {fx, fy, fz};
            listener.top = {tx, ty, tz};
        },
        [&](cIHBSnd3DListener* basic, cIHBSnd3DListenerEx* extended)
        {
            if (!basic)
                return;
            // A renderer with only the basic face still gets orientation and position, but no
            // velocity.
            if (extended)
                extended->SetVelocity(vx, vy, vz);
            basic->SetOrientation(fx, fy, fz, tx, ty, tz);
            basic->SetPosition(px, py, pz);
        });
    return true;
}

void cHBSndSys::GetDopplerFactor(float* factor)
{
    *factor = mRenderers.GetListener().doppler;
}

bool cHBSndSys::SetDopplerFactor(float factor)
{
    // The factor is stored and passed on as given, with no range check here.
    mRenderers.ChangeListener([&](cHBSndRendererSet::Listener& listener) { listener.doppler = factor; },
                              [&](cIHBSnd3DListener*, cIHBSnd3DListenerEx* extended)
                              {
                                  if (extended)
                                      extended->SetDopplerFactor(factor);
                              });
    return true;
}

void cHBSndSys::GetRolloffFactor(float* factor)
{
    *factor = mRenderers.GetListener().rolloff;
}

bool cHBSndSys::SetRolloffFactor(float factor)
{
    mRenderers.ChangeListener([&](cHBSndRendererSet::Listener& listener) { listener.rolloff = factor; },
                              [&](cIHBSnd3DListener*, cIHBSnd3DListenerEx* extended)
                              {
                                  if (extended)
                                      extended->SetRolloffFactor(factor);
                              });
    return true;
}

void cHBSndSys::GetDistanceFactor(float* factor)
{
    *factor = mRenderers.GetListener().distance;
}

bool cHBSndSys::SetDistanceFactor(float factor)
{
    mRenderers.ChangeListener([&](cHBSndRendererSet::Listener& listener) { listener.distance = factor; },
                              [&](cIHBSnd3DListener*, cIHBSnd3DListenerEx* extended)
                              {
                                  if (extended)
                                      extended->SetDistanceFactor(factor);
                              });
    return true;
}

bool cHBSndSys::InitializeEffectsBus(int32 bus, float level, int32 type, int32 size, int32 flags)
{
    // Each renderer's own answer is handed to ForEachEffects, which makes the result; the listener
    // setters, by contrast, answer true whatever the renderers did.
    return mRenderers.ForEachEffects(
        [&](cIHBSndOvRendererEffects* effects)
        { return effects->InitializeEffectsBus(bus, level, type, size, flags); });
}

bool cHBSndSys::SetEffectMasterLevel(int32 bus, float level)
{
    return mRenderers.ForEachEffects([&](cIHBSndOvRendererEffects* effects)
                                     { return effects->SetEffectMasterLevel(bus, level); });
}
