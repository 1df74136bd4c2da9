#include "HBFrame/Persist/cHBPersistBinaryReader.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Persist/cIHBPersistSerializable2.h"

namespace
{
using tManager = cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                               cIHBPersistResourceManager::kServiceID>;

// The tables are read into these before anything is fetched or created.
bool ReadKeys(cIHBIStream& in, std::vector<cHBPersistResourceKey>& keys)
{
    uint32 count = 0;
    if (!in.GetUint32(count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cHBPersistResourceKey key;
        if (!in.GetUint32(key.group) || !in.GetUint32(key.instance) || !in.GetUint32(key.type))
            return false;
        keys.push_back(key);
    }
    return true;
}

bool ReadClassIDs(cIHBIStream& in, std::vector<uint32>& classIDs)
{
    uint32 count = 0;
    if (!in.GetUint32(count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 classID;
        if (!in.GetUint32(classID))
            return false;
        classIDs.push_back(classID);
    }
    return true;
}

template <typename T> cJXAutoRefCount<T> Create(uint32 classID)
{
    cJXAutoRefCount<T> object;
    if (cIHBCOM* registry = classID != 0 ? ZADID() : nullptr)
        registry->GetClassObject(classID, T::kIID, object.AsPPVoidParam());
    return object;
}
} // namespace

bool cHBPersistBinaryReader::ReadRoot(cIHBPersistResource2* resource, cIHBIStream* stream)
{
    if (!resource || !stream)
        return false;
    mContexts.push_back(ReadContext{stream, {}, {}, 0, false});
    // Other resources read meanwhile may refer back to this one.
    tManager manager;
    const cHBPersistResourceKey key = resource->AsIHBPersistResource()->GetKey();
    const bool registeredHere = manager && !manager->HasRegisteredResource(key) &&
                                manager->RegisterResource(resource->AsIHBPersistResource());

    bool read = ReadTables(mContexts.back(), *resource);
    // Objects come and go while others read: the list is copied first.
    const std::vector<cJXAutoRefCount<cIHBPersistSerializableReferent>> objects = mContexts.back().objects;
    for (const auto& object : objects)
        if (object && read)
            read = Note(object->Read(*this));
    read = read && !mContexts.back().failed && !stream->GetError();

    if (registeredHere)
        manager->UnregisterResource(key);
    mContexts.pop_back();
    return read;
}

bool cHBPersistBinaryReader::ReadTables(ReadContext& context, cIHBPersistResource2& root)
{
    std::vector<cHBPersistResourceKey> keys;
    std::vector<uint32> classIDs;
    if (!ReadKeys(*context.stream, keys) || !ReadClassIDs(*context.stream, classIDs) || classIDs.empty() ||
        classIDs.front() != root.GetTypeInfo().classID)
        return false;
    tManager manager;
    for (const cHBPersistResourceKey& key : keys)
    {
        cJXAutoRefCount<cIHBPersistResource2> dependent;
        if (key.type != 0 && manager)
            manager->GetResource(key, cIHBPersistResource2::kIID, dependent.AsPPVoidParam(), 0, nullptr);
        context.dependents.push_back(dependent);
    }
    context.objects.emplace_back(&root);
    for (size_t i = 1; i < classIDs.size(); ++i)
        context.objects.push_back(Create<cIHBPersistSerializableReferent>(classIDs[i]));
    return true;
}

bool cHBPersistBinaryReader::Note(bool ok)
{
    if (!ok && !mContexts.empty())
        mContexts.back().failed = true;
    return ok;
}

cIHBIStream* cHBPersistBinaryReader::InputStream()
{
    return mContexts.empty() ? nullptr : mContexts.back().stream;
}

template <typename T> T cHBPersistBinaryReader::ReadValue(bool (cIHBIStream::*get)(T&))
{
    T value{};
    cIHBIStream* in = InputStream();
    if (!Note(in && (in->*get)(value)))
        return T{};
    return value;
}

template <typename T>
bool cHBPersistBinaryReader::ReadElements(T* values, uint32 count, bool (cIHBIStream::*get)(T&))
{
    cIHBIStream* in = InputStream();
    if (!Note(in != nullptr))
        return false;
    for (uint32 i = 0; i < count; ++i)
        if (!Note((in->*get)(values[i])))
            return false;
    return true;
}

bool cHBPersistBinaryReader::ReadBool(const char*)
{
    return ReadValue(&cIHBIStream::GetUint8) != 0;
}

bool cHBPersistBinaryReader::ReadBoolArray(const char* name, bool* values, uint32 count)
{
    for (uint32 i = 0; i < count; ++i)
    {
        values[i] = ReadBool(name);
        if (mContexts.empty() || mContexts.back().failed)
            return false;
    }
    return true;
}

#define HB_PERSIST_DEFINE_READ(Name, T)                                                                      \
    T cHBPersistBinaryReader::Read##Name(const char*)                                                        \
    {                                                                                                        \
        return ReadValue(&cIHBIStream::Get##Name);                                                           \
    }                                                                                                        \
    bool cHBPersistBinaryReader::Read##Name##Array(const char*, T* values, uint32 count)                     \
    {                                                                                                        \
        if constexpr (sizeof(T) == 1)                                                                        \
            return count == 0 || Note(InputStream() && InputStream()->GetVoid(values, count));               \
        else                                                                                                 \
            return ReadElements(values, count, &cIHBIStream::Get##Name);                                     \
    }
HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DEFINE_READ)
#undef HB_PERSIST_DEFINE_READ

bool cHBPersistBinaryReader::ReadString(const char*, cIHBString* text)
{
    cIHBIStream* in = InputStream();
    return Note(in && text && in->GetHBStr(*text));
}

bool cHBPersistBinaryReader::SkipBytes(const char*, uint32 count)
{
    cIHBIStream* in = InputStream();
    return Note(in && in->Skip(count));
}

bool cHBPersistBinaryReader::ReadObject(const char* name, uint32 iid, void** out)
{
    const uint32 classID = ReadUint32(name);
    if (classID == 0 || mContexts.empty() || mContexts.back().failed)
        return false;
    ReadContext& context = mContexts.back();
    // Each level takes at least its class ID, but a long chain would still
    // run the stack out.
    if (!Note(context.nesting < kMaxNesting))
        return false;
    cJXAutoRefCount<cIHBPersistSerializable2> object = Create<cIHBPersistSerializable2>(classID);
    if (!object)
        return false;
    ++context.nesting;
    const bool read = Note(object->Read(*this));
    --mContexts.back().nesting;
    return read && object->QueryInterface(iid, out);
}

bool cHBPersistBinaryReader::ReadObjectRef(const char* name, uint32 iid, void** out)
{
    if (ReadUint8(name) == 0)
        return false;
    const uint8 kind = ReadUint8(name);
    const uint32 index = ReadUint32(name);
    if (mContexts.empty() || mContexts.back().failed)
        return false;
    const ReadContext& context = mContexts.back();
    cIHBUnknown* target = nullptr;
    if (kind != 0 && index < context.dependents.size())
        target = context.dependents[index];
    else if (kind == 0 && index < context.objects.size())
        target = context.objects[index];
    return target && target->QueryInterface(iid, out);
}

cHBPersistTypeInfo cHBPersistBinaryReader::ReadTypeInfo()
{
    cHBPersistTypeInfo info;
    ReadString(nullptr, &info.name);
    info.classID = ReadUint32(nullptr);
    info.version = ReadUint32(nullptr);
    return info;
}
