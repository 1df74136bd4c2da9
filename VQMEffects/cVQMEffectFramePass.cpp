#include "VQMEffects/cVQMEffectFramePass.h"

#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/VQMParticleDensity.h"
#include "VQMEffects/cVQMDecalEffect.h"
#include "VQMEffects/cVQMEffectScheduler.h"
#include "VQMEffects/cVQMGlobalEffectParams.h"

cVQMEffectFramePass::tSortAxis cVQMEffectFramePass::SortAxisForRotation(int32 rotation)
{
    switch (rotation)
    {
    case 1:
        return tSortAxis::kMinusX;
    case 2:
        return tSortAxis::kMinusZ;
    case 3:
        return tSortAxis::kPlusX;
    default:
        return tSortAxis::kPlusZ;
    }
}

bool cVQMEffectFramePass::Run(const cFrame& frame, cVQMEffectScheduler& scheduler,
                              cVQMGlobalEffectParams& params)
{
    const cIVQMRenderProperties* properties = frame.mpProperties;
    if (properties && properties->BoolValue(cIVQMRenderProperties::kRenderSnapshot))
        return false;
    // The effect maps show over the terrain when asked to.
    // Waits for: the effect maps (`cVQMEffectMaps`)
    mSortAxis = SortAxisForRotation(frame.mRotation);
    if (properties)
        AdaptDensity(*properties, params);
    DrawParticleSystems(frame);
    UpdateDecals(frame, scheduler);
    // A running screen flash is drawn and a running tint advances.
    // Waits for: the effect events: shakes, flashes, tints, the snowline and the cheat (`cVQMEffectEvents`)
    scheduler.DeactivateUnusedVisualEffects();
    return true;
}

void cVQMEffectFramePass::AdaptDensity(const cIVQMRenderProperties& properties,
                                       cVQMGlobalEffectParams& params) const
{
    using tProperty = cIVQMRenderProperties;
    const cVQMDensityLimits limits{float(properties.IntValue(tProperty::kMaxParticlesTarget)),
                                   properties.FloatValue(tProperty::kParticleDamping),
                                   properties.FloatValue(tProperty::kParticleDensity)};
    params.mDensity = VQMAdaptedParticleDensity(limits, mDrawnParticles, params.mDensity);
}

void cVQMEffectFramePass::DrawParticleSystems(const cFrame&)
{
    mDrawnParticles = 0;
    mDrawnParticleSystems = 0;
    // The started systems inside the view frustum (or marked "noCull") are
    // drawn back to front along the sort axis, adding up the particles
    // drawn; those outside simulate without drawing; "kShowBoundingBoxes"
    // outlines the drawn ones.
    // Waits for: the particle systems (`cVQMParticlesEffect`)
}

void cVQMEffectFramePass::UpdateDecals(const cFrame& frame, const cVQMEffectScheduler& scheduler)
{
    mDrawnDecals = 0;
    const cVQMEffectPool<cVQMDecalEffect>& decals = scheduler.Decals();
    for (const int32 index : decals.Active())
    {
        cVQMDecalEffect* decal = decals.At(index);
        if (!decal->IsStarted())
            continue;
        decal->Update(frame.mSeconds);
        ++mDrawnDecals;
    }
}
