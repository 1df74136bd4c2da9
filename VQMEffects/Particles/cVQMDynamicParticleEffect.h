#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cIVQMComponentEffect.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"

class cJXRandom;
class cVQMDynamicParticleSystem;
struct cVQMDynamicParticle;
struct cVQMGlobalEffectParams;

// The component that puts one rigid-body particle into the city's dynamic
// particle system while its visual effect runs, keeps a slave effect riding
// on it and plays a collision effect when it hits something.
class cVQMDynamicParticleEffect : public cIVQMComponentEffect, public cJXRefCount
{
public:
    static constexpr tParamType kVelocityParam = 15;
    static constexpr tParamType kModelParam = 7;
    static constexpr tParamType kLinkIDParam = 16;
    static constexpr tParamType kLinkToParam = 17;
    static constexpr tParamType kSlaveEffectParam = 18;
    static constexpr const char* kDefaultSlave = "default_dynparticle_slave";
    // Models are a little smaller in the physics than drawn.
    static constexpr float kBodyShrink = 0.5f;
    // Slower than this over the ground, a hit plays nothing.
    static constexpr float kCollideSpeed = 0.01f;
    static constexpr uint32 kModelGroup = 0xBADB57F1;

    cVQMDynamicParticleEffect() = default;
    cVQMDynamicParticleEffect(const cVQMDynamicParticleEffect&) = delete;
    cVQMDynamicParticleEffect& operator=(const cVQMDynamicParticleEffect&) = delete;

    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float seconds) override;
    bool SetFloatParams(tParamType type, const float* values, int count) override;
    bool SetVoidParams(tParamType type, void* const* values, int count) override;
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool Init() { return true; }
    void Shutdown() {}
    void SetModel(cIQ3DModelInstance* model);
    // Loads the model resource of the instance; nothing for 0 or a missing one.
    void SetModel(uint32 id);
    void SetGlobalParams(cVQMGlobalEffectParams*) {}
    void SetDescription(cVQMDynamicParticleDescription* description);

    const cVQMDynamicParticle* Particle() const { return mpParticle; }
    cIQ3DModelInstance* Model() const { return mpModel; }
    cIVQMVisualEffect* SlaveEffect() const { return mpSlaveEffect; }
    bool CollideEffectExists() const { return mbCollide; }

    // The shared system, made on first use; every call inits it once more.
    static cVQMDynamicParticleSystem* InitDynamicParticleSystem();
    // Matches one init; the last lets the system go.
    static void ShutdownDynamicParticleSystem();
    static cVQMDynamicParticleSystem* spDynamicSystem;
    static cJXRandom& Random();

protected:
    ~cVQMDynamicParticleEffect() override;

private:
    void AttachSlaveEffect(cIVQMVisualEffect* effect, const cQ3DTransform* transform);
    void StartSlaveEffect(tTransitionType transition);
    void PlayCollision();
    static cJXAutoRefCount<cIVQMVisualEffect> CreateEffect(const char* name);

    cQ3DTransform mTransforms[2];
    float mVelocity[3] = {0.0f, 0.0f, 0.0f};
    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    cVQMDynamicParticle* mpParticle = nullptr;
    cJXAutoRefCount<cVQMDynamicParticleDescription> mpDescription;
    cJXAutoRefCount<cIVQMVisualEffect> mpSlaveEffect;
    bool mbStarted = false;
    bool mbCollide = false;
};
