/*
 * Builds effects from their descriptions, keeps their components matched to the current level of
 * detail and recycles both through pools. New effects wait on mNewEffects until
 * ActivateNewVisualEffects moves them to the active list and builds them.
 * UpdateActiveVisualEffects trims and adds components as the levels change, and
 * DeactivateUnusedVisualEffects returns finished effects and stopped components to the free lists.
 * Each pool holds one reference to its objects, so a count of one means nothing else uses them.
 * The select and chain members are working state that BuildComponents resets for each effect.
 */
#include "VQMEffects/Manager/cVQMEffectScheduler.h"

#include "VQMEffects/Components/cIVQMComponentEffect.h"
#include "VQMEffects/Records/VQMEffectNames.h"
#include "VQMEffects/Records/cIVQMComponentDescription.h"
#include "VQMEffects/Records/cVQMEffectsCollection.h"
#include "VQMEffects/Records/tVQMComponentEffectType.h"

#include <algorithm>

namespace
{
using tTransition = cIVQMVisualEffect::tTransitionType;

// The share of the way from the record's first level of detail to its last.
float LODFraction(const cVQMEffectDescription::cDescriptionRec& record, int32 lod)
{
    // The end level is exclusive: a range from 2 to 6 has 5 as its last level, and level 3 gives
    // 1/3. A range of a single level gives 0 instead of dividing by zero. Callers have already
    // checked that lod is in range, which keeps the result within 0 to 1.
    const int32 first = record.mLODBegin;
    const int32 last = int32(record.mLODEnd) - 1;
    return first < last ? float(lod - first) / float(last - first) : 0.0f;
}

float Between(const float (&range)[2], float t)
{
    return range[0] + (range[1] - range[0]) * t;
}

// Moves the stopped components only the pool holds to its free list,
// keeping the order of both lists.
template <class T> void SweepPool(cVQMEffectPool<T>& pool)
{
    // The predicate also fills the free list. std::erase_if tests each index exactly once, so none
    // is put there twice. A stopped component that an effect still references stays active.
    std::erase_if(pool.Active(),
                  [&pool](int32 index)
                  {
                      if (!pool.OnlyPoolHolds(index) || pool.At(index)->IsStarted())
                          return false;
                      pool.Free().push_back(index);
                      return true;
                  });
}
} // namespace

cVQMEffectScheduler::cVQMEffectScheduler(const cVQMEffectsCollection& collection,
                                         const tKeyBindings& keyBindings, cIVQMVisualEffectOwner* owner)
    : mCollection(collection), mKeyBindings(keyBindings), mpOwner(owner)
{
}

bool cVQMEffectScheduler::QualifiesAtPriority(int32 index) const
{
    if (index < 0 || index >= mCollection.Effects().Size())
        return false;
    const uint32 priority = mCollection.Effects().At(index).mPriority;
    // Priority 0 never qualifies; at level 2, priorities 1 and 2 do and 3 does not. Widening to 64
    // bits keeps a large unsigned priority positive in the comparison.
    return priority >= 1 && int64(priority) <= mLevels.mPriorityLevel;
}

// Picks the highest priority that qualifies: of entries with priorities 1, 2 and 3, level 2 gets
// the second. The first entry wins a tie, and kNoDescription comes back when none qualifies.
int32 cVQMEffectScheduler::DescriptionForName(const std::string& name) const
{
    const cVQMEffectTable& effects = mCollection.Effects();
    int32 chosen = cVQMVisualEffect::kNoDescription;
    for (const int32 index : effects.EntriesOf(name))
        if (QualifiesAtPriority(index) && (chosen == cVQMVisualEffect::kNoDescription ||
                                           effects.At(index).mPriority > effects.At(chosen).mPriority))
            chosen = index;
    return chosen;
}

