#include "VQMRes/Exemplars/cKZResRecordFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZResProperty.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cExemplarReader.h"
#include "VQMRes/Exemplars/cKZResPropertySet.h"
#include "VQMRes/Parser/KZResTextForm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kSignatureSize = 8;
constexpr size_t kCookieSize = 4;
// Property ID, kind and the type code of an empty value.
constexpr uint64 kSmallestBinaryEntry = 4 + 1 + 4;
constexpr uint8 kKindValue = 0;
constexpr uint8 kKindResource = 1;

// The records this thread is reading, innermost last. Reading a record may
// load its parent and the resources its properties name, which may be
// records of this kind again: one already being read closes a loop.
thread_local std::vector<cHBPersistResourceKey> tLoading;

class cLoadingGuard
{
public:
    explicit cLoadingGuard(const cHBPersistResourceKey& key) { tLoading.push_back(key); }
    ~cLoadingGuard() { tLoading.pop_back(); }
    cLoadingGuard(const cLoadingGuard&) = delete;
    cLoadingGuard& operator=(const cLoadingGuard&) = delete;
};

bool IsBeingLoaded(const cHBPersistResourceKey& key)
{
    return std::find(tLoading.begin(), tLoading.end(), key) != tLoading.end();
}

// The resource of key through the resource manager; false when it cannot be
// had or is being read further down this chain.
bool LoadResource(const cHBPersistResourceKey& key, uint32 iid, void** out)
{
    return WL::spRM && !IsBeingLoaded(key) && WL::spRM->GetResource(key, iid, out, 0, nullptr);
}

// An all-zero key names no parent, which succeeds with none.
bool LoadParent(const cHBPersistResourceKey& key, cJXAutoRefCount<cIKZResExemplarCohort>& parent)
{
    return key == cHBPersistResourceKey() ||
           LoadResource(key, cIKZResExemplarCohort::kIID, parent.AsPPVoidParam());
}

uint64 Remaining(cIHBPersistDBSerialRecord& record)
{
    const uint32 size = record.GetSize();
    const uint32 position = record.GetPosition();
    return position < size ? size - position : 0;
}

uint64 ReadNumber(std::string_view text)
{
    return JXConvertToUintPtrA(std::string(text).c_str());
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return std::tolower(uint8(x)) == std::tolower(uint8(y)); });
}

// "Key:{group,instance,type}".
bool ParseParentKey(std::string_view value, cHBPersistResourceKey& key)
{
    if (!value.starts_with("Key:{") || !value.ends_with('}'))
        return false;
    value.remove_prefix(5);
    uint32 numbers[3];
    for (uint32& number : numbers)
    {
        if (value.empty())
            return false;
        number = uint32(ReadNumber(value));
        const size_t comma = value.find(',');
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    key = {numbers[2], numbers[0], numbers[1]};
    return true;
}

// "0x00000010:{"unknown"}=Uint32:0:{0x00000001}", as a name and a value.
bool ReadPropertyLine(cKZResPropertySet& set, std::string_view name, std::string_view value)
{
    // Every element written takes at least one character of the line, so a
    // larger count only makes room for zeros: refused, so that a record
    // cannot claim many times its own size in memory.
    cJXVariant parsed;
    if (!KZResParseTextValue(value, value.size(), parsed))
        return false;
    cJXAutoRefCount<cIKZProperty> property(new cKZProperty(uint32(ReadNumber(name)), parsed));
    set.AddProperty(property, false);
    return true;
}

std::vector<cIKZProperty*> LocalProperties(const cKZResPropertySet& set)
{
    std::vector<cIKZProperty*> locals;
    set.EnumProperties([](cIKZProperty* property, void* data)
                       { static_cast<std::vector<cIKZProperty*>*>(data)->push_back(property); },
                       &locals);
    return locals;
}

cHBPersistResourceKey ParentKey(const cKZResPropertySet& set)
{
    cHBPersistResourceKey key;
    if (cIKZResExemplarCohort* parent = set.GetParentCohort())
        parent->GetKey(key);
    return key;
}

// Regenerates the flattened map once everything is read, and trims.
bool Finish(cKZResPropertySet& set)
{
    set.GenerateCachedMap(nullptr);
    set.CompactProperties();
    return true;
}
} // namespace

std::string cKZResRecordFactory::Signature(char form) const
{
    return std::string(1, GetSignatureLetter()) + "QZ" + form + "1###";
}

bool cKZResRecordFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    *out = nullptr;
    if (type != GetResourceType())
        return false;
    cJXAutoRefCount<cKZResPropertySet> made(MakeResource());
    return made->QueryInterface(iid, out);
}

bool cKZResRecordFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    auto* set = dynamic_cast<cKZResPropertySet*>(&resource);
    char signature[kSignatureSize];
    if (!set || resource.GetType() != GetResourceType() || !record.GetFieldVoid(signature, kSignatureSize))
        return false;
    const std::string_view cookie(signature, kCookieSize);
    cLoadingGuard loading(resource.GetKey());
    if (cookie == Signature('B').substr(0, kCookieSize))
        return ReadBinary(*set, record);
    if (cookie == Signature('T').substr(0, kCookieSize))
        return ReadText(*set, record);
    return false;
}

