/*
 * Packs a whole effects collection into one stream record and unpacks it again. Write puts out the
 * version and has write_sections lay down the tables; Read checks the version, has read_sections
 * fill a fresh object in the same order, unresolves stray indices and only then swaps the result
 * in. Nothing in the stream says which part comes next, so the two section methods must change
 * together. Effects, names and components point at each other by table index, which makes the
 * order inside each table part of the format too.
 */
#include "VQMEffects/Records/cVQMEffectsResource.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Records/VQMShakeRecord.h"
#include "VQMEffects/Records/cVQMAttractorDescription.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"
#include "VQMEffects/Records/cVQMCameraDescription.h"
#include "VQMEffects/Records/cVQMEffectStreamReader.h"
#include "VQMEffects/Records/cVQMEffectStreamWriter.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"
#include "VQMEffects/Records/cVQMSoundDescription.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr uint16 kParticleSection = 2;
constexpr uint16 kDecalSection = 1;
constexpr uint16 kDynamicParticleSection = 1;
constexpr uint16 kEffectSection = 2;
// Compared with the number ahead of the particles and of the effects; a match selects ReadVersion1
// for each record of that section.
constexpr uint16 kFirstSectionForm = 1;
constexpr const char* kIndexEnd = "end";
// Read back as int32 this is -1, an index no table contains, so the closing pair cannot clash with
// the pair of a real effect.
constexpr uint32 kIndexEndMark = 0xFFFFFFFF;
// Every record takes at least a byte; the counts are checked against the
// bytes left on that ground, and each record against its own.
constexpr uint64 kLeastRecordBytes = 1;

// The component kinds the record keeps, in its order, with their makers.
using tMakeDescription = cIVQMComponentDescription* (*)();
// Gives each concrete class a plain function of one common type, so that kStoredKinds can hold the
// makers in a constant array.
template <class T> cIVQMComponentDescription* Make()
{
    return new T;
}
struct tStoredKind
{
    int32 kind;
    tMakeDescription make;
};
// The order is the stored order: both section methods walk this array, and no kind is written with
// the lists. Moving or inserting an entry changes the format, and records already written would
// then fill the wrong tables.
constexpr std::array<tStoredKind, 6> kStoredKinds{{
    {kVQMComponentBrush, &Make<cVQMBrushDescription>},
    {kVQMComponentAttractor, &Make<cVQMAttractorDescription>},
    {kVQMComponentScrubber, &Make<cVQMScrubberDescription>},
    {kVQMComponentSequence, &Make<cVQMSequenceDescription>},
    {kVQMComponentSound, &Make<cVQMSoundDescription>},
    {kVQMComponentCamera, &Make<cVQMCameraDescription>},
}};

// Copies the elements in index order, so entry 3 of the table is entry 3 of the list written. For
// shared descriptions that copies the handles only; for plain records it copies each value.
template <class T> std::vector<T> Items(const cVQMNamedTable<T>& table)
{
    std::vector<T> items;
    for (int32 index = 0; index < table.Size(); ++index)
        items.push_back(table.At(index));
    return items;
}

// Moves the items over in record order and without names. On an empty table the place in the
// record becomes the index, which is what the stored references count on.
template <class T> void Adopt(cVQMNamedTable<T>& table, std::vector<T>& items)
{
    for (T& item : items)
        table.Append(std::move(item));
}

// A table of shared descriptions, each made anew and read by read.
template <class T, class tRead>
void ReadShared(cVQMEffectStreamReader& reader, cVQMNamedTable<cJXAutoRefCount<T>>& table, tRead read)
{
    std::vector<cJXAutoRefCount<T>> items;
    reader.List(items, kLeastRecordBytes,
                [&read](cVQMEffectStreamReader& each, cJXAutoRefCount<T>& item)
                {
                    // Made before Record runs, because read fills the object behind the handle.
                    item = new T;
                    each.Record([&](cIHBIStream& stream) { return read(*item, stream); });
                });
    // Reached after a failed list as well; the table then belongs to the temporary object that
    // Read drops.
    Adopt(table, items);
}

// Writes the list alone. Where the format has a section number ahead of it, the caller writes that
// first.
template <class T>
void WriteShared(cVQMEffectStreamWriter& writer, const cVQMNamedTable<cJXAutoRefCount<T>>& table)
{
    writer.List(Items(table), kLeastRecordBytes,
                [](cVQMEffectStreamWriter& each, const cJXAutoRefCount<T>& item)
                { each.Record([&](cIHBOStream& stream) { return item->Write(stream); }); });
}

