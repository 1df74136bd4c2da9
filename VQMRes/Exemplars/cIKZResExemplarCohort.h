#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIKZPropertyHolder;

// A property set shared by several exemplars; it may have a parent cohort.
class cIKZResExemplarCohort : public cIHBSerializable
{
public:
    static constexpr uint32 kIID = 0x452160FB;
    static constexpr uint32 kType = 0x05342861;

    // No reference added.
    virtual cIKZResExemplarCohort* GetParent() = 0;
    virtual void SetParent(cIKZResExemplarCohort* parent, bool notify) = 0;
    // No reference added.
    virtual cIKZPropertyHolder* AsIKZPropertyHolder() = 0;
    virtual const cIKZPropertyHolder* AsIKZPropertyHolder() const = 0;
    virtual bool IsPropertyLocal(uint32 id) = 0;
    virtual bool GetKey(cHBPersistResourceKey& key) = 0;
    virtual bool SetKey(const cHBPersistResourceKey& key) = 0;
    virtual void CompactProperties() = 0;
};
