/*
 * Runs particles that are drawn as a model and may carry a slave effect along with them. Setting a
 * description chooses the model, adapts its materials and looks up the related effects;
 * CreateParticle then starts a slave for each new particle. When a particle ends, DestroyParticle
 * either hands it to the chain system, which goes on with the same object, or deletes it and may
 * launch a death effect. Particles hold their slave by a raw pointer with a reference counted by
 * hand, so each way out has to go through StopSlave or pass the particle on whole.
 */
#include "VQMEffects/Particles/cVQMModelBasedParticlesEffect.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Particles/VQMEffectModels.h"
#include "VQMEffects/Particles/cVQMMBParticle.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using tDescription = cVQMParticlesDescription;

constexpr uint32 kLoopingPlayMode = 3;

// A box of 2 by 5 by 3 gives 5. An empty box gives 1, since its corners do not describe a size.
float LargestExtent(const cQ3DBoundingBox& box)
{
    if (box.IsEmpty())
        return 1.0f;
    const cQ3DVector3 extent = box.maximum - box.minimum;
    return std::max({extent.x, extent.y, extent.z});
}

// What a draw mode asks of the model's materials.
void ApplyDrawMode(uint8 mode, cQ3DMaterial& material)
{
    uint16& flags = material.mRenderFlags;
    switch (mode)
    {
    case tDescription::kDrawDecal:
        flags &= ~uint16(cQ3DMaterial::kDepthWrites);
        break;
    case tDescription::kDrawDecalIgnoreDepth:
        flags &= ~uint16(cQ3DMaterial::kDepthWrites | cQ3DMaterial::kDepthTest);
        break;
    case tDescription::kDrawAdditive:
    case tDescription::kDrawAdditiveIgnoreDepth:
        flags &= ~uint16(cQ3DMaterial::kDepthWrites);
        if (mode == tDescription::kDrawAdditiveIgnoreDepth)
            flags &= ~uint16(cQ3DMaterial::kDepthTest);
        // With both factors at one the colours are added: 0.3 drawn over 0.5 gives 0.8. The sum
        // does not depend on drawing order, so depth writes are not needed.
        flags |= cQ3DMaterial::kBlend;
        material.mBlendSrc = kGDBlendOne;
        material.mBlendDst = kGDBlendOne;
        break;
    default:
        break;
    }
}
} // namespace

cVQMModelBasedParticlesEffect::cVQMModelBasedParticlesEffect() = default;

cVQMModelBasedParticlesEffect::~cVQMModelBasedParticlesEffect()
{
    // The base would destroy what is left as its own kind of particle.
    DestroyAllQuietly();
}

// Deletes the particles directly, because DestroyParticle could hand them to the chain system or
// launch death effects. Slaves are still stopped first, or their references would be lost with the
// particles.
void cVQMModelBasedParticlesEffect::DestroyAllQuietly()
{
    for (cKZParticle* particle : mParticles)
    {
        auto* model = static_cast<cVQMMBParticle*>(particle);
        StopSlave(*model);
        delete model;
    }
    mParticles.clear();
    mLiveCount = 0;
}

bool cVQMModelBasedParticlesEffect::Init()
{
    if (IsInitialised())
        return true;
    return cVQMParticlesEffect::Init();
}

bool cVQMModelBasedParticlesEffect::Shutdown()
{
    if (!IsInitialised())
        return true;
    // Going away is no death: nothing is handed on or launched.
    DestroyAllQuietly();
    mModel = nullptr;
    mAnimatedModel = nullptr;
    return cVQMParticlesEffect::Shutdown();
}

void cVQMModelBasedParticlesEffect::Stop(tTransitionType transition)
{
    // While particles are live the chain must keep running to receive them. DestroyParticle then
    // stops it after the last one.
    if (mpChainSystem && mLiveCount == 0)
        mpChainSystem->Stop(transition);
    cVQMParticlesEffect::Stop(transition);
}

bool cVQMModelBasedParticlesEffect::SetVoidParams(tParamType type, void* const* values, int count)
{
    if (type != kParamSlave)
        return cVQMParticlesEffect::SetVoidParams(type, values, count);
    if (!values || count < 1)
        return false;
    // Only effects created from now on receive the value. The separate flag is needed because null
    // may be a value the caller has set.
    mSlaveParam = values[0];
    mbHasSlaveParam = true;
    return true;
}

