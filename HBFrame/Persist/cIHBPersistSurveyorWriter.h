#pragma once
#include "HBFrame/Persist/cIHBPersistWriter.h"

// A writer that only walks a resource's graph, listing the objects of the
// resource (the resource itself first) and the other resources referred to.
class cIHBPersistSurveyorWriter : public cIHBPersistWriter
{
public:
    static constexpr uint32 kIID = 0x9B194C66;

    virtual void Clear() = 0;
    // No reference added by any of these.
    virtual cIHBPersistResource2* Resource() = 0;
    virtual int NumObjectRefs() = 0;
    virtual cIHBPersistSerializableReferent* ObjectRef(int index) = 0;
    // -1 when absent.
    virtual int IndexOfObjectRef(cIHBPersistSerializableReferent* referent) = 0;
    virtual int NumDependentResources() = 0;
    virtual cIHBPersistResource2* DependentResource(int index) = 0;
    virtual int IndexOfDependentResource(cIHBPersistResource2* resource) = 0;
};
