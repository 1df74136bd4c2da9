#include "HBFrame/Persist/cWLTokenResourceFactory.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistTokenResource.h"
#include "HBFrame/Persist/cWLTokenRecord.h"

namespace
{
cJXAutoRefCount<cIHBPersistTokenResource> AsTokenResource(cIHBPersistResource& resource)
{
    cJXAutoRefCount<cIHBPersistTokenResource> tokens;
    resource.QueryInterface(cIHBPersistTokenResource::kIID, tokens.AsPPVoidParam());
    return tokens;
}
} // namespace

bool cWLTokenResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    cIHBCOM* registry = ZADID();
    return registry && registry->GetClassObject(type, iid, out);
}

uint32 cWLTokenResourceFactory::ReadCookie(cIHBPersistDBSerialRecord& record)
{
    uint32 cookie = 0;
    return record.GetFieldUint32(cookie) ? cookie : 0;
}

bool cWLTokenResourceFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBPersistTokenResource> tokens = AsTokenResource(resource);
    if (!tokens)
        return false;
    const uint32 cookie = ReadCookie(record);
    if (cookie == 0)
        return true;
    cJXAutoRefCount<cWLTokenRecord> reader(new cWLTokenRecord());
    return reader->InitRead(record, cookie) && tokens->ReadFromTokenRecord(*reader);
}

bool cWLTokenResourceFactory::SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    cJXAutoRefCount<cIHBPersistTokenResource> tokens = AsTokenResource(resource);
    if (!tokens)
        return false;
    cJXAutoRefCount<cWLTokenRecord> writer(new cWLTokenRecord());
    if (tokens->IsTokenFormatText())
        writer->InitWriteText(record);
    else
        writer->InitWriteBinary(record);
    const bool filled = tokens->WriteToTokenRecord(*writer);
    // What was set is written either way; a write that fails is reported.
    const bool written = writer->Shutdown();
    return filled && written;
}
