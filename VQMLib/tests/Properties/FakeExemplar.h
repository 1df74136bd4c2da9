/*
 * Serves properties out of an in-memory holder through the exemplar interface, along with a key
 * that can be read and replaced. AddRef and Release count nothing, so the owner alone decides the
 * lifetime, and a pointer from QueryInterface dangles once the owner destroys the object.
 * Streaming is refused and there is no cohort, so lookups see local properties only.
 */
#pragma once
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

// An exemplar that is only its properties, owned by its test.
class cFakeExemplar : public cIKZResExemplar
{
public:
    // The holder is a member, and this reference is never given back, so balanced AddRef and
    // Release pairs by users can't bring its count to zero.
    explicit cFakeExemplar(const cHBPersistResourceKey& key = {}) : mKey(key) { mProperties.AddRef(); }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIKZResExemplar::kIID)
            return false;
        *out = static_cast<cIKZResExemplar*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Write(cIHBOStream&) const override { return false; }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return 0; }
    cIKZPropertyHolder* AsIKZPropertyHolder() override { return &mProperties; }
    const cIKZPropertyHolder* AsIKZPropertyHolder() const override { return &mProperties; }
    bool IsPropertyLocal(uint32 id) override { return mProperties.HasProperty(id); }
    cIKZResExemplarCohort* GetCohort() override { return nullptr; }
    void SetCohort(cIKZResExemplarCohort*, bool) override {}
    bool GetKey(cHBPersistResourceKey& key) override
    {
        key = mKey;
        return true;
    }
    bool SetKey(const cHBPersistResourceKey& key) override
    {
        mKey = key;
        return true;
    }
    void CompactProperties() override {}

    cKZPropertyHolder mProperties;
    cHBPersistResourceKey mKey;
};