cVQMVisualEffect* cVQMEffectScheduler::NewVisualEffect()
{
    // The index goes on the list of new effects, not on the active one, so making an effect does
    // not lengthen an active list being walked.
    return mEffects.Take(mNewEffects, [this] { return new cVQMVisualEffect(mpOwner); });
}

void cVQMEffectScheduler::ActivateNewVisualEffects()
{
    // Inserting while DeactivateUnusedVisualEffects erases from the active list would break that
    // erase. It calls this method again once it has cleared the flag.
    if (mbRecycling)
        return;
    auto& active = mEffects.Active();
    // The limit on rounds ends the building of effects that nest themselves, which would otherwise
    // never finish. Those left over stay on the new list for the next call.
    for (int32 round = 0; round < kActivationRounds && !mNewEffects.empty(); ++round)
    {
        const size_t first = active.size();
        active.insert(active.end(), mNewEffects.begin(), mNewEffects.end());
        mNewEffects.clear();
        // Effects nested meanwhile go on the new list for the next round;
        // those a component makes and activates at once are built already.
        const size_t end = active.size();
        // Indices are used rather than iterators because an activation during the build can append
        // to the active list and move its storage.
        for (size_t i = first; i < end; ++i)
            UpdateVisualEffect(*mEffects.At(active[i]), true);
    }
}

void cVQMEffectScheduler::UpdateActiveVisualEffects()
{
    if (!mLevels.mbViewReady)
        return;
    const auto& active = mEffects.Active();
    // The end is fixed before the loop, so effects activated during it, which are already built,
    // are not updated a second time.
    const size_t end = active.size();
    for (size_t i = 0; i < end; ++i)
        UpdateVisualEffect(*mEffects.At(active[i]), false);
    ActivateNewVisualEffects();
}

void cVQMEffectScheduler::UpdateVisualEffect(cVQMVisualEffect& effect, bool isNew)
{
    // On recreation the null description drops the components made from records. This has to
    // precede ResolveAgain, because their record indices refer to the description the effect had
    // until now.
    TrimComponents(effect, mLevels.mbRecreate ? nullptr : DescriptionOf(effect));
    if (mLevels.mbRecreate)
        ResolveAgain(effect);
    const cVQMEffectDescription* description = DescriptionOf(effect);
    // An effect left without a description keeps just the components added by hand.
    if (!description)
        return;
    BuildComponents(effect, *description, isNew);
    // Comes after the build so that the components just made are present when the parameters are
    // applied.
    effect.ApplyParams();
}

const cVQMEffectDescription* cVQMEffectScheduler::DescriptionOf(const cVQMVisualEffect& effect) const
{
    const int32 index = effect.DescriptionIndex();
    const cVQMEffectTable& effects = mCollection.Effects();
    return index >= 0 && index < effects.Size() ? &effects.At(index) : nullptr;
}

bool cVQMEffectScheduler::AtLOD(const tDescriptionRec& record, int32 lod) const
{
    // The range is half open: 2 to 4 covers levels 2 and 3, so a record beginning at 4 can follow
    // without overlap.
    return lod >= record.mLODBegin && lod < record.mLODEnd;
}

// Components added by hand stay; the others stay while their record is in
// range, and none stays when everything is made anew.
void cVQMEffectScheduler::TrimComponents(cVQMVisualEffect& effect, const cVQMEffectDescription* description)
{
    const auto recordOf =
        [description](const cVQMVisualEffect::cComponentRec& component) -> const tDescriptionRec*
    {
        if (!description || size_t(component.mRecordIndex) >= description->mComponents.size())
            return nullptr;
        return &description->mComponents[size_t(component.mRecordIndex)];
    };
    effect.DropComponents(
        [&](const cVQMVisualEffect::cComponentRec& component)
        {
            // A negative record index marks a component that was added by hand.
            if (component.mRecordIndex < 0)
                return false;
            const tDescriptionRec* record = recordOf(component);
            return !record || !AtLOD(*record, mLevels.mLOD);
        });
    // The scales depend on the level of detail alone, so an unchanged level leaves nothing to
    // update.
    if (mLevels.mLOD == mLevels.mPreviousLOD)
        return;
    for (const cVQMVisualEffect::cComponentRec& component : effect.Components())
        if (const tDescriptionRec* record = component.mRecordIndex < 0 ? nullptr : recordOf(component))
            UpdateLODScale(*record, *component.mpEffect);
}

