#include "HBFrame/Persist/cHBPersistASCIIWriter.h"

#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistSerializable2.h"

#include <cstdio>

namespace
{
constexpr const char* kObjectLabel = "      Object HBCLSID: ";
constexpr const char* kReferenceLabel = "      cIHBPersistSerializableReferent* ";
} // namespace

bool cHBPersistASCIIWriter::Text(const char* text)
{
    return OutputStream()->SetJXCharStr(text);
}

bool cHBPersistASCIIWriter::Hex(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return Text(text);
}

bool cHBPersistASCIIWriter::Key(const cHBPersistResourceKey& key)
{
    return Text("G:") && Hex(key.group) && Text(" I:") && Hex(key.instance) && Text(" T:") && Hex(key.type);
}

bool cHBPersistASCIIWriter::ObjectTitle(int index, cIHBPersistSerializableReferent& object)
{
    return Text("   Object #") && OutputStream()->SetSint32(index) && Text(" ") &&
           Text(object.GetTypeInfo().name.ToChar()) && Text("\n");
}

bool cHBPersistASCIIWriter::WriteSurveyed(cIHBPersistSurveyorWriter& surveyor, cIHBOStream& out)
{
    cIHBPersistResource2* root = surveyor.Resource();
    bool written = Text("Resource ") && Text(root->GetTypeInfo().name.ToChar()) && Text(" ") &&
                   Key(root->AsIHBPersistResource()->GetKey()) && Text("\n");
    for (int i = 0; i < surveyor.NumDependentResources() && written; ++i)
    {
        cIHBPersistResource2* dependent = surveyor.DependentResource(i);
        written = Text("   Dep. Resource #") && out.SetSint32(i) && Text(" ") &&
                  Text(dependent->GetTypeInfo().name.ToChar()) && Text(" ") &&
                  Key(dependent->AsIHBPersistResource()->GetKey()) && Text("\n");
    }
    for (int i = 0; i < surveyor.NumObjectRefs() && written; ++i)
        written = ObjectTitle(i, *surveyor.ObjectRef(i));
    written = written && Text("\n");
    for (int i = 0; i < surveyor.NumObjectRefs() && written; ++i)
        written = ObjectTitle(i, *surveyor.ObjectRef(i)) && Text("   {\n") &&
                  surveyor.ObjectRef(i)->Write(*this) && Text("   }\n\n");
    return written && Text("\n");
}

template <typename tWrite>
bool cHBPersistASCIIWriter::Field(const char* label, const char* name, tWrite write)
{
    return Text(label) && Text(name ? name : "") && Text(" = ") && write() && Text("\n");
}

template <typename T, typename tWriteOne>
bool cHBPersistASCIIWriter::ArrayField(const char* label, const char* name, const T* values, uint32 count,
                                       tWriteOne write)
{
    if (!Text(label) || !Text(name ? name : "") || !Text("[") || !OutputStream()->SetUint32(count) ||
        !Text("] = "))
        return false;
    for (uint32 i = 0; i < count; ++i)
        if (!write(values[i]) || !Text(", "))
            return false;
    return Text("\n");
}

bool cHBPersistASCIIWriter::WriteBool(const char* name, bool value)
{
    return Field("      bool ", name, [&] { return Text(value ? "true" : "false"); });
}

bool cHBPersistASCIIWriter::WriteBoolArray(const char* name, const bool* values, uint32 count)
{
    return ArrayField("      bool ", name, values, count,
                      [&](bool value) { return Text(value ? "true" : "false"); });
}

#define HB_PERSIST_DEFINE_WRITE(Name, T)                                                                     \
    bool cHBPersistASCIIWriter::Write##Name(const char* name, T value)                                       \
    {                                                                                                        \
        return Field("      " #Name " ", name, [&] { return OutputStream()->Set##Name(value); });            \
    }                                                                                                        \
    bool cHBPersistASCIIWriter::Write##Name##Array(const char* name, const T* values, uint32 count)          \
    {                                                                                                        \
        return ArrayField("      " #Name " ", name, values, count,                                           \
                          [&](T value) { return OutputStream()->Set##Name(value); });                        \
    }
HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DEFINE_WRITE)
#undef HB_PERSIST_DEFINE_WRITE

bool cHBPersistASCIIWriter::WriteString(const char* name, const cIHBString* text)
{
    return Field("      JXString ", name,
                 [&] { return !text || OutputStream()->SetJXCharStr(text->ToChar()); });
}

bool cHBPersistASCIIWriter::WriteString(const char* name, const char* text)
{
    return Field("      JXChar* ", name, [&] { return Text(text ? text : ""); });
}

bool cHBPersistASCIIWriter::WriteObject(const char*, cIHBPersistSerializable2* object)
{
    if (!object)
        return Text(kObjectLabel) && Hex(0) && Text("\n");
    return Text(kObjectLabel) && Hex(object->GetTypeInfo().classID) && Text("\n      {\n") &&
           object->Write(*this) && Text("      }\n") && Text("\n");
}

bool cHBPersistASCIIWriter::WriteObjectRef(const char* name, cIHBPersistSerializableReferent* referent)
{
    return Field(kReferenceLabel, name,
                 [&]
                 {
                     uint8 kind;
                     int index;
                     if (!LocateReferent(referent, kind, index))
                         return Text("0");
                     const cJXString typeName = referent->GetTypeInfo().name;
                     if (kind == 0)
                         return Text("Object #") && OutputStream()->SetSint32(index) && Text(" ") &&
                                Text(typeName.ToChar()) && Text(" HBCLSID: ") &&
                                Hex(referent->GetTypeInfo().classID);
                     cIHBPersistResource2* owner = referent->GetOwnerResource();
                     return Text("Object ID ") && OutputStream()->SetUint32(owner->GetObjectID(referent)) &&
                            Text(" ") && Text(typeName.ToChar()) && Text(" in dep. resource #") &&
                            OutputStream()->SetSint32(index) && Text(" ") &&
                            Key(owner->AsIHBPersistResource()->GetKey());
                 });
}

bool cHBPersistASCIIWriter::WriteTypeInfo(const cHBPersistTypeInfo& info)
{
    return Text("      TypeName: ") && Text(info.name.ToChar()) && Text(" HBCLSID: ") && Hex(info.classID) &&
           Text(" Version: ") && OutputStream()->SetUint32(info.version) && Text("\n");
}
