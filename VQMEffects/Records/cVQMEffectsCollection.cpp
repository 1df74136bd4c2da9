/*
 * Stores descriptions under names passed through VQMLowerEffectName and links effects to them by
 * table index. AddEffectDescription copies an effect in, then turns the names of its components
 * and events into indexes, so what they name has to be in the tables by then; a name not found
 * keeps the index it came with. AddToCollection hands the tables to another collection, either by
 * swapping them whole or by appending them and shifting each stored index by the target's old
 * length.
 */
#include "VQMEffects/Records/cVQMEffectsCollection.h"

#include "VQMEffects/Records/VQMEffectNames.h"

namespace
{
using tRecord = cVQMEffectDescription::cDescriptionRec;
using tEvent = cVQMEffectDescription::cEventRec;

template <class T> void AddValue(cVQMNamedTable<T>& table, const char* name, const T& description)
{
    // A repeated name is overwritten at its existing index, so effects already resolved to it pick
    // up the new value.
    table.At(table.IndexFor(VQMLowerEffectName(name), [] { return T(); })) = description;
}

template <class T> bool GetValue(const cVQMNamedTable<T>& table, const char* name, T* out)
{
    const int32 index = table.IndexOf(VQMLowerEffectName(name));
    if (index == table.kAbsent)
        return false;
    // On a miss out is left as it was, so callers have to check the result before using it.
    if (out)
        *out = table.At(index);
    return true;
}

// Overwrites the shared object in place, so that its holders see the change.
template <class T>
void AddShared(cVQMNamedTable<cJXAutoRefCount<T>>& table, const char* name, const T& description)
{
    // The factory has to make a real object, since the next line writes through the pointer.
    const int32 index = table.IndexFor(VQMLowerEffectName(name), [] { return cJXAutoRefCount<T>(new T); });
    *static_cast<T*>(table.At(index)) = description;
}

template <class T> bool GetShared(const cVQMNamedTable<cJXAutoRefCount<T>>& table, const char* name, T* out)
{
    const int32 index = table.IndexOf(VQMLowerEffectName(name));
    if (index == table.kAbsent)
        return false;
    // Copies the object rather than the pointer, so later changes by the caller don't reach the
    // table.
    if (out)
        *out = *static_cast<T*>(table.At(index));
    return true;
}

size_t KindSlot(int32 kind)
{
    // Callers have to rule out other kinds first: one below kVQMFirstDescribedComponent would go
    // negative and wrap to a huge slot.
    return size_t(kind - kVQMFirstDescribedComponent);
}

// Moves a valid index; an unresolved one names nothing in either table.
void Shift(int32& index, int32 offset)
{
    if (index >= 0)
        index += offset;
}

void LowerInPlace(cJXString& name)
{
    name.FromChar(VQMLowerEffectName(name.ToChar()).c_str());
}
} // namespace

void cVQMEffectsCollection::BeginCollection()
{
    // The description tables stay; ClearDescriptions empties those. mCameraParams keeps its old
    // values too, and only the flag tells that they were not set since.
    mMessageTriggers.clear();
    mBindings.clear();
    mbCameraParamsSet = false;
}

void cVQMEffectsCollection::AddEffectDescription(const char* name, const cVQMEffectDescription& description)
{
    const std::string key = VQMLowerEffectName(name);
    // Name and priority together identify an effect: adding fire with priority 1 and then 2 makes
    // two entries, and adding fire with 1 again overwrites the first in place, its index
    // unchanged.
    int32 index = mEffects.FindWithPriority(key, description.mPriority);
    if (index == cVQMEffectTable::kAbsent)
    {
        index = mEffects.Append(cVQMEffectDescription());
        mEffects.AddEntry(key, index);
    }
    // Taken after Append, which may move the vector's elements. The steps below change this stored
    // copy, so the caller's description stays as it was.
    cVQMEffectDescription& stored = mEffects.At(index);
    stored = description;
    LowerInPlace(stored.mChainEffect);
    ResolveComponents(stored);
    ResolveEvents(stored);
}