// The effect's flags and start message stay as they were read.
void cVQMEffectScheduler::ResolveAgain(cVQMVisualEffect& effect) const
{
    if (!effect.Name().empty())
    {
        // The same name can lead to another description, or to none, once the priority level has
        // changed.
        effect.SetDescriptionIndex(DescriptionForName(effect.Name()));
        return;
    }
    const auto bound = mKeyBindings.find(effect.Key());
    // A key is bound to one description, so unlike a name it has no other entry to fall back on
    // when that one does not qualify.
    const bool qualifies = bound != mKeyBindings.end() && QualifiesAtPriority(bound->second);
    effect.SetDescriptionIndex(qualifies ? bound->second : cVQMVisualEffect::kNoDescription);
}

void cVQMEffectScheduler::BuildComponents(cVQMVisualEffect& effect, const cVQMEffectDescription& description,
                                          bool isNew)
{
    // Group 0 means no group, so starting from it makes the first grouped record roll afresh for
    // each effect.
    mSelectGroup = 0;
    mSelectRoll = 0;
    mSelectSum = 0;
    mpChainEnd = nullptr;
    for (size_t j = 0; j < description.mComponents.size(); ++j)
    {
        const tDescriptionRec& record = description.mComponents[j];
        if (!IsResolved(record) || !IsCandidate(record, isNew))
            continue;
        // A chosen member out of range still uses up its group's choice.
        if (record.mSelectGroup != 0 && !WinsItsSelectGroup(record))
            continue;
        if (AtLOD(record, mLevels.mLOD))
            AddBuiltComponent(effect, record, int32(j), isNew);
    }
    mpChainEnd = nullptr;
}

// An index outside its kind's table counts as never resolved, so that it
// takes no part in its select group's choice either.
bool cVQMEffectScheduler::IsResolved(const tDescriptionRec& record) const
{
    if (record.mIndex < 0)
        return false;
    switch (record.mType)
    {
    case kVQMComponentParticles:
        return record.mIndex < mCollection.Particles().Size();
    case kVQMComponentDecal:
        return record.mIndex < mCollection.Decals().Size();
    case kVQMComponentVisualEffect:
        // NestedEffect finds its description by name, so the index has no table to be checked
        // against.
        return true;
    case kVQMComponentDynamicParticles:
        return record.mIndex < mCollection.DynamicParticles().Size();
    default:
        return IsDescribedComponentKind(record.mType) &&
               record.mIndex < mCollection.ComponentDescriptions(record.mType).Size();
    }
}

bool cVQMEffectScheduler::IsCandidate(const tDescriptionRec& record, bool isNew) const
{
    // A new or recreated effect considers all its records. Otherwise only a range just entered
    // counts: for levels 2 and 3, going from 1 to 2 builds the component, while going from 2 to 3
    // does not, as it exists already.
    return isNew || mLevels.mbRecreate ||
           (AtLOD(record, mLevels.mLOD) && !AtLOD(record, mLevels.mPreviousLOD));
}

// One roll serves a whole group, and the first member whose running sum reaches it wins. With
// probabilities 30 and 70 and a roll of 45, the sums are 30, which loses, and 100, which wins.
// Members have to follow one another, because a record of another non-zero group in between starts
// a new roll.
bool cVQMEffectScheduler::WinsItsSelectGroup(const tDescriptionRec& record)
{
    if (record.mSelectGroup != mSelectGroup)
    {
        mSelectRoll = mSelectRandom.RandomUint32Uniform(kSelectChances);
        mSelectSum = 0;
        mSelectGroup = record.mSelectGroup;
    }
    mSelectSum += record.mProbability;
    if (mSelectSum < mSelectRoll)
        return false;
    // After a win the roll is raised, so later members lose as long as the running sum stays below
    // kSelectChances.
    mSelectRoll = kSelectChances;
    return true;
}

