/*
 * Creates key accelerator resources and passes reading and writing on to the resource itself. Each
 * entry point first checks that it deals with a cJXWinKeyAcceleratorRes and answers false
 * otherwise.
 */
#include "HBFrame/HBWin/Input/cHBWinKeyAcceleratorResFactory.h"

#include "HBFrame/HBWin/Input/cJXWinKeyAcceleratorRes.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

namespace
{
cJXWinKeyAcceleratorRes* AsKeyAccelerators(cIHBPersistResource& resource)
{
    // A checked cast: a resource of another class gives null, which both serial methods turn into
    // false.
    return dynamic_cast<cJXWinKeyAcceleratorRes*>(&resource);
}
} // namespace

bool cHBWinKeyAcceleratorResFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    *out = nullptr;
    if (type != cJXWinKeyAcceleratorRes::kType)
        return false;
    // The holder keeps the new resource alive during the query. If the interface is refused,
    // leaving the scope releases it.
    cJXAutoRefCount<cIHBPersistResource> resource(new cJXWinKeyAcceleratorRes());
    return resource->QueryInterface(iid, out);
}

bool cHBWinKeyAcceleratorResFactory::SerialRead(cIHBPersistResource& resource,
                                                cIHBPersistDBSerialRecord& record)
{
    cJXWinKeyAcceleratorRes* accelerators = AsKeyAccelerators(resource);
    // The null test comes first, so a foreign resource leaves the record unread.
    return accelerators && accelerators->SerialRead(record);
}

bool cHBWinKeyAcceleratorResFactory::SerialWrite(cIHBPersistResource& resource,
                                                 cIHBPersistDBSerialRecord& record)
{
    cJXWinKeyAcceleratorRes* accelerators = AsKeyAccelerators(resource);
    return accelerators && accelerators->SerialWrite(record);
}