void cVQMEffectsCollection::ResolveComponents(cVQMEffectDescription& description) const
{
    for (tRecord& component : description.mComponents)
    {
        // An index that came with the description is kept as it stands, and its name isn't lowered
        // either.
        if (component.mIndex >= 0)
            continue;
        LowerInPlace(component.mName);
        // A visual effect gets 0 without a lookup, which counts as resolved from here on.
        if (component.mType == kVQMComponentVisualEffect)
            component.mIndex = 0;
        else if (const int32 found = ComponentIndex(component); found >= 0)
            component.mIndex = found;
    }
}

int32 cVQMEffectsCollection::ComponentIndex(const tRecord& component) const
{
    const std::string name(component.mName.ToChar());
    switch (component.mType)
    {
    case kVQMComponentParticles:
        return mParticles.IndexOf(name);
    case kVQMComponentDecal:
        return mDecals.IndexOf(name);
    case kVQMComponentDynamicParticles:
        return mDynamicParticles.IndexOf(name);
    default:
        // A kind without a table ends as absent instead of reaching KindSlot with a value outside
        // the array.
        return IsDescribedComponentKind(component.mType)
                   ? ComponentDescriptions(component.mType).IndexOf(name)
                   : cCompDescsRec::kAbsent;
    }
}

void cVQMEffectsCollection::ResolveEvents(cVQMEffectDescription& description) const
{
    for (tEvent& event : description.mEvents)
    {
        LowerInPlace(event.mName);
        const std::string name(event.mName.ToChar());
        int32 found = cCompDescsRec::kAbsent;
        // Shake is tested first, so an event flagged as both shake and flash is looked up only in
        // mShakes. Renumber has to test in the same order, or it would shift the index by the
        // wrong table's length.
        if (event.mFlags & tEvent::kShake)
            found = mShakes.IndexOf(name);
        else if (event.mFlags & (tEvent::kFlash | tEvent::kTint))
            found = mLights.IndexOf(name);
        // An event with none of these flags, or with a name not in the table, keeps the index it
        // has.
        if (found >= 0)
            event.mIndex = found;
    }
}

bool cVQMEffectsCollection::GetEffectDescription(const char* name, cVQMEffectDescription* out)
{
    const std::vector<int32>& entries = mEffects.EntriesOf(VQMLowerEffectName(name));
    if (entries.empty())
        return false;
    // With several priorities under the name, the earliest entry wins whatever its priority:
    // entries made at 5 and then at 1 give the one at 5.
    if (out)
        *out = mEffects.At(entries.front());
    return true;
}

void cVQMEffectsCollection::AddParticleDescription(const char* name,
                                                   const cVQMParticlesDescription& description)
{
    AddShared(mParticles, name, description);
}

bool cVQMEffectsCollection::GetParticleDescription(const char* name, cVQMParticlesDescription* out)
{
    return GetShared(mParticles, name, out);
}

void cVQMEffectsCollection::AddDynamicParticleDescription(const char* name,
                                                          const cVQMDynamicParticleDescription& description)
{
    AddShared(mDynamicParticles, name, description);
}

bool cVQMEffectsCollection::GetDynamicParticleDescription(const char* name,
                                                          cVQMDynamicParticleDescription* out)
{
    return GetShared(mDynamicParticles, name, out);
}

void cVQMEffectsCollection::AddDecalDescription(const char* name, const cVQMDecalDescription& description)
{
    AddValue(mDecals, name, description);
}

bool cVQMEffectsCollection::GetDecalDescription(const char* name, cVQMDecalDescription* out)
{
    return GetValue(mDecals, name, out);
}

void cVQMEffectsCollection::AddShakeDescription(const char* name, const cVQMShakeDescription& description)
{
    AddValue(mShakes, name, description);
}

bool cVQMEffectsCollection::GetShakeDescription(const char* name, cVQMShakeDescription* out)
{
    return GetValue(mShakes, name, out);
}

void cVQMEffectsCollection::AddLightDescription(const char* name, const cVQMLightDescription& description)
{
    AddValue(mLights, name, description);
}

bool cVQMEffectsCollection::GetLightDescription(const char* name, cVQMLightDescription* out)
{
    return GetValue(mLights, name, out);
}

