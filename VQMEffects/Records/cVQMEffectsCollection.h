/*
 * Keeps each sort of description in a table of its own and lets effects refer to them by index.
 * BeginCollection resets the triggers, bindings and camera flag; the plain descriptions come next,
 * then the effects that name them, since names are looked up as an effect is added. Getters copy a
 * description out, apart from component descriptions, which are shared through counted pointers. A
 * filled collection can then be merged into another.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Renderer/VQMShakeDescriptionTypes.h"
#include "VQMEffects/Records/cIVQMComponentDescription.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMCameraParams.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"
#include "VQMEffects/Records/cVQMEffectTable.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMMessageTriggerDescription.h"
#include "VQMEffects/Records/cVQMNamedTable.h"
#include "VQMEffects/Records/cVQMParticlesDescription.h"

#include <array>
#include <utility>
#include <vector>

// The store of effect descriptions. Embedded in its owners (the effects
// manager, the packed effects resource), which answer for its identity and
// count. Component references inside an added effect description are
// resolved against the tables as they stand; merging another collection in
// renumbers them.
class cVQMEffectsCollection : public cIVQMEffectsCollection
{
public:
    // A resource key an effect name is bound to.
    struct cEffectKey
    {
        uint32 mGroup = 0;
        uint32 mInstance = 0;
        // Compares mGroup first and then mInstance, by member order, so {1, 9} comes before {2,
        // 0}; reordering the members would change the sorting.
        auto operator<=>(const cEffectKey&) const = default;
    };
    struct cBinding
    {
        cJXString mName;
        cEffectKey mKey;
    };
    // The component descriptions of one kind.
    using cCompDescsRec = cVQMNamedTable<cJXAutoRefCount<cIVQMComponentDescription>>;
    using tParticles = cVQMNamedTable<cJXAutoRefCount<cVQMParticlesDescription>>;
    using tDynamicParticles = cVQMNamedTable<cJXAutoRefCount<cVQMDynamicParticleDescription>>;

    cVQMEffectsCollection() = default;
    // A copied table would hold the same counted objects, and since particle descriptions are
    // overwritten in place, adding to one collection would alter the other.
    cVQMEffectsCollection(const cVQMEffectsCollection&) = delete;
    cVQMEffectsCollection& operator=(const cVQMEffectsCollection&) = delete;
    virtual ~cVQMEffectsCollection() = default;

    // cIVQMEffectsCollection
    void BeginCollection() override;
    // Nothing is left to finish here, as each effect's names are resolved when it is added.
    void EndCollection() override {}
    void AddEffectDescription(const char* name, const cVQMEffectDescription& description) override;
    // In this and the other getters a null out only asks whether the name exists.
    bool GetEffectDescription(const char* name, cVQMEffectDescription* out) override;
    void AddParticleDescription(const char* name, const cVQMParticlesDescription& description) override;
    bool GetParticleDescription(const char* name, cVQMParticlesDescription* out) override;
    void AddDynamicParticleDescription(const char* name,
                                       const cVQMDynamicParticleDescription& description) override;
    bool GetDynamicParticleDescription(const char* name, cVQMDynamicParticleDescription* out) override;
    void AddDecalDescription(const char* name, const cVQMDecalDescription& description) override;
    bool GetDecalDescription(const char* name, cVQMDecalDescription* out) override;
    void AddShakeDescription(const char* name, const cVQMShakeDescription& description) override;
    bool GetShakeDescription(const char* name, cVQMShakeDescription* out) override;
    void AddLightDescription(const char* name, const cVQMLightDescription& description) override;
    bool GetLightDescription(const char* name, cVQMLightDescription* out) override;
    // Stores the object passed in, not a copy, and returns its index within the table for its
    // type, so two kinds can return the same number.
    uint32 AddComponentDescription(const char* name, cIVQMComponentDescription* description) override;
    // A kind without a table gives false, just like an unknown name.
    bool GetComponentDescription(const char* name, uint32 kind, cIVQMComponentDescription** out) override;
    void SetCameraParams(const cVQMCameraParams& params) override;
    void AddEffectBinding(const char* name, uint32 group, uint32 instance) override;
    void AddMessageTrigger(const cVQMMessageTriggerDescription& trigger) override;
    // Only the name's earliest entry is changed. A null newName stands for name itself.
    bool UpdateEffectPriority(const char* name, uint32 priority, const char* newName) override;

    // Moves this collection's contents into an effect-less target (taking
    // the target's in exchange), or appends them to the target's,
    // renumbering the references inside the effect descriptions.
    void AddToCollection(cVQMEffectsCollection* target);
    // The target must be neither null nor this collection: AddToCollection checks both, but this
    // method doesn't, and merging into itself would lengthen the effect list while looping over
    // it.
    void AddToCollectionWithRenumbering(cVQMEffectsCollection* target);
    // Empties every description table.
    void ClearDescriptions();

    // These accessors give the live tables, not copies: an add, merge or clear changes what they
    // show, and a reference to a single element may not survive it.
    const cVQMEffectTable& Effects() const { return mEffects; }
    const tParticles& Particles() const { return mParticles; }
    const tDynamicParticles& DynamicParticles() const { return mDynamicParticles; }
    const cVQMNamedTable<cVQMDecalDescription>& Decals() const { return mDecals; }
    const cVQMNamedTable<cVQMShakeDescription>& Shakes() const { return mShakes; }
    const cVQMNamedTable<cVQMLightDescription>& Lights() const { return mLights; }
    // The kind has to be one that IsDescribedComponentKind accepts, because it is turned into an
    // array position unchecked.
    const cCompDescsRec& ComponentDescriptions(int32 kind) const;
    // Ask this before using CameraParams, which returns whatever was last stored, even after
    // BeginCollection.
    bool IsCameraParamsSet() const { return mbCameraParamsSet; }
    const cVQMCameraParams& CameraParams() const { return mCameraParams; }
    const std::vector<cBinding>& Bindings() const { return mBindings; }
    const std::vector<cVQMMessageTriggerDescription>& MessageTriggers() const { return mMessageTriggers; }

protected:
    using tComponentTables = std::array<cCompDescsRec, kVQMDescribedComponentKinds>;
    // The target's table lengths before a merge, by which the merged
    // references move.
    struct cOffsets
    {
        // An old length is also the first index the appended items get: with 4 effects in the
        // target, the first merged one becomes number 4.
        int32 mParticles, mDynamicParticles, mDecals, mShakes, mLights, mEffects;
        // Indexed like mComponentTables, by the kind less kVQMFirstDescribedComponent.
        std::array<int32, kVQMDescribedComponentKinds> mComponents;
    };

    cCompDescsRec& ComponentTable(int32 kind);
    void ResolveComponents(cVQMEffectDescription& description) const;
    void ResolveEvents(cVQMEffectDescription& description) const;
    int32 ComponentIndex(const cVQMEffectDescription::cDescriptionRec& component) const;
    cOffsets Lengths() const;
    void AppendTables(const cVQMEffectsCollection& source);
    // Has to run just once for each merged description, as a second pass would shift its indexes
    // again.
    static void Renumber(cVQMEffectDescription& description, const cOffsets& offsets);
    void SwapContents(cVQMEffectsCollection& other);

    // The component and event indexes inside these effects point into the tables below, so those
    // can't be reordered or shortened without renumbering.
    cVQMEffectTable mEffects;
    tParticles mParticles;
    tDynamicParticles mDynamicParticles;
    cVQMNamedTable<cVQMDecalDescription> mDecals;
    cVQMNamedTable<cVQMShakeDescription> mShakes;
    cVQMNamedTable<cVQMLightDescription> mLights;
    // Each kind counts its indexes from 0, so an index means nothing without the component's type.
    tComponentTables mComponentTables;
    bool mbCameraParamsSet = false;
    cVQMCameraParams mCameraParams;
    std::vector<cBinding> mBindings;
    std::vector<cVQMMessageTriggerDescription> mMessageTriggers;
};