bool cKZResRecordFactory::ReadBinary(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record)
{
    cHBPersistResourceKey parentKey;
    cJXAutoRefCount<cIKZResExemplarCohort> parent;
    const bool parentRead = record.GetFieldResKey(parentKey) && LoadParent(parentKey, parent);
    set.SetParentCohort(parent, false);
    set.RemoveAllProperties(false);
    uint32 count = 0;
    if (!parentRead || !record.GetFieldUint32(count) || count * kSmallestBinaryEntry > Remaining(record))
        return false;
    set.ReserveLocals(count);
    for (uint32 i = 0; i < count; ++i)
        if (!ReadBinaryEntry(set, record))
            return false;
    return Finish(set);
}

bool cKZResRecordFactory::ReadBinaryEntry(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record)
{
    uint32 id = 0;
    uint8 kind = 0;
    if (!record.GetFieldUint32(id) || !record.GetFieldUint8(kind))
        return false;
    cJXAutoRefCount<cIKZProperty> property;
    if (kind == kKindValue)
    {
        cIHBVariant* value = nullptr;
        if (!record.GetFieldVariant(&value))
            return false;
        property = new cKZProperty(id, *value);
        value->Release();
    }
    else if (kind == kKindResource)
    {
        cHBPersistResourceKey key;
        cJXAutoRefCount<cIHBPersistResource> resource;
        if (!record.GetFieldResKey(key) ||
            !LoadResource(key, cIHBPersistResource::kIID, resource.AsPPVoidParam()))
            return false;
        cJXAutoRefCount<cKZResProperty> reference(new cKZResProperty(id, key));
        reference->SetPropertyValue(resource);
        reference->QueryInterface(cIKZProperty::kIID, property.AsPPVoidParam());
    }
    else
        return false;
    set.AddProperty(property, false);
    return true;
}

bool cKZResRecordFactory::ReadText(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record)
{
    const uint64 size = record.GetSize();
    std::string text(Remaining(record), '\0');
    if (!record.GetFieldVoid(text.data(), uint32(text.size())))
        return false;
    // The rest of the signature's line is its line end.
    const size_t lineEnd = text.find('\n');
    text.erase(0, lineEnd == std::string::npos ? text.size() : lineEnd + 1);
    cExemplarReader reader(std::move(text));
    std::string_view name;
    std::string_view value;
    cHBPersistResourceKey parentKey;
    if (reader.GetDataEntry(name, value) != cExemplarReader::Entry::kFound ||
        !EqualsIgnoringCase(name, "ParentCohort") || !ParseParentKey(value, parentKey))
        return false;
    cJXAutoRefCount<cIKZResExemplarCohort> parent;
    if (!LoadParent(parentKey, parent))
        return false;
    // A zero key keeps the parent the resource has.
    if (parent)
        set.SetParentCohort(parent, false);
    set.RemoveAllProperties(false);
    if (reader.GetDataEntry(name, value) != cExemplarReader::Entry::kFound ||
        !EqualsIgnoringCase(name, "PropCount"))
        return false;
    const uint64 count = ReadNumber(value);
    if (count > size)
        return false;
    set.ReserveLocals(uint32(count));
    for (uint64 i = 0; i < count; ++i)
        if (reader.GetDataEntry(name, value) != cExemplarReader::Entry::kFound ||
            !ReadPropertyLine(set, name, value))
            return false;
    return Finish(set);
}

bool cKZResRecordFactory::SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    auto* set = dynamic_cast<cKZResPropertySet*>(&resource);
    if (!set || resource.GetType() != GetResourceType())
        return false;
    return mbWriteText ? WriteText(*set, record) : WriteBinary(*set, record);
}

bool cKZResRecordFactory::WriteBinary(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record)
{
    const std::string signature = Signature('B');
    if (!record.SetFieldVoid(signature.data(), uint32(signature.size())) ||
        !record.SetFieldResKey(ParentKey(set)))
        return false;
    const std::vector<cIKZProperty*> locals = LocalProperties(set);
    if (!record.SetFieldUint32(uint32(locals.size())))
        return false;
    for (cIKZProperty* property : locals)
    {
        cJXAutoRefCount<cIKZResProperty> reference;
        const bool written =
            record.SetFieldUint32(property->GetPropertyID()) &&
            (property->QueryInterface(cIKZResProperty::kIID, reference.AsPPVoidParam())
                 ? record.SetFieldUint8(kKindResource) && record.SetFieldResKey(reference->GetPropertyKey())
                 : record.SetFieldUint8(kKindValue) &&
                       record.SetFieldVariant(
                           static_cast<const cIKZProperty*>(property)->GetPropertyValue()));
        if (!written)
            return false;
    }
    return true;
}

bool cKZResRecordFactory::WriteText(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record)
{
    const cHBPersistResourceKey parent = ParentKey(set);
    const std::vector<cIKZProperty*> locals = LocalProperties(set);
    std::string text = Signature('T') + "\r\n";
    text += KZResFormat("ParentCohort=Key:{0x%08x,0x%08x,0x%08x}\r\n", parent.group, parent.instance,
                        parent.type);
    text += KZResFormat("PropCount=0x%08x\r\n", uint32(locals.size()));
    for (const cIKZProperty* property : locals)
    {
        // A value the text form cannot hold fails the whole record, rather
        // than writing a line its own reader refuses.
        std::string value;
        if (!KZResFormatTextValue(*property->GetPropertyValue(), value))
            return false;
        text += KZResFormat("0x%08x:{\"unknown\"}=", property->GetPropertyID()) + value + "}\r\n";
    }
    return record.SetFieldVoid(text.data(), uint32(text.size()));
}
