/*
 * Turns records into resources and back. Building takes the key from the record, makes an empty
 * resource of that type and fills it through Read; Read and Write both go through
 * WithSerialRecord, which obtains the record's serial interface and runs the concrete factory's
 * SerialRead or SerialWrite on it. The lock spans each whole operation.
 */
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResource.h"

// Drops the last two arguments; a factory that needs them overrides this form.
bool cHBPersistResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out, uint32, cIHBUnknown*)
{
    return CreateInstance(type, iid, out);
}

bool cHBPersistResourceFactory::CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out,
                                               uint32 param, cIHBUnknown* outer)
{
    cJXAutoLock guard(mLock);
    const cHBPersistResourceKey key = record.GetKey();
    cJXAutoRefCount<cIHBPersistResource> resource;
    // Plain requests go straight to the form each concrete factory supplies; the longer one is
    // used only when there is an argument to pass on.
    const bool created =
        (param == 0 && outer == nullptr)
            ? CreateInstance(key.type, cIHBPersistResource::kIID, resource.AsPPVoidParam())
            : CreateInstance(key.type, cIHBPersistResource::kIID, resource.AsPPVoidParam(), param, outer);
    if (!created || !resource)
        return false;
    // Set before Read, so SerialRead can already ask the resource for its key.
    resource->SetKey(key);
    // A failed read drops the only reference, so the half-built resource goes.
    return Read(*resource, record) && resource->QueryInterface(iid, out);
}

bool cHBPersistResourceFactory::CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out)
{
    return CreateInstance(record, iid, out, 0, nullptr);
}

bool cHBPersistResourceFactory::Read(cIHBPersistResource& resource, cIHBPersistDBRecord& record)
{
    return WithSerialRecord(resource, record, &cHBPersistResourceFactory::SerialRead);
}

bool cHBPersistResourceFactory::Write(const cIHBPersistResource& resource, cIHBPersistDBRecord& record)
{
    // Writing reads the resource only; its interface queries are not const.
    return WithSerialRecord(const_cast<cIHBPersistResource&>(resource), record,
                            &cHBPersistResourceFactory::SerialWrite);
}

bool cHBPersistResourceFactory::WithSerialRecord(cIHBPersistResource& resource, cIHBPersistDBRecord& record,
                                                 tSerialStep step)
{
    // Building from a record arrives here with the lock already held, which works because the lock
    // is recursive. Declared before serial, it is also released after the serial reference is
    // dropped.
    cJXAutoLock guard(mLock);
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    if (!record.QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) || !serial)
        return false;
    return (this->*step)(resource, *serial);
}
