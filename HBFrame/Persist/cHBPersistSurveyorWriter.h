#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cIHBPersistResource2.h"
#include "HBFrame/Persist/cIHBPersistSurveyorWriter.h"

#include <unordered_map>
#include <vector>

// Walks a resource's graph before the real writers write it: every value
// operation does nothing, embedded objects are walked, and references add
// their object (of the root resource) or their resource (any other) once.
class cHBPersistSurveyorWriter : public cJXCountedInterface<cIHBPersistSurveyorWriter>
{
public:
    static constexpr uint32 kCLSID = 0xBB194C78;

    // Counts by hand: its identity and count build on its base cJXCountedInterface.
    bool QueryInterface(uint32 iid, void** out) override;

    // Surveys the resource, then holds stream as the output.
    bool WriteRoot(cIHBPersistResource2* resource, cIHBOStream* stream) override;
    bool WriteBool(const char*, bool) override { return true; }
#define HB_PERSIST_IGNORE_VALUE(Name, T)                                                                     \
    bool Write##Name(const char*, T) override                                                                \
    {                                                                                                        \
        return true;                                                                                         \
    }                                                                                                        \
    bool Write##Name##Array(const char*, const T*, uint32) override                                          \
    {                                                                                                        \
        return true;                                                                                         \
    }
    HB_PERSIST_SERIALIZER_VALUES(HB_PERSIST_IGNORE_VALUE)
#undef HB_PERSIST_IGNORE_VALUE
    bool WriteBoolArray(const char*, const bool*, uint32) override
    {
        return true;
    }
    bool WriteString(const char*, const cIHBString*) override
    {
        return true;
    }
    bool WriteString(const char*, const char*) override
    {
        return true;
    }
    bool WriteObject(const char* name, cIHBPersistSerializable2* object) override;
    bool WriteObjectRef(const char* name, cIHBPersistSerializableReferent* referent) override;
    bool WriteObjectRef(const char* name, cIHBUnknown* object) override;
    bool WriteTypeInfo(const cHBPersistTypeInfo&) override
    {
        return true;
    }
    // The stream given to WriteRoot; before that one that discards everything.
    cIHBOStream* OutputStream() override;

    void Clear() override;
    cIHBPersistResource2* Resource() override
    {
        return mpRoot;
    }
    int NumObjectRefs() override
    {
        return int(mObjects.items.size());
    }
    cIHBPersistSerializableReferent* ObjectRef(int index) override;
    int IndexOfObjectRef(cIHBPersistSerializableReferent* referent) override;
    int NumDependentResources() override
    {
        return int(mDependents.items.size());
    }
    cIHBPersistResource2* DependentResource(int index) override;
    int IndexOfDependentResource(cIHBPersistResource2* resource) override;

    ~cHBPersistSurveyorWriter() override = default;

    // The one stream that discards everything.
    static cIHBOStream* DiscardingStream();
    // The object's referent interface, or null.
    static cJXAutoRefCount<cIHBPersistSerializableReferent> AsReferent(cIHBUnknown* object);

private:
    template <typename T> struct IndexedList
    {
        std::vector<cJXAutoRefCount<T>> items;
        std::unordered_map<T*, int> indices;

        // Appends item unless listed already.
        void Add(T* item);
        int IndexOf(T* item) const;
        T* At(int index) const;
    };

    cJXAutoRefCount<cIHBPersistResource2> mpRoot;
    IndexedList<cIHBPersistSerializableReferent> mObjects;
    IndexedList<cIHBPersistResource2> mDependents;
    // Not referenced: streams are often the caller's locals.
    cIHBOStream* mpStream = nullptr;
};
