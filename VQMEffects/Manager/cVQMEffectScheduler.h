#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMEffects/Components/cVQMDecalEffect.h"
#include "VQMEffects/Manager/cVQMEffectPool.h"
#include "VQMEffects/Manager/cVQMVisualEffect.h"
#include "VQMEffects/Particles/cVQMDynamicParticleEffect.h"
#include "VQMEffects/Particles/cVQMGeometrySourcedParticlesEffect.h"
#include "VQMEffects/Particles/cVQMModelBasedParticlesEffect.h"
#include "VQMEffects/Particles/cVQMParticlesEffect.h"
#include "VQMEffects/Records/cVQMEffectDescription.h"
#include "VQMEffects/Records/cVQMEffectsCollection.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class cIVQMComponentEffect;
class cIVQMVisualEffectOwner;
struct cVQMGlobalEffectParams;

// Decides which components of the running effects exist: takes effects
// from the pool and gives them back once they have finished and nobody
// else holds them, builds each new effect's components for the level of
// detail and priority level, and trims and adds components as the zoom
// changes. The effects manager owns it and tells it the levels.
class cVQMEffectScheduler
{
public:
    using tDescriptionRec = cVQMEffectDescription::cDescriptionRec;

    // New effects are built in at most this many rounds per activation:
    // each round builds the effects the previous one nested.
    static constexpr int32 kActivationRounds = 10;
    static constexpr uint32 kSelectSeed = 4357;
    static constexpr int32 kDefaultPriorityLevel = 5;
    // A select group's members share this many chances.
    static constexpr uint32 kSelectChances = 65536;
    // What each particle shell after the first is told: its offset.
    static constexpr cIVQMVisualEffect::tParamType kShellOffsetParam = 257;
    // The emission and size scales of a component at the level of detail.
    static constexpr cIVQMVisualEffect::tParamType kLODScaleParam = 258;

    // What the manager holds the scheduling to.
    struct cLevels
    {
        int32 mLOD = 1;
        int32 mPreviousLOD = 1;
        int32 mPriorityLevel = kDefaultPriorityLevel;
        // Every component is made anew from the descriptions as they now are.
        bool mbRecreate = false;
        bool mbViewReady = false;
    };

    using tKeyBindings = std::map<cVQMEffectsCollection::cEffectKey, int32>;

    // The collection and the key bindings are the manager's, read as they
    // stand at each pass.
    cVQMEffectScheduler(const cVQMEffectsCollection& collection, const tKeyBindings& keyBindings,
                        cIVQMVisualEffectOwner* owner);
    cVQMEffectScheduler(const cVQMEffectScheduler&) = delete;
    cVQMEffectScheduler& operator=(const cVQMEffectScheduler&) = delete;

    cLevels& Levels() { return mLevels; }
    // The manager's, handed to every particle system made.
    void SetGlobalParams(const cVQMGlobalEffectParams* params) { mpGlobalParams = params; }
    const cLevels& Levels() const { return mLevels; }

    // The description of the name (lower case) with the highest priority
    // from 1 to the priority level, the first met on a tie; -1 for none.
    int32 DescriptionForName(const std::string& name) const;
    bool QualifiesAtPriority(int32 index) const;

    // A visual effect from the pool, new until the next activation.
    cVQMVisualEffect* NewVisualEffect();
    // Builds the new effects' components; nothing while recycling.
    void ActivateNewVisualEffects();
    // Stops hard the active effects only the pool holds; new effects wait
    // for the next recycling pass.
    void KillOrphanedEffects();
    // Rebuilds every active effect for the levels, once the view is up.
    void UpdateActiveVisualEffects();
    void UpdateVisualEffect(cVQMVisualEffect& effect, bool isNew);
    // Hands the component its emission and size scales at the level of detail.
    void UpdateLODScale(const tDescriptionRec& record, cIVQMComponentEffect& component) const;
    // The component the record makes, with one reference for the caller;
    // null when it makes none.
    cJXAutoRefCount<cIVQMComponentEffect> CreateComponentFromDescription(const tDescriptionRec& record);
    // Gives the pool back the finished effects only it holds, then
    // activates what waits.
    void DeactivateUnusedVisualEffects();
    // Stops every effect made and empties the pools.
    void Shutdown();