void cVQMEffectScheduler::AddBuiltComponent(cVQMVisualEffect& effect, const tDescriptionRec& record,
                                            int32 index, bool isNew)
{
    const cJXAutoRefCount<cIVQMComponentEffect> component = CreateComponentFromDescription(record);
    // A record that makes nothing is neither placed nor started.
    if (!component)
        return;
    UpdateLODScale(record, *component);
    const uint32 flags =
        (record.mFlags & tDescriptionRec::kIgnoreLength) ? cVQMVisualEffect::cComponentRec::kIgnoreLength : 0;
    effect.AddComponent(component, record.mTransform, index, flags);
    // A component joining an effect that is already running has to be started here: softly when
    // the effect is new, hard when a level change or recreation brought it in.
    if (effect.IsStarted() && !effect.IsStopping())
        component->Start(isNew ? tTransition::kTransitionSoft : tTransition::kTransitionHard);
}

void cVQMEffectScheduler::UpdateLODScale(const tDescriptionRec& record, cIVQMComponentEffect& component) const
{
    // An emit scale from 1.0 to 0.4 at a fraction of 1/3 gives 0.8. The component expects the emit
    // scale first and the size scale second.
    const float t = LODFraction(record, mLevels.mLOD);
    const float scales[2] = {Between(record.mEmitScale, t), Between(record.mSizeScale, t)};
    component.SetFloatParams(kLODScaleParam, scales, 2);
}

cJXAutoRefCount<cIVQMComponentEffect>
cVQMEffectScheduler::CreateComponentFromDescription(const tDescriptionRec& record)
{
    switch (record.mType)
    {
    case kVQMComponentParticles:
        return ParticleSystem(record);
    case kVQMComponentDecal:
    {
        cVQMDecalEffect* decal = NewDecalEffect();
        decal->SetDescription(mCollection.Decals().At(record.mIndex));
        // The pool keeps its own reference beside the returned one, so the decal cannot be swept
        // until the effect has let go of it.
        return static_cast<cIVQMComponentEffect*>(decal);
    }
    case kVQMComponentVisualEffect:
        return NestedEffect(record);
    case kVQMComponentDynamicParticles:
    {
        cVQMDynamicParticleEffect* particle = NewDynamicParticleEffect();
        particle->SetDescription(mCollection.DynamicParticles().At(record.mIndex));
        return static_cast<cIVQMComponentEffect*>(particle);
    }
    default:
        return IsDescribedComponentKind(record.mType) ? DescribedComponent(record) : nullptr;
    }
}

cJXAutoRefCount<cIVQMComponentEffect> cVQMEffectScheduler::NestedEffect(const tDescriptionRec& record)
{
    VQMLowerEffectNameInto(mNameScratch, record.mName.ToChar());
    // The nested effect goes on the new list and gets its own components in a later activation
    // round.
    cVQMVisualEffect* nested = NewVisualEffect();
    // The name is set even if no description qualifies, so that ResolveAgain can look it up again
    // at another priority level.
    nested->SetName(mNameScratch);
    const int32 description = DescriptionForName(mNameScratch);
    nested->SetDescriptionIndex(description);
    if (description != cVQMVisualEffect::kNoDescription)
        nested->SetDescription(mCollection.Effects().At(description));
    return static_cast<cIVQMComponentEffect*>(nested);
}

