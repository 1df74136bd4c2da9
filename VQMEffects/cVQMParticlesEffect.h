#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/cIVQMComponentEffect.h"
#include "VQMEffects/cKZParticleSimulatorBase.h"
#include "VQMEffects/cVQMParticlesDescription.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Drawing/cVQMPrimitivePool.h"

class cIVQMDrawContext;
class cIHBGDriverVertexBufferExtension;
class cIQ3DModelInstance;
class cITRNTerrain;
class cJXRandom;
class cQ3DTextureBinding;
struct cVQMEffectsParticle;
struct cVQMGlobalEffectParams;

// A visual effect's particle system: emits the particles its description
// asks for, where and when it asks, ages them and keeps the box they fill.
// Both faces, the component's and the simulator's, share one count and one
// particle factory.
//
// Particles live in the effect frame: the source transform carries the
// description's volumes and directions into it, the effect transform
// carries it into the world.
class cVQMParticlesEffect : public cIVQMComponentEffect, public cKZParticleSimulatorBase
{
public:
    // Parameters of SetFloatParams.
    enum : uint32
    {
        kParamSpeed = 0,
        kParamSize = 1,
        kParamRate = 2,
        kParamAlpha = 3,
        kParamColor = 4,
        kParamTarget = 5,
        kParamAttractorRay = 9,
        kParamAttractorTarget = 10,
        kParamAttractorStrength = 11,
        kParamExtraVelocity = 15,
        kParamLODScale = 258,
    };
    // Of SetVoidParams: a model instance.
    static constexpr uint32 kParamModel = 7;
    // The most particles one system makes at once or keeps for a count.
    static constexpr uint32 kMaxParticlesTarget = 10000;
    // Flags whose particles move in sub-steps: collisions, terrain
    // repulsion, the city's edge, the mother duck and tractor paths.
    static constexpr uint32 kExtraPhysicsFlags = 0x18000D00;
    // The longest sub-step, so that bounces, paths and terrain tests stay
    // stable on long frames.
    static constexpr float kPhysicsStep = 0.06666667f;

    cVQMParticlesEffect();

    // The generator every particle system draws from.
    static cJXRandom& Random();

    using cKZParticleSimulatorBase::Start;
    using cKZParticleSimulatorBase::Stop;
    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return cKZParticleSimulatorBase::IsStarted(); }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float) override {}
    bool SetFloatParams(tParamType type, const float* values, int count) override;
    bool SetVoidParams(tParamType type, void* const* values, int count) override;
    uint32 AddRef() override { return cKZParticleSimulatorBase::AddRef(); }
    uint32 Release() override { return cKZParticleSimulatorBase::Release(); }
    bool Init() override;
    bool Shutdown() override;

    // Once a frame: false when not started. Without a draw context only the
    // bounds are kept.
    virtual bool Update(float seconds, cIVQMDrawContext* context);
    virtual void SetDescription(cVQMParticlesDescription* description);
    virtual void SetModel(cIQ3DModelInstance* model);
    // Aims the system so that particles of mean speed reach the world point
    // at their mean life.
    virtual void SetTarget(const cQ3DVector3& target);
    virtual void SetGlobalParams(const cVQMGlobalEffectParams* params) { mpGlobalParams = params; }
    virtual void GenerateNewParticles();
    cKZParticle* CreateParticle() override;
    void DestroyParticle(cKZParticle* particle) override;
    // The box of the live particles' world positions, grown by their size.
    virtual void UpdateActiveParticles();
    // False once the particle has died.
    virtual bool UpdateParticlePhysics(cVQMEffectsParticle* particle, float seconds);

    // Drawing (cVQMParticlesEffectDrawing.cpp). Any mode but the eight
    // leaves the state as it was; without a texture nothing is drawn.
    void SetDrawMode(cVQMParticlesDescription::tDrawMode mode);
    void SetTexture(uint32 textureID);
    // With one, particles are written straight into the driver's buffers.
    void SetVertexBufferExtension(cIHBGDriverVertexBufferExtension* extension);
    virtual void SetPrimitivePoolFormat(cVQMPrimitivePool* pool);
    // Takes the quad axes again when the camera moved.
    virtual void PrepareForRendering(cIVQMDrawContext* context);
    virtual void RenderActiveParticles(cIVQMDrawContext* context);
    virtual void RenderActiveParticlesVB(cIVQMDrawContext* context);
    const cVQMPackedRenderState& RenderState() const { return mRenderState; }
    uint32 TextureHandle() const { return mTextureHandle; }

    void SuppressEmission() { mbEmissionSuppressed = true; }
    const cQ3DBoundingBox& BoundingBox() const { return mWorldBounds; }
    const cQ3DVector3& EmitterCentre() const { return mEmitterCentre; }
    const cVQMParticlesDescription* Description() const { return mpDescription; }
    const cQ3DTransform& SourceTransform() const { return mSourceTransform; }
    float SpeedFactor() const { return mSpeedFactor; }

