#pragma once
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

struct cQ3DTransform;

// One part of a running visual effect: a particle system, a decal, a nested
// effect, a sound and so on. Visual effects hold their components through
// this face and hand them the effect's transitions, placement, time and
// parameters.
class cIVQMComponentEffect
{
public:
    static constexpr uint32 kIID = 0x2C279933;

    using tTransitionType = cIVQMVisualEffect::tTransitionType;
    using tParamType = cIVQMVisualEffect::tParamType;

    virtual void Start(tTransitionType transition) = 0;
    virtual void Stop(tTransitionType transition) = 0;
    // A soft-stopped component stays started until what it made has gone.
    virtual bool IsStarted() const = 0;
    virtual void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) = 0;
    // Called only while the component is started.
    virtual void ApplyEffect(float seconds) = 0;
    // True when the component knows the parameter type.
    virtual bool SetFloatParams(tParamType type, const float* values, int count) = 0;
    virtual bool SetVoidParams(tParamType type, void* const* values, int count) = 0;
    virtual uint32 AddRef() = 0;
    virtual uint32 Release() = 0;

protected:
    virtual ~cIVQMComponentEffect() = default;
};
