#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistTypeInfo.h"

class cIHBIStream;
class cIHBPersistResource2;
class cIHBString;

// Reads back what the binary writer wrote, driven by the objects' own Read
// in the order they wrote. A value that cannot be read gives 0 and makes
// ReadRoot report failure.
class cIHBPersistReader : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFB0C4344;

    virtual bool ReadRoot(cIHBPersistResource2* resource, cIHBIStream* stream) = 0;
    virtual bool ReadBool(const char* name) = 0;
#define HB_PERSIST_DECLARE_READ(Name, T) virtual T Read##Name(const char* name) = 0;
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DECLARE_READ)
#undef HB_PERSIST_DECLARE_READ
    virtual bool ReadBoolArray(const char* name, bool* values, uint32 count) = 0;
#define HB_PERSIST_DECLARE_READ_ARRAY(Name, T)                                                               \
    virtual bool Read##Name##Array(const char* name, T* values, uint32 count) = 0;
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DECLARE_READ_ARRAY)
#undef HB_PERSIST_DECLARE_READ_ARRAY
    virtual bool ReadString(const char* name, cIHBString* text) = 0;
    virtual bool SkipBytes(const char* name, uint32 count) = 0;
    // An embedded object, created by its class ID, asked for iid; false for none.
    virtual bool ReadObject(const char* name, uint32 iid, void** out) = 0;
    // The object or other resource referred to, asked for iid; false for none.
    virtual bool ReadObjectRef(const char* name, uint32 iid, void** out) = 0;
    virtual cHBPersistTypeInfo ReadTypeInfo() = 0;
    // No reference added.
    virtual cIHBIStream* InputStream() = 0;
};