// A table of plain records through their field lists.
template <class T, class tFields>
void ReadValues(cVQMEffectStreamReader& reader, cVQMNamedTable<T>& table, tFields fields)
{
    // Takes up the section number that WriteValues puts before the list. Its value has no
    // influence on how the items are read, but leaving it out would shift everything after it by
    // two bytes.
    reader.U16Ignored();
    std::vector<T> items;
    reader.List(items, kLeastRecordBytes,
                [&fields](cVQMEffectStreamReader& each, T& item) { fields(each, item); });
    Adopt(table, items);
}

// Items go in through their field lists with no Record around each, unlike the shared
// descriptions, and ReadValues expects them that way.
template <class T, class tFields>
void WriteValues(cVQMEffectStreamWriter& writer, uint16 section, const cVQMNamedTable<T>& table,
                 tFields fields)
{
    writer.U16(section);
    writer.List(Items(table), kLeastRecordBytes,
                [&fields](cVQMEffectStreamWriter& each, const T& item) { fields(each, item); });
}
} // namespace

// The casts pick the base that belongs to the interface asked for; with several bases their
// addresses can differ, so a bare this would not do. Both answers given here add a reference,
// which the caller has to release.
bool cVQMEffectsResource::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMEffectsCollection::kIID)
        *out = static_cast<cIVQMEffectsCollection*>(this);
    else if (iid == cIVQMEffectsResource::kIID)
        *out = static_cast<cIVQMEffectsResource*>(this);
    else
        return cHBPersistResource::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Whichever interface the call comes through, the one count in cHBPersistResource is used; Release
// must go to the same place.
uint32 cVQMEffectsResource::AddRef()
{
    return cHBPersistResource::AddRef();
}

uint32 cVQMEffectsResource::Release()
{
    return cHBPersistResource::Release();
}

void cVQMEffectsResource::SetName(const char* name)
{
    // Null is replaced before FromChar sees it, so callers may pass it.
    mName.FromChar(name ? name : "");
}

const char* cVQMEffectsResource::Name() const
{
    return mName.ToChar();
}

void cVQMEffectsResource::AddToCollection(cIVQMEffectsCollection* target)
{
    // A target that is null or of another class reaches the base as null. The qualification is
    // needed: this override hides the base's overload, and an unqualified call would come back
    // here.
    cVQMEffectsCollection::AddToCollection(dynamic_cast<cVQMEffectsCollection*>(target));
}

uint32 cVQMEffectsResource::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMEffectsResource::Write(cIHBOStream& stream) const
{
    cVQMEffectStreamWriter writer(stream);
    writer.U16(kVersion);
    write_sections(writer);
    return writer.Ok();
}

// Every table is written even when it is empty, since the reader expects a list at each place.
// Failures are not looked at between the parts; Write asks the writer once at the end.
void cVQMEffectsResource::write_sections(cVQMEffectStreamWriter& writer) const
{
    writer.U16(kParticleSection);
    WriteShared(writer, mParticles);
    WriteValues(writer, kDecalSection, mDecals,
                [](cVQMEffectStreamWriter& each, const cVQMDecalDescription& decal)
                { cVQMDecalDescription::Fields(each, decal); });
    WriteValues(writer, 0, mShakes,
                [](cVQMEffectStreamWriter& each, const cVQMShakeDescription& shake)
                { nVQMShakeRecord::Fields(each, shake); });
    WriteValues(writer, 0, mLights,
                [](cVQMEffectStreamWriter& each, const cVQMLightDescription& light)
                { cVQMLightDescription::Fields(each, light); });
    for (const tStoredKind& stored : kStoredKinds)
        WriteShared(writer, ComponentDescriptions(stored.kind));
    // Version 4 has this section and version 3 does not. As Write puts out version 4, it must be
    // written even without dynamic particles.
    writer.U16(kDynamicParticleSection);
    WriteShared(writer, mDynamicParticles);
    writer.U16(kEffectSection);
    // Count and records are written by hand here but taken back with reader.List, so they have to
    // keep the layout that List reads.
    writer.U32(uint32(mEffects.Size()));
    for (int32 index = 0; index < mEffects.Size(); ++index)
        writer.Record([&](cIHBOStream& stream) { return mEffects.At(index).Write(stream); });
    // By name, so that a collection writes the same bytes however its
    // table was filled; a name's entries keep their order.
    const std::map<std::string, std::vector<int32>> names(mEffects.Names().begin(), mEffects.Names().end());
    // One pair for each entry: a name with entries 4 and 7 is written twice, first with 4 and then
    // with 7, and read_names passes them to AddEntry in that order.
    for (const auto& [name, entries] : names)
        for (int32 entry : entries)
        {
            writer.String(cJXString(name.c_str()));
            writer.U32(entry);
        }
    // No count precedes the names, so this pair is the reader's only sign that they are over.
    writer.String(cJXString(kIndexEnd));
    writer.U32(kIndexEndMark);
    // The parameters follow only when this flag is set, and the reader branches on the same flag
    // to stay in step.
    writer.U8(mbCameraParamsSet);
    if (mbCameraParamsSet)
        cVQMCameraParams::Fields(writer, mCameraParams);
    writer.List(mBindings, kLeastRecordBytes,
                [](cVQMEffectStreamWriter& each, const cBinding& binding)
                {
                    each.String(binding.mName);
                    each.U32(binding.mKey.mGroup);
                    each.U32(binding.mKey.mInstance);
                });
    writer.U16Ignored();
    writer.List(mMessageTriggers, kLeastRecordBytes,
                [](cVQMEffectStreamWriter& each, const cVQMMessageTriggerDescription& trigger)
                { each.Record([&](cIHBOStream& stream) { return trigger.Write(stream); }); });
}

