/*
 * Sends requests for the resource interface to cHBPersistResource and other requests to cJXString,
 * while cHBPersistResource alone does the counting.
 */
#include "HBFrame/Persist/cJXStringResource.h"

bool cJXStringResource::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBPersistResource::kIID)
        return cHBPersistResource::QueryInterface(iid, out);
    return cJXString::QueryInterface(iid, out);
}

uint32 cJXStringResource::AddRef()
{
    return cHBPersistResource::AddRef();
}

uint32 cJXStringResource::Release()
{
    return cHBPersistResource::Release();
}