uint32 cVQMEffectsCollection::AddComponentDescription(const char* name,
                                                      cIVQMComponentDescription* description)
{
    // The description must not be null, as its own type picks the table.
    cCompDescsRec& table = ComponentTable(description->Type());
    // Lookups by name can't find an unnamed description, so its caller needs to keep the index.
    if (!name)
        return uint32(table.Append(description));
    const int32 index =
        table.IndexFor(VQMLowerEffectName(name), [] { return cJXAutoRefCount<cIVQMComponentDescription>(); });
    // Replaces the pointer, not the object's contents as AddShared does: whoever holds the earlier
    // description keeps the old one.
    table.At(index) = description;
    return uint32(index);
}

bool cVQMEffectsCollection::GetComponentDescription(const char* name, uint32 kind,
                                                    cIVQMComponentDescription** out)
{
    // The check has to come before the table is picked, since the kind becomes an array position.
    if (!IsDescribedComponentKind(kind))
        return false;
    const cCompDescsRec& table = ComponentDescriptions(int32(kind));
    const int32 index = table.IndexOf(VQMLowerEffectName(name));
    if (index == cCompDescsRec::kAbsent)
        return false;
    if (out)
    {
        *out = table.At(index);
        // The caller receives a raw pointer with a reference of its own, which it has to release.
        // An empty slot gives null and still counts as found.
        if (*out)
            (*out)->AddRef();
    }
    return true;
}

void cVQMEffectsCollection::SetCameraParams(const cVQMCameraParams& params)
{
    mCameraParams = params;
    mbCameraParamsSet = true;
}

void cVQMEffectsCollection::AddEffectBinding(const char* name, uint32 group, uint32 instance)
{
    // A null name is stored as empty. Names are kept as given, without VQMLowerEffectName, and
    // repeated bindings pile up.
    mBindings.push_back({cJXString(name ? name : ""), {group, instance}});
}

void cVQMEffectsCollection::AddMessageTrigger(const cVQMMessageTriggerDescription& trigger)
{
    mMessageTriggers.push_back(trigger);
}

bool cVQMEffectsCollection::UpdateEffectPriority(const char* name, uint32 priority, const char* newName)
{
    const std::vector<int32>& entries = mEffects.EntriesOf(VQMLowerEffectName(name));
    if (entries.empty())
        return false;
    // Copied out before AddEntry below, which can grow the very list that entries refers to.
    const int32 index = entries.front();
    // Set before the search, which compares stored priorities, so that an effect already under the
    // key is found as its own holder and not entered twice.
    mEffects.At(index).mPriority = priority;
    const std::string key = VQMLowerEffectName(newName ? newName : name);
    const int32 holder = mEffects.FindWithPriority(key, priority);
    // A new name is added beside the old one: if smoke leads to index 3, an update to priority 2
    // as fog leaves both names leading to 3. Should another effect already hold priority 2 under
    // fog, no entry is made and the result is false.
    if (holder == cVQMEffectTable::kAbsent)
        mEffects.AddEntry(key, index);
    return holder == cVQMEffectTable::kAbsent || holder == index;
}

const cVQMEffectsCollection::cCompDescsRec& cVQMEffectsCollection::ComponentDescriptions(int32 kind) const
{
    return mComponentTables[KindSlot(kind)];
}

cVQMEffectsCollection::cCompDescsRec& cVQMEffectsCollection::ComponentTable(int32 kind)
{
    return mComponentTables[KindSlot(kind)];
}

void cVQMEffectsCollection::ClearDescriptions()
{
    mEffects.Clear();
    mParticles.Clear();
    mDynamicParticles.Clear();
    mDecals.Clear();
    mShakes.Clear();
    mLights.Clear();
    for (cCompDescsRec& table : mComponentTables)
        table.Clear();
}

void cVQMEffectsCollection::AddToCollection(cVQMEffectsCollection* target)
{
    if (!target || target == this)
        return;
    if (!target->mEffects.Empty())
    {
        AddToCollectionWithRenumbering(target);
        return;
    }
    // All tables change hands together, so each effect's indexes still fit and nothing needs
    // renumbering.
    SwapContents(*target);
    if (mbCameraParamsSet)
        target->mCameraParams = mCameraParams;
}

void cVQMEffectsCollection::SwapContents(cVQMEffectsCollection& other)
{
    mEffects.Swap(other.mEffects);
    mParticles.Swap(other.mParticles);
    mDynamicParticles.Swap(other.mDynamicParticles);
    mDecals.Swap(other.mDecals);
    mShakes.Swap(other.mShakes);
    mLights.Swap(other.mLights);
    for (size_t kind = 0; kind < mComponentTables.size(); ++kind)
        mComponentTables[kind].Swap(other.mComponentTables[kind]);
    mMessageTriggers.swap(other.mMessageTriggers);
    mBindings.swap(other.mBindings);
}