protected:
    // One particle as drawn: its quad in the world and its colour.
    struct cParticleQuad
    {
        cQ3DVector3 mWorld;
        cQ3DVector3 mCorner;
        cQ3DVector3 mRight;
        cQ3DVector3 mUp;
    };

    ~cVQMParticlesEffect() override;

    // Colour as bytes red, green, blue, alpha, or as four floats.
    void ProcessParticle(const cVQMEffectsParticle& particle, cParticleQuad& quad, uint8* color);
    void ProcessParticle(const cVQMEffectsParticle& particle, cParticleQuad& quad, float* color);
    cVQMPrimitivePool& Pool() { return mPool; }

    void UpdateRandomWalk(float seconds);
    void LaunchTimedEffects();
    void LaunchTimeZeroEffects(const cVQMEffectsParticle& particle);
    void TriggerEffect(const cJXString& suffix, const cQ3DVector3& position);
    void MaintainParticles(float step);
    void InjectParticles(float step);
    void AddRateCurveParticles(float step);
    void InitEffectsParticle(cVQMEffectsParticle& particle);
    void DoHeightBasedEmit(cVQMEffectsParticle& particle);
    void SetCitySideEmissionVolume(int32 side);

    // Motion after birth: the simple trapezoid step or the sub-stepped one,
    // and what the sub-steps apply.
    bool UpdateParticlePhysicsSimple(cVQMEffectsParticle& particle, float seconds);
    bool UpdateParticlePhysicsExtra(cVQMEffectsParticle& particle, float seconds);
    void ApplyTractorForce(cVQMEffectsParticle& particle, float step, float age);
    void ApplyMotherDuck(cVQMEffectsParticle& particle) const;
    bool InsideCity(const cQ3DVector3& world) const;
    // False when the particle dies.
    bool ApplyTerrainForces(cVQMEffectsParticle& particle, const cQ3DVector3& world, float step);
    bool ApplyTerrainRepel(cVQMEffectsParticle& particle, float step);
    bool ApplyCollision(cVQMEffectsParticle& particle, const cQ3DVector3& world);
    void SlideAndStick(cVQMEffectsParticle& particle, const cQ3DVector3& world);
    // True when the particle touches a building or a prop.
    bool TestBuildingCollision(const cVQMEffectsParticle& particle) const;
    void UpdateAttractor();
    // Where the attractor pulls and how hard, from the automata or from the
    // target.
    void AttractorPull(cQ3DVector3& direction, float& strength, float& distance) const;