cVQMDecalEffect* cVQMEffectScheduler::NewDecalEffect()
{
    return mDecals.Take(mDecals.Active(),
                        []
                        {
                            // Runs only when no free decal is left, so Init happens once per
                            // object; a reused decal gets its new description from the caller.
                            cVQMDecalEffect* decal = new cVQMDecalEffect();
                            decal->Init();
                            return decal;
                        });
}

cVQMDynamicParticleEffect* cVQMEffectScheduler::NewDynamicParticleEffect()
{
    return mDynamicParticles.Take(mDynamicParticles.Active(),
                                  []
                                  {
                                      cVQMDynamicParticleEffect* particle = new cVQMDynamicParticleEffect();
                                      particle->Init();
                                      return particle;
                                  });
}

namespace
{
// A system from the pool, made ready the first time.
template <class T> T* TakeParticleSystem(cVQMEffectPool<T>& pool, const cVQMGlobalEffectParams* params)
{
    return pool.Take(pool.Active(),
                     [params]
                     {
                         T* fresh = new T();
                         // Handed over only when a system is made; one reused from the free list
                         // is not given the pointer again.
                         fresh->SetGlobalParams(params);
                         fresh->Init();
                         return fresh;
                     });
}
} // namespace

// Each shell a system of its own from the pool; the record holds the last.
cJXAutoRefCount<cIVQMComponentEffect> cVQMEffectScheduler::ParticleSystem(const tDescriptionRec& record)
{
    if (!IsResolved(record))
        return nullptr;
    cVQMParticlesDescription* description = mCollection.Particles().At(record.mIndex);
    if (!description)
        return nullptr;
    cJXAutoRefCount<cIVQMComponentEffect> made;
    // With three shells and a spacing of 2, the second and third get offsets of 2 and 4. A shell
    // count of 0 returns null, and AddBuiltComponent then adds nothing.
    for (uint32 shell = 0; shell < record.mShellCount; ++shell)
    {
        cVQMParticlesEffect* system = DescribedParticleSystem(description);
        if (shell > 0)
        {
            const float offset = float(shell) * float(record.mShellSpacing);
            system->SetFloatParams(kShellOffsetParam, &offset, 1);
        }
        ExtendChain(record, system);
        made = static_cast<cIVQMComponentEffect*>(system);
    }
    return made;
}

cVQMParticlesEffect* cVQMEffectScheduler::DescribedParticleSystem(cVQMParticlesDescription* description)
{
    cVQMParticlesEffect* system = nullptr;
    // Without the model flag the dice size does not matter. ExtendChain tests the same flag and
    // size before its cast, so the two methods have to agree on which pool a system comes from.
    if (!(description->mFlags3 & cVQMParticlesDescription::kParticleModel))
        system = TakeParticleSystem(mParticleSystems, mpGlobalParams);
    else if (description->mDiceSize != 0.0f)
        system = TakeParticleSystem(mGeometryParticleSystems, mpGlobalParams);
    else
        system = TakeParticleSystem(mModelParticleSystems, mpGlobalParams);
    system->SetDescription(description);
    return system;
}

void cVQMEffectScheduler::ExtendChain(const tDescriptionRec& record, cVQMParticlesEffect* system)
{
    const cVQMParticlesDescription* description = system->Description();
    const bool modelBased = description &&
                            (description->mFlags3 & cVQMParticlesDescription::kParticleModel) &&
                            description->mDiceSize == 0.0f;
    if (!modelBased || !(record.mFlags & tDescriptionRec::kParticleSequence))
    {
        // A system that cannot be chained, or whose record is not part of a sequence, ends the
        // chain, so later records start a new one.
        mpChainEnd = nullptr;
        return;
    }
    auto* model = static_cast<cVQMModelBasedParticlesEffect*>(system);
    // Sequence records A, B and C link A to B and B to C, and only A keeps its own emission.
    // Successive shells of one record are linked in the same way.
    if (mpChainEnd)
    {
        mpChainEnd->SetChainSystem(model);
        model->SuppressEmission();
    }
    mpChainEnd = model;
}

