#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistTypeInfo.h"

class cIHBOStream;
class cIHBPersistResource2;
class cIHBPersistSerializable2;
class cIHBPersistSerializableReferent;
class cIHBString;

// Writes a resource and the objects it owns, driven by the objects' own
// Write. Every value operation takes the field's name first.
class cIHBPersistWriter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1B0AAB0E;

    virtual bool WriteRoot(cIHBPersistResource2* resource, cIHBOStream* stream) = 0;
    virtual bool WriteBool(const char* name, bool value) = 0;
#define HB_PERSIST_DECLARE_WRITE(Name, T) virtual bool Write##Name(const char* name, T value) = 0;
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DECLARE_WRITE)
#undef HB_PERSIST_DECLARE_WRITE
    virtual bool WriteBoolArray(const char* name, const bool* values, uint32 count) = 0;
#define HB_PERSIST_DECLARE_WRITE_ARRAY(Name, T)                                                              \
    virtual bool Write##Name##Array(const char* name, const T* values, uint32 count) = 0;
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DECLARE_WRITE_ARRAY)
#undef HB_PERSIST_DECLARE_WRITE_ARRAY
    virtual bool WriteString(const char* name, const cIHBString* text) = 0;
    virtual bool WriteString(const char* name, const char* text) = 0;
    // An object embedded by value; null writes none.
    virtual bool WriteObject(const char* name, cIHBPersistSerializable2* object) = 0;
    // A reference to an object of this resource or of another; null writes none.
    virtual bool WriteObjectRef(const char* name, cIHBPersistSerializableReferent* referent) = 0;
    // An object that is not a referent counts as none.
    virtual bool WriteObjectRef(const char* name, cIHBUnknown* object) = 0;
    virtual bool WriteTypeInfo(const cHBPersistTypeInfo& info) = 0;
    // No reference added.
    virtual cIHBOStream* OutputStream() = 0;
};
