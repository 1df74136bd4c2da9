#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cIHBPersistReader.h"
#include "HBFrame/Persist/cIHBPersistResource2.h"

#include <deque>
#include <vector>

// Reads the binary writer's form. The tables are read whole before any
// resource is fetched or object created, so counts that the stream cannot
// hold fail without work; objects are created by class ID through the class
// registry, dependent resources fetched from the resource manager. The
// first class ID must be the root's own. Embedded objects nest at most
// kMaxNesting deep.
class cHBPersistBinaryReader : public cJXCountedInterface<cIHBPersistReader>
{
public:
    static constexpr uint32 kCLSID = 0x5B101E6B;
    static constexpr uint32 kMaxNesting = 64;

    bool ReadRoot(cIHBPersistResource2* resource, cIHBIStream* stream) override;
    bool ReadBool(const char* name) override;
#define HB_PERSIST_DECLARE_READ(Name, T)                                                                     \
    T Read##Name(const char* name) override;                                                                 \
    bool Read##Name##Array(const char* name, T* values, uint32 count) override;
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_DECLARE_READ)
#undef HB_PERSIST_DECLARE_READ
    bool ReadBoolArray(const char* name, bool* values, uint32 count) override;
    bool ReadString(const char* name, cIHBString* text) override;
    bool SkipBytes(const char* name, uint32 count) override;
    bool ReadObject(const char* name, uint32 iid, void** out) override;
    bool ReadObjectRef(const char* name, uint32 iid, void** out) override;
    cHBPersistTypeInfo ReadTypeInfo() override;
    cIHBIStream* InputStream() override;

    ~cHBPersistBinaryReader() override = default;

private:
    struct ReadContext
    {
        cIHBIStream* stream = nullptr;
        std::vector<cJXAutoRefCount<cIHBPersistResource2>> dependents;
        std::vector<cJXAutoRefCount<cIHBPersistSerializableReferent>> objects;
        uint32 nesting = 0;
        bool failed = false;
    };

    // Reads the tables and creates what they name; false when they cannot be read.
    bool ReadTables(ReadContext& context, cIHBPersistResource2& root);
    // Notes a failed read of the context in progress; gives ok.
    bool Note(bool ok);
    template <typename T> T ReadValue(bool (cIHBIStream::*get)(T&));
    template <typename T> bool ReadElements(T* values, uint32 count, bool (cIHBIStream::*get)(T&));

    // A deque: a nested ReadRoot must not move the contexts below it.
    std::deque<ReadContext> mContexts;
};