    // The effects active now, in order.
    std::vector<cVQMVisualEffect*> ActiveEffects() const;
    int32 RunningEffects() const { return mRunningEffects; }
    int32 NewCount() const { return int32(mNewEffects.size()); }
    int32 ActiveCount() const { return int32(mEffects.Active().size()); }
    int32 FreeCount() const { return int32(mEffects.Free().size()); }
    using tParticleSystems = cVQMEffectPool<cVQMParticlesEffect>;
    const tParticleSystems& ParticleSystems() const { return mParticleSystems; }
    const cVQMEffectPool<cVQMModelBasedParticlesEffect>& ModelParticleSystems() const
    {
        return mModelParticleSystems;
    }
    const cVQMEffectPool<cVQMGeometrySourcedParticlesEffect>& GeometryParticleSystems() const
    {
        return mGeometryParticleSystems;
    }
    int32 TotalCount() const { return int32(mEffects.Size()); }
    const cVQMEffectPool<cVQMDecalEffect>& Decals() const { return mDecals; }
    const cVQMEffectPool<cVQMDynamicParticleEffect>& DynamicParticles() const { return mDynamicParticles; }

private:
    const cVQMEffectDescription* DescriptionOf(const cVQMVisualEffect& effect) const;
    bool AtLOD(const tDescriptionRec& record, int32 lod) const;
    void TrimComponents(cVQMVisualEffect& effect, const cVQMEffectDescription* description);
    void ResolveAgain(cVQMVisualEffect& effect) const;
    void BuildComponents(cVQMVisualEffect& effect, const cVQMEffectDescription& description, bool isNew);
    bool IsResolved(const tDescriptionRec& record) const;
    bool IsCandidate(const tDescriptionRec& record, bool isNew) const;
    bool WinsItsSelectGroup(const tDescriptionRec& record);
    void AddBuiltComponent(cVQMVisualEffect& effect, const tDescriptionRec& record, int32 index, bool isNew);
    cJXAutoRefCount<cIVQMComponentEffect> NestedEffect(const tDescriptionRec& record);
    cJXAutoRefCount<cIVQMComponentEffect> DescribedComponent(const tDescriptionRec& record) const;
    cVQMDecalEffect* NewDecalEffect();
    cVQMDynamicParticleEffect* NewDynamicParticleEffect();
    cJXAutoRefCount<cIVQMComponentEffect> ParticleSystem(const tDescriptionRec& record);
    // A system of the description's kind from its pool, described.
    cVQMParticlesEffect* DescribedParticleSystem(cVQMParticlesDescription* description);
    // Model-based systems of chained records continue each other's particles.
    void ExtendChain(const tDescriptionRec& record, cVQMParticlesEffect* system);
    bool Recycled(int32 index, bool& freed);
    void SweepComponentPools();

    const cVQMEffectsCollection& mCollection;
    const tKeyBindings& mKeyBindings;
    cIVQMVisualEffectOwner* mpOwner;
    cLevels mLevels;
    cVQMEffectPool<cVQMVisualEffect> mEffects;
    cVQMEffectPool<cVQMVisualEffect>::tIndices mNewEffects;
    // Plain, model-based and geometry-sourced particle systems, decals and
    // dynamic particles each have a pool beside the effects'.
    tParticleSystems mParticleSystems;
    cVQMEffectPool<cVQMModelBasedParticlesEffect> mModelParticleSystems;
    cVQMEffectPool<cVQMGeometrySourcedParticlesEffect> mGeometryParticleSystems;
    // The last model-based system of the chain the build under way is making.
    cVQMModelBasedParticlesEffect* mpChainEnd = nullptr;
    cVQMEffectPool<cVQMDecalEffect> mDecals;
    cVQMEffectPool<cVQMDynamicParticleEffect> mDynamicParticles;
    const cVQMGlobalEffectParams* mpGlobalParams = nullptr;
    cJXRandomSuper mSelectRandom{kSelectSeed};
    // The select group of the build under way and its roll.
    uint16 mSelectGroup = 0;
    uint32 mSelectRoll = 0;
    uint32 mSelectSum = 0;
    bool mbRecycling = false;
    int32 mRunningEffects = 0;
    // A nested effect's name in lower case, kept to reuse its storage.
    std::string mNameScratch;
};