void cVQMModelBasedParticlesEffect::SetChainSystem(cVQMModelBasedParticlesEffect* chain)
{
    // A system never continues its own particles: they would be handed back
    // to it for ever, and it would hold itself.
    mpChainSystem = chain != this ? chain : nullptr;
}

void cVQMModelBasedParticlesEffect::ReleaseModel()
{
    mModel = nullptr;
    mAnimatedModel = nullptr;
    mModelSize = 1.0f;
}

// The instance is used as it comes: its materials and play mode are left alone, unlike those of a
// model made from an ID. A model that cannot be animated leaves mAnimatedModel null.
void cVQMModelBasedParticlesEffect::SetModel(cIQ3DModelInstance* model)
{
    mModel = model;
    mAnimatedModel = nullptr;
    mModelSize = 1.0f;
    if (!model)
        return;
    model->QueryInterface(cIQ3DModelInstanceAnimated::kIID, mAnimatedModel.AsPPVoidParam());
    cQ3DBoundingBox bounds;
    model->GetBounds(bounds);
    mModelSize = LargestExtent(bounds);
}

void cVQMModelBasedParticlesEffect::SetModel(uint32 modelID)
{
    const cJXAutoRefCount<cIQ3DResModel> resource = nVQMEffectModels::FetchModel(modelID);
    cIQ3DModelInstanceAnimated* animated = nullptr;
    if (!resource || !resource->GetModelInstance(0, &animated) || !animated)
        return;
    mAnimatedModel = animated;
    // Both members take their references before the one from GetModelInstance is given back, so
    // the instance lives on.
    mModel = animated->AsModelInstance();
    animated->Release();
    mAnimatedModel->SetPlayMode(kLoopingPlayMode);
    cQ3DBoundingBox bounds;
    mModel->GetBounds(bounds);
    mModelSize = LargestExtent(bounds);
    AdjustMaterials();
}

void cVQMModelBasedParticlesEffect::AdjustMaterials()
{
    cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes;
    if (!mModel || !mModel->QueryInterface(cIQ3DMeshAndMaterial::kIID, meshes.AsPPVoidParam()) || !meshes)
        return;
    const tDescription* described = Description();
    const bool noCull = described && (described->mFlags3 & tDescription::kParticleNoCullFaces);
    // Without a description the materials are treated as decals, which keep the depth test but
    // write no depth.
    const uint8 mode = described ? described->mDrawMode : uint8(tDescription::kDrawDecal);
    for (uint32 i = 0; i < meshes->MeshCount(); ++i)
    {
        cQ3DMaterial& material = meshes->Material(i);
        if (noCull)
            material.mRenderFlags &= ~uint16(cQ3DMaterial::kCullBackFaces);
        else
            material.mRenderFlags |= cQ3DMaterial::kCullBackFaces;
        ApplyDrawMode(mode, material);
    }
}

void cVQMModelBasedParticlesEffect::SetDescription(cVQMParticlesDescription* description)
{
    if (!description || !(description->mFlags3 & tDescription::kParticleModel))
        return;
    // The base goes first, since the steps below read the new description through Description().
    cVQMParticlesEffect::SetDescription(description);
    ReleaseModel();
    // The chain and the slave parameter are dropped with the old description, so a caller has to
    // set them after this call.
    mpChainSystem = nullptr;
    mProcessor.SetModel(nullptr);
    mProcessor.SetDescription(nullptr);
    mbProcessorReady = false;
    mbHasSlaveParam = false;
    mSlaveParam = nullptr;
    const std::vector<uint32>& models = description->mModelIDList;
    // A list of models takes precedence over the single ID. The draw is made once here, so all
    // particles of the system share the chosen model.
    if (!models.empty())
        SetModel(models[Random().RandomUint32Uniform(uint32(models.size()))]);
    else if (description->mTextureID != 0 && description->mTextureID != 0xFFFFFFFF)
        SetModel(description->mTextureID);
    if (mModel)
        PrepareModel();
    LookUpEffects();
}

