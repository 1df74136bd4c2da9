/*
 * Layers a holder's local properties over those of a shared default exemplar. Lookups try the base
 * class first and fall back to the exemplar; listing and enumeration take the local properties,
 * then add the inherited ones whose IDs are not used locally. Saving writes the local properties
 * and the exemplar's key, and may copy a plug-in exemplar into the game segment on the way.
 * Loading reads the same fields in the same order and fetches the exemplar again by its key.
 */
#include "VQMLib/Properties/cKZExemplarPropertyHolder.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownList.h"
#include "HBFrame/Persist/cHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint16 kExemplarHolderVersion = 2;

// Calls visit for each property of the holder's list, front first.
template <class tVisit> void ForEachListed(const cIKZPropertyHolder* holder, tVisit visit)
{
    // The list is made for this call and comes with a reference, which the Release at the end
    // gives back.
    cIHBUnknownList* list = nullptr;
    if (!holder || !holder->GetPropertyList(&list) || !list)
        return;
    for (uint32 i = 0; i < list->Size(); ++i)
    {
        cJXAutoRefCount<cIKZProperty> property;
        if (list->GetElement(i, cIKZProperty::kIID, property.AsPPVoidParam()) && property)
            visit(property);
    }
    list->Release();
}

// A new factory that writes exemplars in the binary form, made by the
// exemplar library's class; null when that library is not registered.
cJXAutoRefCount<cIHBPersistResourceFactory> BinaryExemplarFactory()
{
    cJXAutoRefCount<cIHBPersistResourceFactory> factory;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cIKZResExemplar::kBinaryFactoryCLSID, cIHBPersistResourceFactory::kIID,
                                 factory.AsPPVoidParam());
    return factory;
}
} // namespace

const cIKZPropertyHolder* cKZExemplarPropertyHolder::DefaultHolder() const
{
    return mpDefaultExemplar ? static_cast<const cIKZResExemplar*>(mpDefaultExemplar)->AsIKZPropertyHolder()
                             : nullptr;
}

bool cKZExemplarPropertyHolder::HasProperty(uint32 id) const
{
    if (cKZPropertyHolder::HasProperty(id))
        return true;
    const cIKZPropertyHolder* inherited = DefaultHolder();
    return inherited && inherited->HasProperty(id);
}

cIKZProperty* cKZExemplarPropertyHolder::GetProperty(uint32 id) const
{
    // A local property hides the inherited one with its ID. The fallback can return a property of
    // the shared exemplar, so a change made through that pointer shows in other holders too.
    if (cIKZProperty* local = cKZPropertyHolder::GetProperty(id))
        return local;
    const cIKZPropertyHolder* inherited = DefaultHolder();
    return inherited ? inherited->GetProperty(id) : nullptr;
}

bool cKZExemplarPropertyHolder::GetPropertyList(cIHBUnknownList** out) const
{
    if (!cKZPropertyHolder::GetPropertyList(out))
        return false;
    ForEachListed(DefaultHolder(),
                  [&](cIKZProperty* property)
                  {
                      // The qualified call looks at the local properties alone; the virtual
                      // HasProperty would find every inherited ID as well and leave them all out.
                      // With local IDs 5 and 3 and inherited IDs 5 and 4, only 4 is appended.
                      if (!cKZPropertyHolder::HasProperty(property->GetPropertyID()))
                          (*out)->Push_Back(property);
                  });
    return true;
}

void cKZExemplarPropertyHolder::EnumProperties(void (*visit)(cIKZProperty*, void*), void* data) const
{
    EnumProperties(SelectEveryProperty, visit, data);
}

void cKZExemplarPropertyHolder::EnumProperties(bool (*select)(cIKZProperty*, void*),
                                               void (*visit)(cIKZProperty*, void*), void* data) const
{
    cKZPropertyHolder::EnumProperties(select, visit, data);
    ForEachListed(DefaultHolder(),
                  [&](cIKZProperty* property)
                  {
                      // The ID test comes first, so select is not asked about a hidden property.
                      if (!cKZPropertyHolder::HasProperty(property->GetPropertyID()) &&
                          select(property, data))
                          visit(property, data);
                  });
}

void cKZExemplarPropertyHolder::SetDefaultExemplar(cIKZResExemplar* exemplar)
{
    mpDefaultExemplar = exemplar;
}

cIKZResExemplar* cKZExemplarPropertyHolder::GetDefaultExemplar() const
{
    return mpDefaultExemplar;
}

void cKZExemplarPropertyHolder::CopyPluginExemplar(cIHBOStream& stream,
                                                   const cHBPersistResourceKey& key) const
{
    uint32 pack = 0;
    cJXAutoRefCount<cIVQMDBSegmentOStream> game;
    cJXAutoRefCount<cIHBPersistResource> resource;
    cJXAutoRefCount<cIHBPersistResourceFactory> factory = BinaryExemplarFactory();
    // Needs a default exemplar, which Write checks before the call. Nothing is copied unless the
    // exemplar has a nonzero pack value, the factory is registered and the stream belongs to a
    // game segment; leaving here is a normal outcome, not an error.
    if (!DefaultHolder()->GetProperty(kPluginPackProperty, pack) || pack == 0 || !factory ||
        !stream.QueryInterface(cIVQMDBSegmentOStream::kIID, game.AsPPVoidParam()) || !game->GetSegment() ||
        !mpDefaultExemplar->QueryInterface(cIHBPersistResource::kIID, resource.AsPPVoidParam()))
        return;
    cIHBPersistDBSegment* segment = game->GetSegment()->AsIHBPersistDBSegment();
    cJXAutoRefCount<cIHBPersistDBRecord> record;
    if (!segment ||
        !segment->OpenRecord(key, reinterpret_cast<cIHBPersistDBRecord**>(record.AsPPVoidParam()),
                             cHBPersistDBRecord::kAccessWrite) ||
        !record)
        return;
    // The copy is a convenience for loading the city elsewhere; the holder's
    // own record does not depend on it, so its failure is not reported. A
    // copy written in part is not kept, and the reference goes either way,
    // since a close that fails lets the record go all the same.
    if (factory->Write(*resource, *record))
        segment->CloseRecord(record);
    else
        segment->AbortRecord(record);
}

bool cKZExemplarPropertyHolder::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kExemplarHolderVersion);
    if (!cKZPropertyHolder::Write(stream))
        return false;
    // Without a default exemplar the key keeps its default-constructed value, which Read compares
    // against to clear its own pointer.
    cHBPersistResourceKey key;
    if (mpDefaultExemplar)
    {
        mpDefaultExemplar->GetKey(key);
        CopyPluginExemplar(stream, key);
    }
    stream.SetUint32(key.group);
    stream.SetUint32(key.type);
    stream.SetUint32(key.instance);
    return !stream.GetError();
}

bool cKZExemplarPropertyHolder::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Any version but the current one ends the read before the local properties are touched.
    if (!stream.GetUint16(version) || version != kExemplarHolderVersion || !cKZPropertyHolder::Read(stream))
        return false;
    cHBPersistResourceKey key;
    // A key cut short leaves the default exemplar alone; the stream's error state then decides the
    // result.
    if (stream.GetUint32(key.group) && stream.GetUint32(key.type) && stream.GetUint32(key.instance))
    {
        // The lookup fills a local pointer first, so a failed one does not disturb the member. A
        // missing exemplar does not make Read fail either.
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        if (key == cHBPersistResourceKey())
            mpDefaultExemplar = nullptr;
        else if (WL::spRM &&
                 WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
            mpDefaultExemplar = exemplar;
    }
    return !stream.GetError();
}
