/*
 * Carries out the effects' work for one drawn frame. Run sets the density from the previous
 * frame's particle count, sorts started particle systems into a draw list and a culled list,
 * updates both, then updates the decals and lets the events object handle flash and tint. The sort
 * axis has to be chosen before the sort keys are computed, and the old particle count has to be
 * read before drawing resets it.
 */
#include "VQMEffects/Manager/cVQMEffectFramePass.h"

#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/Components/cVQMDecalEffect.h"
#include "VQMEffects/Manager/cVQMEffectEvents.h"
#include "VQMEffects/Manager/cVQMEffectMaps.h"
#include "VQMEffects/Manager/cVQMEffectScheduler.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Particles/VQMParticleDensity.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"

#include <algorithm>

// Rotation 0 and values outside 0 to 3 fall to the plus Z axis.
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
    // Leaving first keeps the density, the counters and the recycling untouched by a snapshot.
    // Without properties the frame is treated as an ordinary one.
    if (properties && properties->BoolValue(cIVQMRenderProperties::kRenderSnapshot))
        return false;
    // The effect maps show over the terrain when asked to.
    if (cIVQMDrawContext* context = frame.mpShownMaps ? frame.mpContext : nullptr)
        frame.mpShownMaps->DrawTerrainMaps(*context);
    mSortAxis = SortAxisForRotation(frame.mRotation);
    if (properties)
        AdaptDensity(*properties, params);
    DrawParticleSystems(frame, scheduler);
    UpdateDecals(frame, scheduler);
    if (frame.mpEvents)
        frame.mpEvents->RunFrame(frame.mpContext, properties, frame.mScreenSeconds, frame.mZoom);
    // Comes last so that effects finished by the updates above can be recycled in the same frame;
    // it also activates effects still waiting to be built.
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
    // The new density builds on the current one, so the adjustment carries on from frame to frame.
    params.mDensity = VQMAdaptedParticleDensity(limits, mDrawnParticles, params.mDensity);
}

void cVQMEffectFramePass::DrawParticleSystems(const cFrame& frame, const cVQMEffectScheduler& scheduler)
{
    using tProperty = cIVQMRenderProperties;
    const cIVQMRenderProperties* properties = frame.mpProperties;
    SortParticleSystems(frame, scheduler);
    mDrawnParticles = 0;
    // With the property off, neither list is updated: the simulation stands still and the particle
    // count stays 0.
    if (!properties || properties->BoolValue(tProperty::kRenderParticleEffects))
    {
        for (const auto& [key, system] : mDrawList)
        {
            system->Update(frame.mSeconds, frame.mpContext);
            mDrawnParticles += uint32(system->LiveCount());
        }
        // Those out of view go on simulating without drawing.
        for (auto culled = mCulled.rbegin(); culled != mCulled.rend(); ++culled)
            (*culled)->Update(frame.mSeconds, nullptr);
    }
    if (properties && properties->BoolValue(tProperty::kShowBoundingBoxes))
        ShowBoundingBoxes(frame);
    mDrawnParticleSystems = int32(mDrawList.size());
}

void cVQMEffectFramePass::SortParticleSystems(const cFrame& frame, const cVQMEffectScheduler& scheduler)
{
    mDrawList.clear();
    mCulled.clear();
    const cIVQMDrawContext* context = frame.mpContext;
    // Without a context or view utilities nothing is culled, and all started systems that have a
    // description go on the draw list.
    const cIVQMViewUtilities* view = context ? context->GetViewUtilities() : nullptr;
    // The three pools share one list before sorting, so that their systems interleave by depth
    // instead of being drawn kind after kind.
    SortPool(scheduler.ParticleSystems(), view);
    SortPool(scheduler.ModelParticleSystems(), view);
    SortPool(scheduler.GeometryParticleSystems(), view);
    // The smallest key is drawn first. std::sort is not stable, so systems with equal keys have no
    // fixed order between them.
    std::sort(mDrawList.begin(), mDrawList.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

template <class T>
void cVQMEffectFramePass::SortPool(const cVQMEffectPool<T>& systems, const cIVQMViewUtilities* view)
{
    for (const int32 index : systems.Active())
    {
        cVQMParticlesEffect* system = systems.At(index);
        const cVQMParticlesDescription* description = system->Description();
        if (!system->IsStarted() || !description)
            continue;
        const cQ3DBoundingBox& box = system->BoundingBox();
        const bool noCull = description->mFlags & cVQMParticlesDescription::kParticleNoCull;
        // An empty box cannot be tested against the frustum, so such a system is drawn rather than
        // culled.
        if (!noCull && view && !box.IsEmpty() &&
            !view->IsBoundingBoxInDrawFrustum(&box.minimum.x, &box.maximum.x))
            mCulled.push_back(system);
        else
            mDrawList.emplace_back(SortKey(*system), system);
    }
}

float cVQMEffectFramePass::SortKey(const cVQMParticlesEffect& system) const
{
    // Along minus X, a centre at x = 50 gets key -50 and one at 20 gets -20, so the one at 50 is
    // drawn first. A positive offset moves a system later in the order.
    const cQ3DVector3& centre = system.EmitterCentre();
    const float offset = system.Description()->mSortOffset;
    switch (mSortAxis)
    {
    case tSortAxis::kMinusX:
        return -centre.x + offset;
    case tSortAxis::kMinusZ:
        return -centre.z + offset;
    case tSortAxis::kPlusX:
        return centre.x + offset;
    default:
        return centre.z + offset;
    }
}

void cVQMEffectFramePass::ShowBoundingBoxes(const cFrame& frame) const
{
    cIVQMDrawContext* context = frame.mpContext;
    if (!context)
        return;
    const cQ3DVector4 kBoxColor{0.0f, 1.0f, 0.0f, 0.3f};
    for (const auto& [key, system] : mDrawList)
        context->DrawBoundingBox(system->BoundingBox(), kBoxColor);
}

void cVQMEffectFramePass::UpdateDecals(const cFrame& frame, const cVQMEffectScheduler& scheduler)
{
    mDrawnDecals = 0;
    const cVQMEffectPool<cVQMDecalEffect>& decals = scheduler.Decals();
    for (const int32 index : decals.Active())
    {
        cVQMDecalEffect* decal = decals.At(index);
        // A stopped decal stays on the active list until the scheduler sweeps its pool, so it has
        // to be skipped here.
        if (!decal->IsStarted())
            continue;
        decal->Update(frame.mSeconds);
        ++mDrawnDecals;
    }
}
