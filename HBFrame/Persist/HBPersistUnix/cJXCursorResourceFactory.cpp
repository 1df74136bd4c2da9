/*
 * Makes cursor resources on request and passes both kinds of record read on to the resource's own
 * LoadFromSerialRecord, so that method decides the result.
 */
#include "HBFrame/Persist/HBPersistUnix/cJXCursorResourceFactory.h"

#include "HBFrame/Persist/HBPersistUnix/cJXCursorResource.h"

bool cJXCursorResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (type != cJXCursorResource::kType || !out)
        return false;
    // The holder drops its reference on return, so a refused interface frees the new resource,
    // while a granted one lives on through the caller's reference.
    cJXAutoRefCount<cJXCursorResource> resource(new cJXCursorResource);
    return resource->QueryInterface(iid, out);
}

bool cJXCursorResourceFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBCursorResource> cursors;
    return resource.GetType() == cJXCursorResource::kType &&
           resource.QueryInterface(cIHBCursorResource::kIID, cursors.AsPPVoidParam()) &&
           cursors->LoadFromSerialRecord(&record);
}

// The cursor pointer is left untouched whatever the outcome, so callers must go by the result.
bool cJXCursorResourceFactory::LoadFromSerialRecord(cIHBCursor**, cIHBPersistDBSerialRecord* record)
{
    cJXAutoRefCount<cJXCursorResource> resource(new cJXCursorResource);
    return resource->LoadFromSerialRecord(record);
}
