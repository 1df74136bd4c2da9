/*
 * Makes a texture object for one resource type and later fills it from a database record through
 * SerialRead(); the two steps share only the resource itself.
 */
#include "Q3DLib/cQ3DFSHTextureFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DFSHTexture.h"

bool cQ3DFSHTextureFactory::CreateInstance(uint32 type, uint32 iid, void** out, uint32 flags, cIHBUnknown*)
{
    if (type != cQ3DFSHTexture::kType || !out)
        return false;
    // The texture goes with this reference when the interface is refused.
    cJXAutoRefCount<cIHBPersistResource> texture(new cQ3DFSHTexture(flags != 0));
    return texture->QueryInterface(iid, out);
}

bool cQ3DFSHTextureFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    return CreateInstance(type, iid, out, 0, nullptr);
}

bool cQ3DFSHTextureFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    // A resource of another class gives null here, so the read fails instead of touching it.
    auto* texture = dynamic_cast<cQ3DFSHTexture*>(&resource);
    return texture && texture->Read(resource.GetType(), record);
}
