#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIKZPropertyHolder;
class cIKZResExemplarCohort;

// An exemplar: a property set that is also a resource, answering also for
// the properties of its cohort chain.
class cIKZResExemplar : public cIHBSerializable
{
public:
    static constexpr uint32 kIID = 0xA52160F5;
    static constexpr uint32 kType = 0x6534284A;
    // The class of a factory that writes exemplars in the binary form.
    static constexpr uint32 kBinaryFactoryCLSID = 0x453429B4;

    // No reference added.
    virtual cIKZPropertyHolder* AsIKZPropertyHolder() = 0;
    virtual const cIKZPropertyHolder* AsIKZPropertyHolder() const = 0;
    virtual bool IsPropertyLocal(uint32 id) = 0;
    // No reference added.
    virtual cIKZResExemplarCohort* GetCohort() = 0;
    virtual void SetCohort(cIKZResExemplarCohort* cohort, bool notify) = 0;
    virtual bool GetKey(cHBPersistResourceKey& key) = 0;
    virtual bool SetKey(const cHBPersistResourceKey& key) = 0;
    // Trims the local and flattened maps, and those of the chain above.
    virtual void CompactProperties() = 0;
};
