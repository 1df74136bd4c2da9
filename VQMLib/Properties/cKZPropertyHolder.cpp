/*
 * Keeps a holder's properties in one vector sorted by ID and saves or loads them through a stream.
 * Lookups, inserts and removals go through one binary search, and the typed getters then ask the
 * found property's variant for the value. Adding a property object, or a variant, puts a property
 * object into the entry of that ID, while the adds of a number, text, object or buffer write into
 * the property already there. That difference matters when holders share property objects:
 * replacing an entry changes this holder alone, writing into the property changes it for all of
 * them.
 */
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownList.h"
#include "VQMLib/Properties/cKZProperty.h"

#include <algorithm>

namespace
{
constexpr uint16 kPropertyHolderVersion = 2;

// What a stream entry must hold to be kept: a value, and an object when it
// is an object reference.
bool HoldsValue(cIKZProperty& property)
{
    cIHBVariant* value = property.GetPropertyValue();
    const uint16 type = value->GetType();
    return type != tagJXVariant::kEmpty && (type != tagJXVariant::kIHBUnknown || value->GetValUnknown());
}
} // namespace

// Answers the first entry whose ID is not below the wanted one, or the end. With IDs 2, 5 and 9, 5
// gives the second entry, 6 gives the third and 10 gives the end, so callers must still compare
// the ID before they use the entry. The map must be sorted by ID.
cKZPropertyHolder::tPropertyMap::const_iterator cKZPropertyHolder::LowerBound(const tPropertyMap& map,
                                                                              uint32 id)
{
    return std::lower_bound(map.begin(), map.end(), id,
                            [](const PropertyData& entry, uint32 wanted) { return entry.mID < wanted; });
}

cIKZProperty* cKZPropertyHolder::Find(const tPropertyMap& map, uint32 id)
{
    // The raw pointer, not a copy of the counted one: a lookup that took and
    // dropped a reference would touch every property it finds.
    const auto at = LowerBound(map, id);
    if (at == map.end() || at->mID != id)
        return nullptr;
    return static_cast<cIKZProperty*>(at->mpProperty);
}

void cKZPropertyHolder::Put(tPropertyMap& map, uint32 id, cIKZProperty* property)
{
    // LowerBound answers a const iterator, so its distance from the start is added to a mutable
    // one to allow the assignment below.
    const auto at = map.begin() + (LowerBound(map, id) - map.begin());
    // Replacing the pointer in an existing entry keeps one entry per ID, which the binary search
    // counts on.
    if (at != map.end() && at->mID == id)
        at->mpProperty = property;
    else
        map.insert(at, PropertyData{id, property});
}

bool cKZPropertyHolder::Erase(tPropertyMap& map, uint32 id)
{
    const auto at = LowerBound(map, id);
    if (at == map.end() || at->mID != id)
        return false;
    map.erase(at);
    return true;
}

bool cKZPropertyHolder::MakeListDescending(const tPropertyMap& map, cIHBUnknownList** out)
{
    if (!out)
        return false;
    auto* list = new cJXUnknownList();
    // This reference goes to the caller, who must release it.
    list->AddRef();
    for (const PropertyData& entry : map)
        list->Push_Front(entry.mpProperty);
    *out = list;
    return true;
}

bool cKZPropertyHolder::HasProperty(uint32 id) const
{
    return Find(mProperties, id) != nullptr;
}

bool cKZPropertyHolder::GetPropertyList(cIHBUnknownList** out) const
{
    return MakeListDescending(mProperties, out);
}

// Adds no reference for the caller: the pointer is good only while this holder or someone else
// keeps the property.
cIKZProperty* cKZPropertyHolder::GetProperty(uint32 id) const
{
    return Find(mProperties, id);
}

// False covers two cases, a missing property and a value that the variant does not give as this
// type. The typed getters below work the same way.
bool cKZPropertyHolder::GetProperty(uint32 id, uint32& value) const
{
    cIKZProperty* property = GetProperty(id);
    return property && property->GetPropertyValue()->GetValUint32(value);
}

bool cKZPropertyHolder::GetProperty(uint32 id, cIHBString& text) const
{
    cIKZProperty* property = GetProperty(id);
    return property && property->GetPropertyValue()->GetValString(text);
}

bool cKZPropertyHolder::GetProperty(uint32 id, uint32 iid, void** out) const
{
    cIKZProperty* property = GetProperty(id);
    return property && property->GetPropertyValue()->GetValUnknown(iid, out);
}

bool cKZPropertyHolder::GetProperty(uint32 id, void* buffer, uint32& length) const
{
    cIKZProperty* property = GetProperty(id);
    return property && property->GetPropertyValue()->GetValVoid(buffer, length);
}