bool cVQMEffectsResource::Read(cIHBIStream& stream)
{
    cVQMEffectStreamReader reader(stream);
    uint16 version = 0;
    reader.U16(version);
    if (!reader.Ok() || version < kFirstVersionRead || version > kVersion)
        return false;
    // All parts are read into a fresh object, so a failure halfway costs only that object and this
    // one keeps its contents.
    const cJXAutoRefCount<cVQMEffectsResource> read(new cVQMEffectsResource);
    read->read_sections(reader, version);
    // read_sections carries on from part to part without reporting a result, so this check has to
    // come before anything is taken over.
    if (!reader.Ok())
        return false;
    read->check_references();
    // The camera flag and parameters are taken over by separate copies after the swap. The name is
    // not in the record, so mName keeps its value.
    SwapContents(*read);
    mbCameraParamsSet = read->mbCameraParamsSet;
    mCameraParams = read->mCameraParams;
    return true;
}

// Mirrors write_sections step by step, with two allowances for older records: the section numbers
// of particles and effects choose the form of their records, and version 3 has no dynamic
// particles.
void cVQMEffectsResource::read_sections(cVQMEffectStreamReader& reader, uint16 version)
{
    uint16 particleSection = 0;
    reader.U16(particleSection);
    ReadShared(reader, mParticles,
               [particleSection](cVQMParticlesDescription& particles, cIHBIStream& stream) {
                   // Only section number 1 selects the old form; with any other number the records
                   // are read in the current one.
                   return particleSection == kFirstSectionForm ? particles.ReadVersion1(stream)
                                                               : particles.Read(stream);
               });
    ReadValues(reader, mDecals,
               [](cVQMEffectStreamReader& each, cVQMDecalDescription& decal)
               { cVQMDecalDescription::Fields(each, decal); });
    ReadValues(reader, mShakes,
               [](cVQMEffectStreamReader& each, cVQMShakeDescription& shake)
               { nVQMShakeRecord::Fields(each, shake); });
    ReadValues(reader, mLights,
               [](cVQMEffectStreamReader& each, cVQMLightDescription& light)
               { cVQMLightDescription::Fields(each, light); });
    for (const tStoredKind& stored : kStoredKinds)
    {
        // ReadShared cannot serve here, because it makes a T itself, while the concrete class to
        // make depends on the kind.
        std::vector<cJXAutoRefCount<cIVQMComponentDescription>> items;
        reader.List(items, kLeastRecordBytes,
                    [&stored](cVQMEffectStreamReader& each, cJXAutoRefCount<cIVQMComponentDescription>& item)
                    {
                        item = stored.make();
                        each.Record([&](cIHBIStream& stream) { return item->Read(stream); });
                    });
        Adopt(ComponentTable(stored.kind), items);
    }
    // A version 3 record goes straight on to the effects. The table then stays empty, and
    // check_references unresolves any component that points into it.
    if (version == kVersion)
    {
        reader.U16Ignored();
        ReadShared(reader, mDynamicParticles,
                   [](cVQMDynamicParticleDescription& dynamic, cIHBIStream& stream)
                   { return dynamic.Read(stream); });
    }
    uint16 effectSection = 0;
    reader.U16(effectSection);
    std::vector<cVQMEffectDescription> effects;
    reader.List(effects, kLeastRecordBytes,
                [effectSection](cVQMEffectStreamReader& each, cVQMEffectDescription& effect)
                {
                    each.Record(
                        [&](cIHBIStream& stream) {
                            return effectSection == kFirstSectionForm ? effect.ReadVersion1(stream)
                                                                      : effect.Read(stream);
                        });
                });
    // The effects must be in their table before read_names runs, since it keeps only names whose
    // index the table contains.
    for (const cVQMEffectDescription& effect : effects)
        mEffects.Append(effect);
    read_names(reader);
    reader.U8(mbCameraParamsSet);
    if (mbCameraParamsSet)
        cVQMCameraParams::Fields(reader, mCameraParams);
    reader.List(mBindings, kLeastRecordBytes,
                [](cVQMEffectStreamReader& each, cBinding& binding)
                {
                    each.String(binding.mName);
                    each.U32(binding.mKey.mGroup);
                    each.U32(binding.mKey.mInstance);
                });
    reader.U16Ignored();
    reader.List(mMessageTriggers, kLeastRecordBytes,
                [](cVQMEffectStreamReader& each, cVQMMessageTriggerDescription& trigger)
                { each.Record([&](cIHBIStream& stream) { return trigger.Read(stream); }); });
}