protected:
    bool IsOneShot() const;
    void StartRandomWalk();
    void PreferSea();
    float StartDelay() const;
    void UpdateParticles(float seconds);
    // Makes count particles, the k-th aged by age minus k times spacing.
    void MakeParticles(uint32 count, float age, float spacing);
    float RateMultiplier() const;
    // The rate curve's first value as a whole count, no more than the most.
    static uint32 CappedCount(double count);
    void SetCityEmissionVolume();
    int32 WindySide() const;
    void UpdateEmitterCentre(const cQ3DVector3& previous);
    cQ3DVector3 ToWorld(const cQ3DVector3& position) const;
    cQ3DVector3 FromWorld(const cQ3DVector3& position) const;
    cQ3DVector3 WorldDirectionToEffect(const cQ3DVector3& direction) const;
    void BirthPosition(cVQMEffectsParticle& particle, float& drawnSpeed);
    void BirthFactors(cVQMEffectsParticle& particle);
    void MoveToBase(cVQMEffectsParticle& particle, float drawnSpeed);
    bool OnCityGround(const cQ3DVector3& world) const;
    uint32 Flags() const { return mpDescription ? mpDescription->mFlags : 0; }
    // The manager's, or neutral ones before it gave them.
    const cVQMGlobalEffectParams& Globals() const;
    // The description's volume, spread over the city for city sources.
    void ApplyEmitVolume();
    void ReadCitySize();

    cJXAutoRefCount<cVQMParticlesDescription> mpDescription;
    cQ3DVector3 mAlignRight{1.0f, 0.0f, 0.0f};
    cQ3DVector3 mAlignUp{0.0f, 1.0f, 0.0f};
    int32 mCameraStamp = -1;
    cQ3DTransform mSourceTransform;
    cQ3DTransform mEffectTransform;
    cQ3DVector3 mExtraVelocity;
    float mFrameTime = 0.0f;
    double mElapsed = 0.0;
    bool mbPrerollPending = false;
    double mCurveTime = 0.0;
    uint32 mLoopIndex = 0;
    double mInvCurveTime = -1.0;
    float mParticleCarry = 0.0f;
    cQ3DVector3 mAcceleration;
    float mWalkTimer = 0.0f;
    cQ3DVector3 mWalkVelocity;
    bool mbHasPreferredDir = false;
    cQ3DVector3 mPreferredDir;
    cQ3DVector3 mAttractorForce;
    cQ3DVector3 mAttractorTarget;
    float mAttractorStrength = 0.0f;
    int32 mStartTransition = 0;
    int32 mStopTransition = 0;
    float mDelayLeft = 0.0f;
    cQ3DVector3 mEmitterCentre;
    cQ3DBoundingBox mWorldBounds;
    float mRateMultiplier = 1.0f;
    float mSizeMultiplier = 1.0f;
    float mSpeedFactor = 1.0f;
    float mAlphaFactor = 1.0f;
    cQ3DVector3 mColorTint{1.0f, 1.0f, 1.0f};
    float mRateFactor = 1.0f;
    float mSizeFactor = 1.0f;
    const cVQMGlobalEffectParams* mpGlobalParams = nullptr;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    float mCityWidth = 0.0f;
    float mCityDepth = 0.0f;
    float mSeaLevel = 0.0f;
    cQ3DBoundingBox mEmitVolume;
    bool mbHasTerrainEffect = false;
    bool mbHasWaterEffect = false;
    bool mbEmissionSuppressed = false;
    // Drawing.
    void DrawParticles(cIVQMDrawContext* context);
    void ShapeParticle(const cVQMEffectsParticle& particle, cParticleQuad& quad, float* color);
    cQ3DVector3 ScrewedAndWiggled(const cQ3DVector3& position) const;
    void GrowBoundsBySize();
    // Writes one batch into the driver's buffer; false when it gave none.
    bool WriteBatch(tParticles::const_iterator& at, uint32 batch, const float (*uv)[2]);
    cVQMPackedRenderState mRenderState;
    uint32 mTextureHandle = 0;
    cJXAutoRefCount<cQ3DTextureBinding> mpTextureBinding;
    cJXAutoRefCount<cIHBGDriverVertexBufferExtension> mpVertexBufferExtension;
    cVQMPrimitivePool mPool;
};