// Stores the given object itself, so this holder shares it with whoever else has it. A property
// formerly under the ID is let go, not altered.
void cKZPropertyHolder::AddProperty(cIKZProperty* property, bool)
{
    Put(mProperties, property->GetPropertyID(), property);
}

void cKZPropertyHolder::AddProperty(uint32 id, const cIHBVariant* value, bool notify)
{
    if (!value)
        return;
    // A fresh property object is made even when the ID exists, so holders sharing the former
    // property keep it as it was.
    cJXAutoRefCount<cIKZProperty> property(new cKZProperty(id, *value));
    AddProperty(property, notify);
}

template <class tSetValue> void cKZPropertyHolder::AddTyped(uint32 id, tSetValue setValue)
{
    // One search serves both cases. With IDs 2, 5 and 9, an ID of 6 gives the place of 9, and
    // inserting there keeps the order 2, 5, 6, 9.
    const auto at = mProperties.begin() + (LowerBound(mProperties, id) - mProperties.begin());
    if (at != mProperties.end() && at->mID == id)
    {
        // In place, so every holder sharing the property sees the change.
        setValue(*at->mpProperty->GetPropertyValue());
        return;
    }
    // The value is set before the property enters the map.
    cJXAutoRefCount<cIKZProperty> property(new cKZProperty(id));
    setValue(*property->GetPropertyValue());
    mProperties.insert(at, PropertyData{id, property});
}

void cKZPropertyHolder::AddProperty(uint32 id, uint32 value, bool)
{
    AddTyped(id, [value](cIHBVariant& to) { to.SetValUint32(value); });
}

void cKZPropertyHolder::AddProperty(uint32 id, const cIHBString& text, bool)
{
    AddTyped(id, [&text](cIHBVariant& to) { to.SetValString(text); });
}

void cKZPropertyHolder::AddProperty(uint32 id, cIHBUnknown* object, bool)
{
    AddTyped(id, [object](cIHBVariant& to) { to.SetValUnknown(object); });
}

void cKZPropertyHolder::AddProperty(uint32 id, void* data, uint32 length, bool)
{
    AddTyped(id, [data, length](cIHBVariant& to) { to.SetValVoid(data, length); });
}

// Gives this holder a property object of its own instead of sharing the source. Reading the
// source's value can load a resource, and what is added is then a plain property without the
// resource key.
void cKZPropertyHolder::CopyAddProperty(cIKZProperty* property, bool notify)
{
    AddProperty(property->GetPropertyID(), property->GetPropertyValue(), notify);
}

bool cKZPropertyHolder::RemoveProperty(uint32 id, bool)
{
    return Erase(mProperties, id);
}

bool cKZPropertyHolder::SelectEveryProperty(cIKZProperty*, void*)
{
    return true;
}

void cKZPropertyHolder::RemoveAllProperties(bool)
{
    mProperties.clear();
}

void cKZPropertyHolder::EnumProperties(void (*visit)(cIKZProperty*, void*), void* data) const
{
    EnumProperties(SelectEveryProperty, visit, data);
}

void cKZPropertyHolder::EnumProperties(bool (*select)(cIKZProperty*, void*),
                                       void (*visit)(cIKZProperty*, void*), void* data) const
{
    // The callbacks must not add or remove properties of this holder, since that would invalidate
    // the iterators of this loop. The same data pointer goes to both callbacks.
    for (const PropertyData& entry : mProperties)
        if (select(entry.mpProperty, data))
            visit(entry.mpProperty, data);
}

void cKZPropertyHolder::CompactProperties()
{
    mProperties.shrink_to_fit();
}

bool cKZPropertyHolder::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kPropertyHolderVersion);
    stream.SetUint32(uint32(mProperties.size()));
    for (const PropertyData& entry : mProperties)
        if (!stream.SetUint32(entry.mID) || !entry.mpProperty->Write(stream))
            return false;
    // The header writes above are not checked one by one, so their failure shows up here.
    return !stream.GetError();
}

bool cKZPropertyHolder::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 count = 0;
    if (!stream.GetUint16(version) || version != kPropertyHolderVersion || !stream.GetUint32(count))
        return false;
    // The old properties go only once the header has been read and accepted. A failure after this
    // point leaves the entries read so far.
    mProperties.clear();
    // A failed stream stays failed, so nothing after its first error is kept.
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        // Read to move the stream past it: the entry is stored under the ID that the property
        // itself answers.
        uint32 entryID = 0;
        stream.GetUint32(entryID);
        cJXAutoRefCount<cIKZProperty> property(new cKZProperty());
        // An entry whose value cannot be read leaves the rest unreadable.
        if (!property->Read(stream))
            return false;
        // An entry without a value is dropped without failing the read. The others are put in by
        // ID, so the stream need not be sorted, and a repeated ID keeps the last entry.
        if (HoldsValue(*property))
            AddProperty(property, false);
    }
    return !stream.GetError();
}