// Expects a description and a model, and is called only when both are there. The processor is set
// up just for warped or lit models; for others mbProcessorReady stays false.
void cVQMModelBasedParticlesEffect::PrepareModel()
{
    const tDescription& described = *Description();
    if (described.mFlags & tDescription::kParticleLight)
    {
        VQMDrawAttributes attributes = mModel->GetDrawAttributes();
        attributes.mFlags |= VQMDrawAttributes::kAttributeColor;
        attributes.mColor = {1.0f, 1.0f, 1.0f};
        mModel->SetDrawAttributes(attributes);
    }
    const bool warps = described.mFlags3 & tDescription::kParticleWarp;
    if (warps)
        mProcessor.SetDescription(mpDescription);
    if (!warps && !(described.mFlags3 & tDescription::kParticleApplyLighting))
        return;
    mProcessor.SetDestFormat(kGDVertexFormatV3F_C4UB_T2F);
    mbProcessorReady = mProcessor.SetModel(mModel);
    if (mbProcessorReady)
        mProcessor.SortMeshes({0.0f, 0.0f, -1.0f});
}

// The answers are kept so that the manager is not asked again at every death. Without a manager
// both stay false.
void cVQMModelBasedParticlesEffect::LookUpEffects()
{
    mbHasSlaveEffect = mbHasDeathEffect = false;
    const cIVQMEffectsManager* manager = WL::spEffectsManager;
    if (!manager)
        return;
    const std::string base(Description()->mEffectBase.ToChar());
    mbHasSlaveEffect = manager->HasVisualEffect((base + "_slave").c_str());
    mbHasDeathEffect = manager->HasVisualEffect((base + "_death").c_str());
}

// Gives an empty reference when there is no manager or description or when creation fails, so
// callers have to test it. On success the result holds its own reference and the one from the
// creation is released.
cJXAutoRefCount<cIVQMVisualEffect> cVQMModelBasedParticlesEffect::MakeEffect(const char* suffix) const
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    const tDescription* described = Description();
    if (!manager || !described)
        return effect;
    const std::string name = std::string(described->mEffectBase.ToChar()) + suffix;
    cIVQMVisualEffect* made = nullptr;
    if (manager->CreateVisualEffect(name.c_str(), &made) && made)
    {
        effect = made;
        made->Release();
    }
    return effect;
}

void cVQMModelBasedParticlesEffect::GiveSlaveParam(cIVQMVisualEffect& effect) const
{
    if (mbHasSlaveParam)
        effect.SetVoidParams(kParamSlave, &mSlaveParam, 1);
}

cKZParticle* cVQMModelBasedParticlesEffect::CreateParticle()
{
    auto* particle = new cVQMMBParticle();
    if (!mpDescription)
        return particle;
    InitEffectsParticle(*particle);
    // A particle that is not alive after its setup gets no slave, as it would have to be stopped
    // again at once.
    if (!particle->mbAlive)
        return particle;
    const tDescription& described = *mpDescription;
    particle->mAnimFrame = particle->mBankAngle = 0.0f;
    const cQ3DMatrix3& rotation = mSourceTransform.rotation;
    particle->mHeading =
        AlignsToMotion(described.mAlignMode) ? cVQMMBParticle::kUnknownHeading : HeadingOf(rotation);
    if (described.mEffectBase.Strlen() == 0)
        return particle;
    const cJXAutoRefCount<cIVQMVisualEffect> slave = MakeEffect("_slave");
    if (!slave)
        return particle;
    GiveSlaveParam(*slave);
    slave->Start(tTransitionType(mStartTransition));
    // The local reference ends with this method, so the raw pointer in the particle needs one of
    // its own. StopSlave releases it.
    slave->AddRef();
    particle->mpSlaveEffect = slave;
    return particle;
}

void cVQMModelBasedParticlesEffect::StopSlave(cVQMMBParticle& particle)
{
    cIVQMVisualEffect* slave = particle.mpSlaveEffect;
    if (!slave)
        return;
    // The pointer is cleared before the effect is stopped, so a repeated call finds nothing and
    // the reference is released only once.
    particle.mpSlaveEffect = nullptr;
    slave->Stop(tTransitionType(mStopTransition));
    slave->Release();
}