cVQMEffectsCollection::cOffsets cVQMEffectsCollection::Lengths() const
{
    // The values follow the member order of cOffsets; as they are all int32, a swapped pair would
    // still compile.
    cOffsets offsets{mParticles.Size(),
                     mDynamicParticles.Size(),
                     mDecals.Size(),
                     mShakes.Size(),
                     mLights.Size(),
                     mEffects.Size(),
                     {}};
    for (size_t kind = 0; kind < mComponentTables.size(); ++kind)
        offsets.mComponents[kind] = mComponentTables[kind].Size();
    return offsets;
}

void cVQMEffectsCollection::AppendTables(const cVQMEffectsCollection& source)
{
    // Item i of a source table has to land at i plus the old length, which is the shift Renumber
    // applies.
    mParticles.AppendItems(source.mParticles);
    mDynamicParticles.AppendItems(source.mDynamicParticles);
    mDecals.AppendItems(source.mDecals);
    mShakes.AppendItems(source.mShakes);
    mLights.AppendItems(source.mLights);
    for (size_t kind = 0; kind < mComponentTables.size(); ++kind)
        mComponentTables[kind].AppendItems(source.mComponentTables[kind]);
}

void cVQMEffectsCollection::Renumber(cVQMEffectDescription& description, const cOffsets& offsets)
{
    // With 5 particles in the target, a particle component at 2 moves to 7, while one at -1 stays
    // at -1.
    for (tRecord& component : description.mComponents)
    {
        switch (component.mType)
        {
        case kVQMComponentParticles:
            Shift(component.mIndex, offsets.mParticles);
            break;
        case kVQMComponentDecal:
            Shift(component.mIndex, offsets.mDecals);
            break;
        case kVQMComponentVisualEffect:
            Shift(component.mIndex, offsets.mEffects);
            break;
        case kVQMComponentDynamicParticles:
            Shift(component.mIndex, offsets.mDynamicParticles);
            break;
        default:
            // Keeps KindSlot within the array; components of other kinds are left as they are.
            if (IsDescribedComponentKind(component.mType))
                Shift(component.mIndex, offsets.mComponents[KindSlot(component.mType)]);
            break;
        }
    }
    for (tEvent& event : description.mEvents)
    {
        if (event.mFlags & tEvent::kShake)
            Shift(event.mIndex, offsets.mShakes);
        else if (event.mFlags & (tEvent::kFlash | tEvent::kTint))
            Shift(event.mIndex, offsets.mLights);
    }
}

void cVQMEffectsCollection::AddToCollectionWithRenumbering(cVQMEffectsCollection* target)
{
    // Has to be measured before AppendTables; afterwards the lengths would include the merged
    // items and each index would move too far.
    const cOffsets offsets = target->Lengths();
    target->AppendTables(*this);
    for (int32 index = 0; index < mEffects.Size(); ++index)
    {
        // Renumbers a copy, so this collection's own indexes still fit its own tables after the
        // merge. Effect i lands at i + offsets.mEffects, which the loop over the names relies on.
        cVQMEffectDescription description = mEffects.At(index);
        Renumber(description, offsets);
        target->mEffects.Append(description);
    }
    for (const auto& [name, entries] : mEffects.Names())
    {
        for (const int32 index : entries)
        {
            // An incoming effect takes over its name and priority: if spark led to 1 in a target
            // of 4 effects and this collection's spark is 0 at the same priority, the link to 1
            // goes and 4 is added at the end. Removing comes first, since for a name new to the
            // target it would otherwise drop the entry just made.
            target->mEffects.RemoveEntryWithPriority(name, mEffects.At(index).mPriority);
            target->mEffects.AddEntry(name, index + offsets.mEffects);
        }
    }
    // Copied behind the target's own in their existing order, duplicates included.
    target->mMessageTriggers.insert(target->mMessageTriggers.end(), mMessageTriggers.begin(),
                                    mMessageTriggers.end());
    target->mBindings.insert(target->mBindings.end(), mBindings.begin(), mBindings.end());
}
