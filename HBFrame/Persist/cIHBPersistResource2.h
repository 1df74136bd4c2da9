#pragma once
#include "HBFrame/Persist/cIHBPersistSerializableReferent.h"

class cIHBPersistResource;

// A resource that serializes itself, with the objects it owns, through the
// generic writers and reader. It is object 0 of its own graph.
class cIHBPersistResource2 : public cIHBPersistSerializableReferent
{
public:
    static constexpr uint32 kIID = 0x9B11BF70;

    // Its resource view, which carries its key; no reference added.
    virtual cIHBPersistResource* AsIHBPersistResource() = 0;
    // The number by which the resource names one of its objects.
    virtual uint32 GetObjectID(cIHBPersistSerializableReferent* object) = 0;
    // Sent to every resource a written graph depends on once the output has been flushed.
    virtual void OnSerializationComplete() = 0;
};
