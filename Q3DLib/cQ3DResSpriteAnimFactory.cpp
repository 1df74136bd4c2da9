/*
 * Creates and reads two kinds of resource, choosing the class by type number. CreateInstance hands
 * out an empty object through HandOut, and SerialRead fills it from its record in a later call.
 */
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DResSpriteAnim.h"
#include "Q3DLib/cQ3DResSpriteAnimTable.h"

namespace
{
// The resource goes with this reference when the interface is refused.
template <class tResource> bool HandOut(uint32 iid, void** out)
{
    cJXAutoRefCount<tResource> resource(new tResource);
    return resource->QueryInterface(iid, out);
}
} // namespace

bool cQ3DResSpriteAnimFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (type == cIQ3DResSpriteAnimTable::kType)
        return HandOut<cQ3DResSpriteAnimTable>(iid, out);
    if (type == cIQ3DResSpriteAnim::kType)
        return HandOut<cQ3DResSpriteAnim>(iid, out);
    return false;
}

bool cQ3DResSpriteAnimFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    if (resource.GetType() == cIQ3DResSpriteAnimTable::kType)
    {
        // The cast gives null when the object's class does not match its type number, and the read
        // then fails without touching the object.
        auto* table = dynamic_cast<cQ3DResSpriteAnimTable*>(&resource);
        return table && table->Read(record);
    }
    if (resource.GetType() == cIQ3DResSpriteAnim::kType)
    {
        auto* animation = dynamic_cast<cQ3DResSpriteAnim*>(&resource);
        return animation && animation->Read(record);
    }
    return false;
}
