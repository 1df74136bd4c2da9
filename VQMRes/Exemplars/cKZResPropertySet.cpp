#include "VQMRes/Exemplars/cKZResPropertySet.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknownList.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>

namespace
{
void AppendText(cIHBString& to, const char* text)
{
    to.Append(text, uint32(std::strlen(text)));
}
} // namespace

cKZResPropertySet::~cKZResPropertySet()
{
    mpParent = nullptr;
    mCachedMap.clear();
    mProperties.clear();
}

bool cKZResPropertySet::QueryInterface(uint32 iid, void** out)
{
    *out = nullptr;
    if (QueryOwnInterface(iid, out))
        return true;
    if (iid == cIHBPersistResource::kIID)
        *out = static_cast<cIHBPersistResource*>(this);
    else if (iid == cIKZPropertyHolder::kIID)
        *out = static_cast<cIKZPropertyHolder*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cKZResPropertySet::AddRef()
{
    return cHBPersistResource::AddRef();
}

uint32 cKZResPropertySet::Release()
{
    return cHBPersistResource::Release();
}

bool cKZResPropertySet::HasProperty(uint32 id) const
{
    return Find(mCachedMap, id) != nullptr;
}

bool cKZResPropertySet::GetPropertyList(cIHBUnknownList** out) const
{
    return MakeListDescending(mCachedMap, out);
}

cIKZProperty* cKZResPropertySet::GetProperty(uint32 id) const
{
    return Find(mCachedMap, id);
}

void cKZResPropertySet::AddProperty(cIKZProperty* property, bool notify)
{
    if (!property)
        return;
    cKZPropertyHolder::AddProperty(property, false);
    Put(mCachedMap, property->GetPropertyID(), property);
    if (notify)
        PostChange();
}

bool cKZResPropertySet::RemoveProperty(uint32 id, bool notify)
{
    if (!cKZPropertyHolder::RemoveProperty(id, false))
        return false;
    const cIKZPropertyHolder* parent = ParentHolder();
    if (cIKZProperty* inherited = parent ? parent->GetProperty(id) : nullptr)
        Put(mCachedMap, id, inherited);
    else
        Erase(mCachedMap, id);
    if (notify)
        PostChange();
    return true;
}

void cKZResPropertySet::RemoveAllProperties(bool notify)
{
    const bool hadLocals = !mProperties.empty();
    mProperties.clear();
    const cIKZPropertyHolder* parent = ParentHolder();
    tPropertyMap inherited;
    for (const PropertyData& entry : mCachedMap)
        if (cIKZProperty* property = parent ? parent->GetProperty(entry.mID) : nullptr)
            inherited.push_back({entry.mID, property});
    mCachedMap.swap(inherited);
    if (notify && hadLocals)
        PostChange();
}

void cKZResPropertySet::CompactProperties()
{
    cKZPropertyHolder::CompactProperties();
    mCachedMap.shrink_to_fit();
    if (mpParent)
        mpParent->CompactProperties();
}

void cKZResPropertySet::GenerateCachedMap(tPropertyMap* target)
{
    tPropertyMap& map = target ? *target : mCachedMap;
    map.clear();
    if (ReservesForLocals())
        map.reserve(mProperties.size());
    cIHBUnknownList* list = nullptr;
    const cIKZPropertyHolder* parent = ParentHolder();
    if (parent && parent->GetPropertyList(&list) && list)
    {
        // The list runs from the highest ID down: taken from the back, each
        // entry lands at the end of the map.
        for (uint32 index = list->Size(); index-- > 0;)
        {
            cJXAutoRefCount<cIKZProperty> property;
            if (list->GetElement(index, cIKZProperty::kIID, property.AsPPVoidParam()) && property)
                Put(map, property->GetPropertyID(), property);
        }
        list->Release();
    }
    for (const PropertyData& entry : mProperties)
        Put(map, entry.mID, entry.mpProperty);
}

void cKZResPropertySet::SetParentCohort(cIKZResExemplarCohort* parent, bool notify)
{
    if (parent == mpParent || LeadsHere(parent))
        return;
    mpParent = parent;
    GenerateCachedMap(nullptr);
    if (notify)
        PostChange();
}

const cIKZPropertyHolder* cKZResPropertySet::ParentHolder() const
{
    return mpParent ? static_cast<const cIKZResExemplarCohort*>(mpParent)->AsIKZPropertyHolder() : nullptr;
}

bool cKZResPropertySet::LeadsHere(cIKZResExemplarCohort* cohort) const
{
    const cIKZPropertyHolder* self = this;
    for (cIKZResExemplarCohort* at = cohort; at; at = at->GetParent())
        if (at->AsIKZPropertyHolder() == self)
            return true;
    return false;
}

void cKZResPropertySet::PostChange()
{
    cIHBMessageServer2* server = WL::spMS2 ? WL::spMS2 : JX::MS2();
    cJXAutoRefCount<cIHBMessage2Standard> message;
    if (!server || !server->CreateMessage(cJXMessage2Standard::kCLSID, cIHBMessage2Standard::kIID,
                                          message.AsPPVoidParam()))
        return;
    message->SetType(GetChangeMessageType());
    message->SetData1(mKey.group);
    message->SetData2(mKey.instance);
    message->SetExtra(AsSerializable());
    server->MessagePost(message, false);
}

bool cKZResPropertySet::DebugInstanceTag(cIHBString& tag) const
{
    cHBPersistResource::DebugInstanceTag(tag);
    AppendText(tag, GetTagName());
    if (cIKZProperty* kind = GetProperty(kKindProperty))
        AppendText(tag, uint32(kind->GetPropertyValue()->AsUint64()) != 0 ? "(Unknown)" : "(Other)");
    if (cIKZProperty* name = GetProperty(kNameProperty))
    {
        cJXString text;
        name->GetPropertyValue()->GetValString(text);
        tag.Append(" '", 2).Append(text).Append("'", 1);
    }
    return true;
}
