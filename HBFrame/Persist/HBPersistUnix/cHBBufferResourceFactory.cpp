/*
 * Moves pixel buffers between callers and records by way of short-lived resources: a load fills a
 * new resource and hands out its buffer, a save puts the caller's buffer into one and has it
 * written. The file methods wrap the same two helpers in opening and closing a record. Two
 * settings are shared by the calls: the colour type, used by reads that are not given their own,
 * and the version stack, whose top decides the form of each save.
 */
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResourceFactory.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResource.h"
#include "HBFrame/Persist/HBPersistUnix/cHBDBRecordBitmapRes.h"
#include "HBFrame/Persist/cHBDBSDFRecord.h"

#include <new>

bool cHBBufferResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (type != cHBBufferResource::kResourceType || out == nullptr)
        return false;
    // The local reference keeps the resource alive during the query. A granted interface adds the
    // caller's own reference; if it is refused, the resource goes away on return.
    cJXAutoRefCount<cHBBufferResource> resource(new (std::nothrow) cHBBufferResource());
    return resource && resource->QueryInterface(iid, out);
}

cHBBufferResource* cHBBufferResourceFactory::AsBufferResource(cIHBPersistResource& resource)
{
    // The type number is compared first, and the cast still gives null for a resource of another
    // class that bears the same number.
    return resource.GetType() == cHBBufferResource::kResourceType
               ? dynamic_cast<cHBBufferResource*>(&resource)
               : nullptr;
}

bool cHBBufferResourceFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cHBBufferResource* buffers = AsBufferResource(resource);
    return buffers != nullptr && buffers->LoadFromSerialRecord(&record, mColorType);
}

bool cHBBufferResourceFactory::SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cHBBufferResource* buffers = AsBufferResource(resource);
    return buffers != nullptr && buffers->SaveToSerialRecord(&record, GetWriteVersion());
}

bool cHBBufferResourceFactory::LoadBuffer(cIHBPersistDBSerialRecord* record, cHBBufferColorType colorType,
                                          cIHBBuffer** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cHBBufferResource> resource(new (std::nothrow) cHBBufferResource());
    // GetBuffer adds a reference for the caller, so the buffer outlives the temporary resource.
    return resource && resource->LoadFromSerialRecord(record, colorType) && resource->GetBuffer(out);
}

bool cHBBufferResourceFactory::SaveBuffer(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record)
{
    cJXAutoRefCount<cHBBufferResource> resource(new (std::nothrow) cHBBufferResource());
    // The caller's buffer takes the place of the empty one that the constructor made.
    return buffer != nullptr && resource && resource->SetBuffer(buffer) &&
           resource->SaveToSerialRecord(record, GetWriteVersion());
}

bool cHBBufferResourceFactory::LoadFromFile(const char* name, cIHBBuffer** out, bool,
                                            cHBBufferColorType colorType, bool)
{
    if (name == nullptr || out == nullptr)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cHBDBSDFRecord> record(new cHBDBSDFRecord(nullptr));
    if (!record->Init({}, cJXString(name), cHBDBSDFRecord::kModeRead))
        return false;
    // The result is kept so that the record is closed after a failed load as well.
    const bool loaded = LoadBuffer(record, colorType, out);
    record->CloseInternal();
    return loaded;
}

bool cHBBufferResourceFactory::SaveToFile(const char* name, cIHBBuffer* buffer)
{
    if (name == nullptr || buffer == nullptr)
        return false;
    cJXAutoRefCount<cHBDBSDFRecord> record(new cHBDBSDFRecord(nullptr));
    if (!record->Init({}, cJXString(name), cHBDBSDFRecord::kModeCreate))
        return false;
    // Some fields may already be written when a save fails, so the record is aborted instead of
    // closed.
    if (!SaveBuffer(buffer, record))
    {
        record->AbortInternal();
        return false;
    }
    return record->CloseInternal();
}

bool cHBBufferResourceFactory::LoadFromResourceId(int, cIHBBuffer**, bool, cHBBufferColorType, bool)
{
    return false;
}

bool cHBBufferResourceFactory::LoadFromResourceId(void* module, uint32 resourceId, cIHBBuffer** out)
{
    // Init returns false on this platform, so LoadBuffer is not reached and out keeps its old
    // value.
    cJXAutoRefCount<cHBDBRecordBitmapRes> record(new cHBDBRecordBitmapRes());
    return record->Init(module, resourceId) && LoadBuffer(record, mColorType, out);
}

bool cHBBufferResourceFactory::LoadFromSerialRecord(cIHBBuffer** out, cIHBPersistDBSerialRecord* record, bool)
{
    return LoadBuffer(record, mColorType, out);
}

bool cHBBufferResourceFactory::SaveToSerialRecord(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record)
{
    return record != nullptr && SaveBuffer(buffer, record);
}

bool cHBBufferResourceFactory::PushWriteVersion(uint32 version)
{
    // The version is not checked here; one that names no written form makes later saves return
    // false.
    mWriteVersions.push_back(version);
    return true;
}

bool cHBBufferResourceFactory::PopWriteVersion()
{
    // The stack starts as {2}. After one push it holds two entries and a pop brings back 2; a
    // second pop is refused.
    if (mWriteVersions.size() <= 1)
        return false;
    mWriteVersions.pop_back();
    return true;
}

uint32 cHBBufferResourceFactory::GetWriteVersion()
{
    return mWriteVersions.empty() ? cHBBufferResource::kWriteVersionBlock : mWriteVersions.back();
}
