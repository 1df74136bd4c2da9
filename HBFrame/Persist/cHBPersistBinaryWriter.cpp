/*
 * Turns an already surveyed object graph into a compact byte stream. WriteSurveyed lays down two
 * counted tables, then hands itself to each object, whose Write calls come back to the typed
 * methods here. Those methods send their values to OutputStream. Since no names or array counts
 * are stored, a reader must ask for the same fields, types and counts in the same order.
 */
#include "HBFrame/Persist/cHBPersistBinaryWriter.h"

#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistSerializable2.h"

bool cHBPersistBinaryWriter::WriteSurveyed(cIHBPersistSurveyorWriter& surveyor, cIHBOStream& out)
{
    bool written = out.SetUint32(uint32(surveyor.NumDependentResources()));
    for (int i = 0; i < surveyor.NumDependentResources(); ++i)
    {
        const cHBPersistResourceKey key = surveyor.DependentResource(i)->AsIHBPersistResource()->GetKey();
        // Once a write fails, the loop still runs but the short circuit keeps further keys off the
        // stream.
        written =
            written && out.SetUint32(key.group) && out.SetUint32(key.instance) && out.SetUint32(key.type);
    }
    written = written && out.SetUint32(uint32(surveyor.NumObjectRefs()));
    for (int i = 0; i < surveyor.NumObjectRefs(); ++i)
        written = written && out.SetUint32(surveyor.ObjectRef(i)->GetTypeInfo().classID);
    // Objects go out in the index order of the class ID table, so the two pair up by position
    // alone.
    for (int i = 0; i < surveyor.NumObjectRefs() && written; ++i)
        written = surveyor.ObjectRef(i)->Write(*this);
    return written;
}

bool cHBPersistBinaryWriter::WriteBool(const char*, bool value)
{
    return OutputStream()->SetUint8(value ? 1 : 0);
}

template <typename T>
bool cHBPersistBinaryWriter::WriteElements(const T* values, uint32 count, bool (cIHBOStream::*set)(T))
{
    // Each element passes through the same setter as a single value; a failure stops the loop with
    // the earlier elements already written.
    cIHBOStream* out = OutputStream();
    for (uint32 i = 0; i < count; ++i)
        if (!(out->*set)(values[i]))
            return false;
    return true;
}

// One-byte elements have no byte order and go out as a single block, while wider ones go one by
// one. A zero count writes nothing and succeeds.
#define HB_PERSIST_DEFINE_WRITE(Name, T)                                                                     \
    bool cHBPersistBinaryWriter::Write##Name(const char*, T value)                                           \
    {                                                                                                        \
        return OutputStream()->Set##Name(value);                                                             \
    }                                                                                                        \
    bool cHBPersistBinaryWriter::Write##Name##Array(const char*, const T* values, uint32 count)              \
    {                                                                                                        \
        if constexpr (sizeof(T) == 1)                                                                        \
            return count == 0 || OutputStream()->SetVoid(values, count);                                     \
        else                                                                                                 \
            return WriteElements<T>(values, count, &cIHBOStream::Set##Name);                                 \
    }
HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DEFINE_WRITE)
#undef HB_PERSIST_DEFINE_WRITE

bool cHBPersistBinaryWriter::WriteBoolArray(const char* name, const bool* values, uint32 count)
{
    // Going through WriteBool gives each element one byte of 0 or 1, whatever bool looks like in
    // memory.
    for (uint32 i = 0; i < count; ++i)
        if (!WriteBool(name, values[i]))
            return false;
    return true;
}

bool cHBPersistBinaryWriter::WriteString(const char* name, const cIHBString* text)
{
    // Null text is stored as an empty string, so the two cannot be told apart on reading.
    return text ? OutputStream()->SetHBStr(*text) : WriteString(name, "");
}

bool cHBPersistBinaryWriter::WriteString(const char*, const char* text)
{
    return OutputStream()->SetJXCharStr(text ? text : "");
}

bool cHBPersistBinaryWriter::WriteObject(const char*, cIHBPersistSerializable2* object)
{
    // Class ID 0 stands for a null object and has no fields after it.
    cIHBOStream* out = OutputStream();
    if (!object)
        return out->SetUint32(0);
    return out->SetUint32(object->GetTypeInfo().classID) && object->Write(*this);
}

bool cHBPersistBinaryWriter::WriteObjectRef(const char*, cIHBPersistSerializableReferent* referent)
{
    cIHBOStream* out = OutputStream();
    uint8 kind;
    int index;
    // kind and index are used only when the lookup succeeds. A referent found at index 5 is
    // written as 1, its kind, then 5; one not found is a lone 0.
    if (!LocateReferent(referent, kind, index))
        return out->SetUint8(0);
    return out->SetUint8(1) && out->SetUint8(kind) && out->SetUint32(uint32(index));
}

bool cHBPersistBinaryWriter::WriteTypeInfo(const cHBPersistTypeInfo& info)
{
    cIHBOStream* out = OutputStream();
    return out->SetHBStr(info.name) && out->SetUint32(info.classID) && out->SetUint32(info.version);
}
