#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMEffects/cVQMEffectsModelProcessor.h"
#include "VQMEffects/cVQMFakePerspective.h"
#include "VQMEffects/cVQMParticlesEffect.h"

class cIVQMDrawContext;
class cIVQMVisualEffect;
struct cVQMMBParticle;

// A particles effect whose particles are one shared model, drawn once per
// particle with its own transform, colour and animation frame. Particles
// may carry an effect of their own, launch one where they die, and, once
// they die of age, go on in a chain system that continues them.
class cVQMModelBasedParticlesEffect : public cVQMParticlesEffect
{
public:
    // Of SetVoidParams: a value handed on to the particles' own effects.
    static constexpr uint32 kParamSlave = 13;
    // Of the slave's SetFloatParams: its alpha.
    static constexpr uint32 kSlaveAlphaParam = 3;
    // A model size of 1 in the text draws the model at its own size.
    static constexpr float kModelSizeUnit = 0.02f;

    cVQMModelBasedParticlesEffect();

    using cVQMParticlesEffect::Stop;
    void Stop(tTransitionType transition) override;
    bool SetVoidParams(tParamType type, void* const* values, int count) override;
    bool Init() override;
    bool Shutdown() override;
    void SetDescription(cVQMParticlesDescription* description) override;
    void SetModel(cIQ3DModelInstance* model) override;
    void SetModel(uint32 modelID);
    using cVQMParticlesEffect::CreateParticle;
    cKZParticle* CreateParticle() override;
    void DestroyParticle(cKZParticle* particle) override;
    void UpdateActiveParticles() override;
    void RenderActiveParticles(cIVQMDrawContext* context) override;

    void SetChainSystem(cVQMModelBasedParticlesEffect* chain);
    // The particle's size, position and velocity as the view's depth shows
    // them; false when it is not drawn this frame.
    bool ApplyFakePerspective(cVQMMBParticle& particle, const cVQMFakePerspective& view,
                              cQ3DVector3& position, float& size);
    // The particle's world transform at t of its life.
    void ProcessModelParticle(cVQMMBParticle& particle, float t, float size, const cQ3DVector3& position,
                              cQ3DTransform& transform);
    void HandOffParticleToChainSystem(cVQMMBParticle& particle);

    cIQ3DModelInstance* Model() const { return mModel; }
    cVQMModelBasedParticlesEffect* ChainSystem() const { return mpChainSystem; }
    float ModelSize() const { return mModelSize; }

protected:
    ~cVQMModelBasedParticlesEffect() override;

private:
    static bool AlignsToMotion(uint8 mode);
    // In turns, about the vertical.
    static float HeadingOf(const cQ3DMatrix3& rotation);
    void ReleaseModel();
    void DestroyAllQuietly();
    void AdjustMaterials();
    void PrepareModel();
    void LookUpEffects();
    // The named effect with this system's prefix, made but not started.
    cJXAutoRefCount<cIVQMVisualEffect> MakeEffect(const char* suffix) const;
    void GiveSlaveParam(cIVQMVisualEffect& effect) const;
    void StopSlave(cVQMMBParticle& particle);
    void LaunchDeathEffect(const cVQMMBParticle& particle);
    void MoveSlave(cVQMMBParticle& particle, const cQ3DTransform& transform, float alpha);
    void AlignToMotion(cVQMMBParticle& particle, cQ3DMatrix3& rotation);
    void DampHeading(cVQMMBParticle& particle, cQ3DMatrix3& rotation);
    void Bank(cVQMMBParticle& particle, const cQ3DVector3& direction, cQ3DMatrix3& rotation);
    cQ3DVector3 Screwed(const cVQMMBParticle& particle) const;
    float ModelParticleSize(const cVQMMBParticle& particle, float t) const;
    void RenderParticle(cIVQMDrawContext& context, cVQMMBParticle& particle, const cVQMFakePerspective* view);
    void AnimateModel(const cVQMMBParticle& particle);
    void AdvanceFrame(cVQMMBParticle& particle);
    void GrowBounds();
    void Bounce(const cQ3DVector3& position);
    void PassSlave(cVQMMBParticle& particle, const cVQMParticlesDescription& next);

    cJXAutoRefCount<cIQ3DModelInstance> mModel;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mAnimatedModel;
    cVQMEffectsModelProcessor mProcessor;
    bool mbProcessorReady = false;
    bool mbHasSlaveEffect = false;
    bool mbHasDeathEffect = false;
    bool mbHasSlaveParam = false;
    void* mSlaveParam = nullptr;
    float mModelSize = 1.0f;
    cJXAutoRefCount<cVQMModelBasedParticlesEffect> mpChainSystem;
};