// Pairs up to the closing one; a record without it fails.
void cVQMEffectsResource::read_names(cVQMEffectStreamReader& reader)
{
    while (reader.Ok())
    {
        cJXString name;
        uint32 index = 0;
        reader.String(name);
        reader.U32(index);
        // Both halves must match to end the list, so an effect that is itself called "end" is
        // still read as a name as long as its index is an ordinary one.
        if (!reader.Ok() || (index == kIndexEndMark && name.IsEqual(kIndexEnd, 3, true)))
            return;
        // A pair whose index lies outside the table is passed over and the loop goes on. With
        // three effects, index 2 is kept and index 3 is dropped.
        if (mEffects.Contains(int32(index)))
            mEffects.AddEntry(name.ToChar(), int32(index));
    }
}

// Looks the index up in the table that belongs to the component's type. A type with no table of
// its own answers false and so loses its index in check_references.
bool cVQMEffectsResource::resolvable(const cVQMEffectDescription::cDescriptionRec& component) const
{
    switch (component.mType)
    {
    case kVQMComponentParticles:
        return mParticles.Contains(component.mIndex);
    case kVQMComponentDecal:
        return mDecals.Contains(component.mIndex);
    case kVQMComponentDynamicParticles:
        return mDynamicParticles.Contains(component.mIndex);
    case kVQMComponentVisualEffect:
        // Nested effects go by name.
        return true;
    default:
        // The kind is tested first, so ComponentDescriptions is asked only about kinds that have a
        // table.
        return IsDescribedComponentKind(component.mType) &&
               ComponentDescriptions(component.mType).Contains(component.mIndex);
    }
}

// Needs every table filled, so it runs after read_sections and before the swap. With two decals, a
// decal component with index 1 stays and one with index 2 becomes -1; the component itself remains
// in its effect, so the positions of the others do not shift.
void cVQMEffectsResource::check_references()
{
    using tEvent = cVQMEffectDescription::cEventRec;
    for (int32 index = 0; index < mEffects.Size(); ++index)
    {
        cVQMEffectDescription& effect = mEffects.At(index);
        for (cVQMEffectDescription::cDescriptionRec& component : effect.mComponents)
            if (!resolvable(component))
                component.mIndex = -1;
        for (tEvent& event : effect.mEvents)
        {
            // Events carry no type: the kShake flag decides whether the index counts into the
            // shakes or the lights.
            const bool found = (event.mFlags & tEvent::kShake) ? mShakes.Contains(event.mIndex)
                                                               : mLights.Contains(event.mIndex);
            if (!found)
                event.mIndex = tEvent::kUnresolved;
        }
    }
}

cIHBUnknown* ZADID_CreatecVQMEffectsResource()
{
    // The cast fixes which base the cIHBUnknown pointer is taken from. No reference is added here.
    return static_cast<cIVQMEffectsResource*>(new cVQMEffectsResource);
}

uint32 ZADID_cVQMEffectsResourceCLSID()
{
    return cVQMEffectsResource::kCLSID;
}
