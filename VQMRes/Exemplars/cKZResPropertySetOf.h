#pragma once
#include "VQMRes/Exemplars/cKZResPropertySet.h"

// The operations that the exemplar and cohort interfaces share, answered by
// the shared property set. Writing and reading as a saved object is not
// supported: exemplars and cohorts are stored through their factories.
template <class tInterface> class cKZResPropertySetOf : public tInterface, public cKZResPropertySet
{
public:
    // Counts by hand: its identity and count build on the interface it is made over.
    bool QueryInterface(uint32 iid, void** out) override
    {
        return cKZResPropertySet::QueryInterface(iid, out);
    }
    uint32 AddRef() override { return cKZResPropertySet::AddRef(); }
    uint32 Release() override { return cKZResPropertySet::Release(); }

    bool Write(cIHBOStream&) const override { return false; }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return 0; }
    cIKZPropertyHolder* AsIKZPropertyHolder() override { return this; }
    const cIKZPropertyHolder* AsIKZPropertyHolder() const override { return this; }
    bool IsPropertyLocal(uint32 id) override { return IsLocal(id); }
    using cHBPersistResource::GetKey;
    bool GetKey(cHBPersistResourceKey& key) override
    {
        key = mKey;
        return true;
    }
    bool SetKey(const cHBPersistResourceKey& key) override { return cHBPersistResource::SetKey(key); }
    void CompactProperties() override { cKZResPropertySet::CompactProperties(); }

protected:
    bool QueryOwnInterface(uint32 iid, void** out) override
    {
        if (iid != tInterface::kIID)
            return false;
        *out = static_cast<tInterface*>(this);
        AddRef();
        return true;
    }
    cIHBSerializable* AsSerializable() override { return this; }
};
