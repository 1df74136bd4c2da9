/*
 * Creates empty text resources and moves their text to and from a single string field of a serial
 * record. Reading and writing both go through AsString, so a resource of another type makes them
 * return false before the record is touched.
 */
#include "HBFrame/Persist/cJXStringResourceFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cJXStringResource.h"

namespace
{
// The string face of a resource of the text type, or null.
cJXAutoRefCount<cIHBString> AsString(cIHBPersistResource& resource)
{
    cJXAutoRefCount<cIHBString> text;
    if (resource.GetType() == cJXStringResource::kType)
        resource.QueryInterface(cIHBString::kIID, text.AsPPVoidParam());
    return text;
}
} // namespace

bool cJXStringResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (type != cJXStringResource::kType)
        return false;
    // Holds the new object during the query, so that one refused for its iid is released and not
    // leaked.
    cJXAutoRefCount<cIHBPersistResource> resource(new cJXStringResource());
    return resource->QueryInterface(iid, out);
}

bool cJXStringResourceFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBString> text = AsString(resource);
    return text && record.GetFieldString(*text);
}

bool cJXStringResourceFactory::SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBString> text = AsString(resource);
    return text && record.SetFieldString(*text);
}
