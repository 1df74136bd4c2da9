/*
 * Joins a contained property, which has the ID and value, with a resource base, which has the key
 * and the reference count. Reading the value loads the resource by its key when none is held yet,
 * and setting a resource takes over that resource's key. Calls on the contained property come back
 * to this object, so the code here names the base class version wherever it wants the plain
 * behaviour.
 */
#include "VQMLib/Properties/cKZResProperty.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"

cKZResProperty::cKZResProperty(uint32 id, const cHBPersistResourceKey& key) : mProperty(*this, id)
{
    mKey = key;
    // Gives the value the object type with a null object, the state that GetPropertyValue takes as
    // not loaded yet.
    mProperty.cJXVariant::SetValUnknown(nullptr);
}

bool cKZResProperty::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIKZResProperty::kIID)
    {
        *out = static_cast<cIKZResProperty*>(this);
        AddRef();
        return true;
    }
    if (iid == cIKZProperty::kIID)
    {
        *out = static_cast<cIKZProperty*>(&mProperty);
        AddRef();
        return true;
    }
    // What the value answers (the unknown and the variant), then the resource.
    return mProperty.cKZProperty::QueryInterface(iid, out) || cHBPersistResource::QueryInterface(iid, out);
}

uint32 cKZResProperty::AddRef()
{
    return cHBPersistResource::AddRef();
}

uint32 cKZResProperty::Release()
{
    return cHBPersistResource::Release();
}

uint32 cKZResProperty::GetPropertyID() const
{
    return mProperty.GetPropertyID();
}

void cKZResProperty::SetPropertyID(uint32 id)
{
    mProperty.SetPropertyID(id);
}

cIHBVariant* cKZResProperty::GetPropertyValue()
{
    // The qualified call is needed: the contained property's own override calls this method, and
    // would recurse without end.
    cIHBVariant* value = mProperty.cKZProperty::GetPropertyValue();
    if (value->GetValUnknown() || !WL::spRM)
        return value;
    cJXAutoRefCount<cIHBUnknown> resource;
    // A failed load leaves the object null, so the next read tries again.
    if (WL::spRM->GetResource(mKey, cIHBUnknown::kIID, resource.AsPPVoidParam(), 0, nullptr) && resource)
        value->SetValUnknown(resource);
    return value;
}

cHBPersistResourceKey cKZResProperty::GetPropertyKey() const
{
    return mKey;
}

bool cKZResProperty::SetPropertyValue(cIHBPersistResource* resource)
{
    if (!resource)
        return false;
    mProperty.cJXVariant::SetValUnknown(resource);
    mKey = resource->GetKey();
    return true;
}

bool cKZResProperty::SetPropertyKey(const cHBPersistResourceKey& key)
{
    mKey = key;
    return true;
}

// A value of another type, a null object or an object that is no resource answers false and leaves
// key and value as they were.
bool cKZResProperty::SetPropertyValue(const cIHBVariant& value)
{
    if (value.GetType() != tagJXVariant::kIHBUnknown)
        return false;
    cJXAutoRefCount<cIHBPersistResource> resource;
    cIHBUnknown* object = value.RefIHBUnknown();
    if (!object || !object->QueryInterface(cIHBPersistResource::kIID, resource.AsPPVoidParam()))
        return false;
    return SetPropertyValue(resource);
}