void cVQMModelBasedParticlesEffect::DestroyParticle(cKZParticle* particle)
{
    auto* model = static_cast<cVQMMBParticle*>(particle);
    if (!model)
        return;
    // Only a particle that lived out its life goes on to the chain, and the chain must have a
    // description to renew it from. It is not deleted here, since the chain owns it afterwards.
    // One that ends early is deleted.
    if (mpChainSystem && mpChainSystem->Description() && model->mAge >= model->mLife)
        HandOffParticleToChainSystem(*model);
    else
    {
        StopSlave(*model);
        // A system that was stopped hard launches no death effects.
        if (mbHasDeathEffect && mStopTransition == cIVQMVisualEffect::kTransitionSoft)
            LaunchDeathEffect(*model);
        delete model;
    }
    // Completes a stop that was put off while particles were still live; by now the last one has
    // been handed on or deleted.
    if (mpChainSystem && mLiveCount <= 0 && IsInDelayedStop())
        mpChainSystem->Stop(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMModelBasedParticlesEffect::LaunchDeathEffect(const cVQMMBParticle& particle)
{
    const cJXAutoRefCount<cIVQMVisualEffect> death = MakeEffect("_death");
    if (!death)
        return;
    cQ3DTransform at;
    at.translation = particle.mPosition;
    at.partMask = cQ3DTransform::kTranslation;
    cQ3DTransform placed = mEffectTransform;
    // The particle's position is relative to the effect, so it is combined with the effect's
    // transform to place the death effect where the particle ended.
    placed *= at;
    death->SetSourceTransform(placed);
    GiveSlaveParam(*death);
    death->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMModelBasedParticlesEffect::HandOffParticleToChainSystem(cVQMMBParticle& particle)
{
    cVQMModelBasedParticlesEffect& chain = *mpChainSystem;
    const tDescription& next = *chain.Description();
    // The age must return to zero, or the chain would find the particle already past its life. The
    // new life comes from the chain's range.
    particle.mAge = 0.0f;
    particle.mLife = float(Random().RandomDoubleRangeUniform(next.mLife.x, next.mLife.y));
    particle.mbAlive = true;
    // The slave is exchanged only when the next description names a different effect. Otherwise
    // the running one stays with the particle and continues without a break.
    if (next.mEffectBase.Strlen() != 0 && !next.mEffectBase.IsEqual(mpDescription->mEffectBase, false))
        PassSlave(particle, next);
    // A chain without a model borrows this one, so the particle keeps its look.
    if (mModel && !chain.mModel && &chain != this)
    {
        chain.mModel = mModel;
        chain.mAnimatedModel = mAnimatedModel;
    }
    if (!chain.IsStarted())
        chain.Start(cIVQMVisualEffect::kTransitionSoft);
    if (next.mFlags3 & tDescription::kParticleResetIncoming)
        chain.InitEffectsParticle(particle);
    if (next.mFlags & tDescription::kParticleRandomWalk)
    {
        // The walk belongs to the whole chain system, so each arriving particle sets it anew. A
        // velocity of (2, 5, 1) starts it at (2, 0, 1), without the vertical part.
        chain.mWalkVelocity = {particle.mVelocity.x, 0.0f, particle.mVelocity.z};
        chain.mWalkTimer = 0.0f;
        chain.UpdateRandomWalk(0.0f);
    }
    chain.AddParticle(&particle);
}

void cVQMModelBasedParticlesEffect::PassSlave(cVQMMBParticle& particle, const cVQMParticlesDescription&)
{
    cQ3DTransform effect;
    cQ3DTransform source;
    if (particle.mpSlaveEffect)
    {
        // Both transforms are read before the old slave is stopped, as its reference is released
        // there. The new slave then starts in the same place; without an old one it gets default
        // transforms.
        particle.mpSlaveEffect->GetEffectTransform(effect);
        particle.mpSlaveEffect->GetSourceTransform(source);
        StopSlave(particle);
    }
    // The chain makes the effect so that the name comes from its description, while the slave
    // parameter below is still this system's. If this fails, the particle goes on without a slave.
    const cJXAutoRefCount<cIVQMVisualEffect> slave = mpChainSystem->MakeEffect("_slave");
    if (!slave)
        return;
    slave->SetEffectTransform(effect);
    slave->SetSourceTransform(source);
    GiveSlaveParam(*slave);
    slave->Start(tTransitionType(mStartTransition));
    slave->AddRef();
    particle.mpSlaveEffect = slave;
}
