/*
 * Connects the effects resource to the persistence system. CreateInstance makes an empty resource,
 * while SerialRead and SerialWrite check that they were given the right kind, fetch the matching
 * stream from the database record and leave the format to the resource's own Read and Write.
 */
#include "VQMEffects/Records/cVQMEffectsResourceFactory.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"

namespace
{
cVQMEffectsResource* AsEffectsResource(cIHBPersistResource& resource)
{
    // The type number is compared first and the cast then confirms the class, so a resource that
    // merely carries the same number still gives null.
    return resource.GetType() == cVQMEffectsResource::kType ? dynamic_cast<cVQMEffectsResource*>(&resource)
                                                            : nullptr;
}

// The result of QueryInterface is not needed: a record without such a stream leaves the handle
// empty, and the callers test for that.
template <class tStream> cJXAutoRefCount<tStream> StreamOf(cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<tStream> stream;
    record.QueryInterface(tStream::kIID, stream.AsPPVoidParam());
    return stream;
}
} // namespace

bool cVQMEffectsResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    *out = nullptr;
    if (type != cVQMEffectsResource::kType)
        return false;
    // The handle holds the object during the query. If iid is answered, the caller's reference
    // keeps it alive; if not, it goes away with the handle.
    cJXAutoRefCount<cIVQMEffectsResource> resource(new cVQMEffectsResource);
    return resource->QueryInterface(iid, out);
}

bool cVQMEffectsResourceFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cVQMEffectsResource* effects = AsEffectsResource(resource);
    const cJXAutoRefCount<cIHBIStream> stream = effects ? StreamOf<cIHBIStream>(record) : nullptr;
    // A stream is fetched only for a resource of the right class, so testing the stream covers
    // effects as well.
    return stream && effects->Read(*stream);
}

bool cVQMEffectsResourceFactory::SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cVQMEffectsResource* effects = AsEffectsResource(resource);
    const cJXAutoRefCount<cIHBOStream> stream = effects ? StreamOf<cIHBOStream>(record) : nullptr;
    return stream && effects->Write(*stream);
}
