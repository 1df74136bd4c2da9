/*
 * Turns a resource type into an object and moves objects to and from database records.
 * MakeResource picks the class and fills in what a new track definition starts with. The record
 * overload of CreateInstance builds on the type one, then gives the object its real key and lets
 * it read itself from the record's stream. Write goes the other way and leaves the format to the
 * resource.
 */
#include "HBFrame/Sound/CueMan/cCueResourceFactory.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCueList.h"
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/cCueResource.h"
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"

namespace
{
cJXAutoRefCount<cICueResource> MakeResource(uint32 type)
{
    // Group and instance stay 0 unless the record overload sets the full key afterwards.
    const cHBPersistResourceKey key(type, 0, 0);
    switch (type)
    {
    case cCuePropertySetTrackResource::kTextType:
    case cCuePropertySetTrackResource::kSetType:
    {
        cJXAutoRefCount<cICueResource> track(new cCuePropertySetTrackResource(key));
        // The holder gives up its interface pointer first; the downcast is valid because the
        // object was built as this class one line earlier.
        auto* set = static_cast<cCuePropertySetTrackResource*>(static_cast<cICueResource*>(track));
        set->SetValue(cCueResourceFactory::kParentKey, AnyUint32(cCueResourceFactory::kDefaultTrackInstance));
        set->SetValue(cCueResourceFactory::kClassNameKey, AnyString("Track"));
        return track;
    }
    case cCuePropertySetResource::kXmlType:
    case cCuePropertySetResource::kBinaryType:
        return cJXAutoRefCount<cICueResource>(new cCuePropertySetResource(key));
    case cCueResourceFactory::kCueListType:
        return cJXAutoRefCount<cICueResource>(new cCueResource<cCueList>(key));
    case cCueResourceFactory::kTrackPlayerType:
        return cJXAutoRefCount<cICueResource>(new cCueResource<cCueTrackPlayer>(key));
    // An unknown type gives an empty holder, which CreateInstance reports as false without
    // touching out.
    default:
        return {};
    }
}
} // namespace

bool cCueResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out, uint32, cIHBUnknown*)
{
    cJXAutoRefCount<cICueResource> resource = MakeResource(type);
    // The query adds the caller's reference before the local holder drops its own, so the object
    // outlives this call.
    return resource && resource->QueryInterface(iid, out);
}

bool cCueResourceFactory::CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out, uint32 flags,
                                         cIHBUnknown* context)
{
    cJXAutoRefCount<cICueResource> resource;
    if (!CreateInstance(record.GetKey().type, cICueResource::kIID, resource.AsPPVoidParam()) || !resource)
        return false;
    // This has to come before Read: a track definition stores the key's instance as its own ID,
    // and until now that instance is 0.
    resource->SetKey(record.GetKey());
    cJXAutoRefCount<cIHBIStream> stream;
    // The stream is asked for first, so a record without one leaves out unfilled.
    if (!record.QueryInterface(cIHBIStream::kIID, stream.AsPPVoidParam()) || !stream ||
        !resource->QueryInterface(iid, out))
        return false;
    return resource->Read(*stream, flags, context);
}

bool cCueResourceFactory::Read(cIHBPersistResource&, cIHBPersistDBRecord&)
{
    // Reading into an existing object is refused; records are read through CreateInstance.
    return false;
}

bool cCueResourceFactory::Write(const cIHBPersistResource& resource, cIHBPersistDBRecord& record)
{
    cJXAutoRefCount<cIHBOStream> stream;
    cJXAutoRefCount<cICueResource> cue;
    // Asking for an interface changes nothing.
    auto& asked = const_cast<cIHBPersistResource&>(resource);
    if (!record.QueryInterface(cIHBOStream::kIID, stream.AsPPVoidParam()) || !stream ||
        !asked.QueryInterface(cICueResource::kIID, cue.AsPPVoidParam()) || !cue)
        return false;
    return cue->Write(*stream, 0, nullptr);
}

cIHBUnknown* CueResourceFactoryCreate()
{
    return static_cast<cIHBPersistResourceFactory*>(new cCueResourceFactory);
}
