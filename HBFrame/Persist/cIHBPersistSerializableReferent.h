#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistTypeInfo.h"

class cIHBPersistReader;
class cIHBPersistResource2;
class cIHBPersistWriter;

// An object other objects may refer to. It belongs to one resource and is
// written once, however often it is referred to.
class cIHBPersistSerializableReferent : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xBB11A53E;

    virtual cHBPersistTypeInfo GetTypeInfo() = 0;
    // The resource the object belongs to, no reference added; a resource
    // belongs to itself.
    virtual cIHBPersistResource2* GetOwnerResource() = 0;
    virtual bool Write(cIHBPersistWriter& writer) = 0;
    virtual bool Read(cIHBPersistReader& reader) = 0;
};
