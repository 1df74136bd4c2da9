#pragma once
#include "HBFrame/Persist/cHBPersistSurveyingWriter.h"

struct cHBPersistResourceKey;

// Writes a labelled dump of a resource graph: the resource, its dependent
// resources and objects, then each object's fields. Text pieces go through
// the stream's SetJXCharStr and numbers through its typed operations, so the
// dump is readable on a stream whose typed operations print text.
class cHBPersistASCIIWriter : public cHBPersistSurveyingWriter
{
public:
    static constexpr uint32 kCLSID = 0x3B0AB2B4;

    using cHBPersistSurveyingWriter::WriteObjectRef;
    bool WriteBool(const char* name, bool value) override;
#define HB_PERSIST_DECLARE_WRITE(Name, T)                                                                    \
    bool Write##Name(const char* name, T value) override;                                                    \
    bool Write##Name##Array(const char* name, const T* values, uint32 count) override;
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DECLARE_WRITE)
#undef HB_PERSIST_DECLARE_WRITE
    bool WriteBoolArray(const char* name, const bool* values, uint32 count) override;
    bool WriteString(const char* name, const cIHBString* text) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteObject(const char* name, cIHBPersistSerializable2* object) override;
    bool WriteObjectRef(const char* name, cIHBPersistSerializableReferent* referent) override;
    bool WriteTypeInfo(const cHBPersistTypeInfo& info) override;

    ~cHBPersistASCIIWriter() override = default;

protected:
    bool WriteSurveyed(cIHBPersistSurveyorWriter& surveyor, cIHBOStream& out) override;

private:
    bool Text(const char* text);
    bool Hex(uint32 value);
    bool Key(const cHBPersistResourceKey& key);
    // "Object #index name", as the listing and each object's section begin.
    bool ObjectTitle(int index, cIHBPersistSerializableReferent& object);
    // label, the name, " = ", the value written by write, "\n".
    template <typename tWrite> bool Field(const char* label, const char* name, tWrite write);
    template <typename T, typename tWriteOne>
    bool ArrayField(const char* label, const char* name, const T* values, uint32 count, tWriteOne write);
};
