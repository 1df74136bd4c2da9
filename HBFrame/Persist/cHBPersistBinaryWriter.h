#pragma once
#include "HBFrame/Persist/cHBPersistSurveyingWriter.h"

class cIHBOStream;

// Writes a resource graph in the binary form: the dependent resources'
// keys (group, instance, type), the class ID of every object, the resource
// first, then every object's fields in that order. Names are not written.
class cHBPersistBinaryWriter : public cHBPersistSurveyingWriter
{
public:
    static constexpr uint32 kCLSID = 0xBB100367;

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

    ~cHBPersistBinaryWriter() override = default;

protected:
    bool WriteSurveyed(cIHBPersistSurveyorWriter& surveyor, cIHBOStream& out) override;

private:
    template <typename T> bool WriteElements(const T* values, uint32 count, bool (cIHBOStream::*set)(T));
};