cJXAutoRefCount<cIVQMComponentEffect>
cVQMEffectScheduler::DescribedComponent(const tDescriptionRec& record) const
{
    const cVQMEffectsCollection::cCompDescsRec& table = mCollection.ComponentDescriptions(record.mType);
    if (!IsResolved(record) || !table.At(record.mIndex))
        return nullptr;
    cIVQMComponentEffect* made = table.At(record.mIndex)->Instantiate();
    // The smart pointer takes its own reference, so the one that came with Instantiate is released
    // below. No pool of the scheduler keeps these components.
    cJXAutoRefCount<cIVQMComponentEffect> component(made);
    if (made)
        made->Release();
    return component;
}

void cVQMEffectScheduler::KillOrphanedEffects()
{
    mRunningEffects = 0;
    mbRecycling = true;
    for (const int32 index : mEffects.Active())
        if (mEffects.OnlyPoolHolds(index))
            mEffects.At(index)->Stop(cIVQMVisualEffect::kTransitionHard);
}

void cVQMEffectScheduler::DeactivateUnusedVisualEffects()
{
    mRunningEffects = 0;
    mbRecycling = true;
    auto& active = mEffects.Active();
    bool freed = false;
    std::erase_if(active, [&](int32 index) { return Recycled(index, freed); });
    // Recycling an effect is what frees components here, so without it the sweep is skipped.
    // Components dropped by a level change wait until an effect is next recycled.
    if (freed)
        SweepComponentPools();
    // Has to be cleared before the call below, which would otherwise return at once and leave the
    // new effects waiting.
    mbRecycling = false;
    ActivateNewVisualEffects();
}

// Whether the effect went back to the free list.
bool cVQMEffectScheduler::Recycled(int32 index, bool& freed)
{
    cVQMVisualEffect& effect = *mEffects.At(index);
    if (!effect.CheckIfStopped())
    {
        ++mRunningEffects;
        return false;
    }
    // A stopped effect that something else still holds stays active, though not counted as
    // running, since its holder may start it again.
    if (!mEffects.OnlyPoolHolds(index))
        return false;
    // Take hands out a free object as it was left, so the effect has to be recycled before its
    // index goes on the free list.
    effect.Recycle();
    mEffects.Free().push_back(index);
    freed = true;
    return true;
}

void cVQMEffectScheduler::SweepComponentPools()
{
    // Components only their pool holds and that have stopped go back to
    // its free list.
    SweepPool(mParticleSystems);
    SweepPool(mModelParticleSystems);
    SweepPool(mGeometryParticleSystems);
    SweepPool(mDynamicParticles);
    SweepPool(mDecals);
}

void cVQMEffectScheduler::Shutdown()
{
    // Effects go first because they hold references to components in the other pools. ForEach also
    // reaches the effects that are free or waiting to be activated.
    mEffects.ForEach([](cVQMVisualEffect& effect) { effect.Shutdown(); });
    mEffects.Clear();
    mDecals.ForEach([](cVQMDecalEffect& decal) { decal.Shutdown(); });
    mDecals.Clear();
    mDynamicParticles.ForEach([](cVQMDynamicParticleEffect& particle)
                              { particle.Stop(tTransition::kTransitionHard); });
    mDynamicParticles.Clear();
    // These indices point into the effect pool cleared above and would be out of range if kept.
    mNewEffects.clear();
    mParticleSystems.Clear();
    mModelParticleSystems.Clear();
    mGeometryParticleSystems.Clear();
    mRunningEffects = 0;
}

// Returns a copy of plain pointers without added references. Effects still on the new list are not
// among them.
std::vector<cVQMVisualEffect*> cVQMEffectScheduler::ActiveEffects() const
{
    std::vector<cVQMVisualEffect*> effects;
    for (const int32 index : mEffects.Active())
        effects.push_back(mEffects.At(index));
    return effects;
}
