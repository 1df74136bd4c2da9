/*
 * Creates binary resources and moves their bytes to and from database records, whose own size is
 * the sole length kept, so no header precedes the bytes.
 */
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistBinaryResource.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <memory>

namespace
{
// The binary face of a resource of the binary type, or null.
cJXAutoRefCount<cIHBPersistBinaryResource> AsBinary(cIHBPersistResource& resource)
{
    // The type is compared before the query, so a resource of another type gives null even if it
    // could answer the interface.
    cJXAutoRefCount<cIHBPersistBinaryResource> binary;
    if (resource.GetType() == cHBPersistBinaryResource::kType)
        resource.QueryInterface(cIHBPersistBinaryResource::kIID, binary.AsPPVoidParam());
    return binary;
}
} // namespace

bool cHBPersistBinaryResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (type != cHBPersistBinaryResource::kType)
        return false;
    // The holder keeps the new object alive while it is queried and lets go of it on return.
    cJXAutoRefCount<cIHBPersistResource> resource(new cHBPersistBinaryResource());
    return resource->QueryInterface(iid, out);
}

bool cHBPersistBinaryResourceFactory::SerialRead(cIHBPersistResource& resource,
                                                 cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBPersistBinaryResource> binary = AsBinary(resource);
    if (!binary)
        return false;
    const uint32 size = record.GetSize();
    if (size == 0)
        return binary->SetData(nullptr, 0);
    // The record's own size: what the segment really holds for it.
    auto bytes = std::make_unique_for_overwrite<uint8[]>(size);
    // The bytes land in a temporary first, so a failed read leaves the resource's old data in
    // place.
    return record.GetFieldVoid(bytes.get(), size) && binary->SetData(bytes.get(), size);
}

bool cHBPersistBinaryResourceFactory::SerialWrite(cIHBPersistResource& resource,
                                                  cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBPersistBinaryResource> binary = AsBinary(resource);
    if (!binary)
        return false;
    // Having nothing to store counts as success and leaves the record untouched.
    if (!binary->GetData() || binary->GetDataLength() == 0)
        return true;
    return record.SetFieldVoid(binary->GetData(), binary->GetDataLength());
}
