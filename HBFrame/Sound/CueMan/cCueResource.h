#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/cCueKeyedResource.h"

// An engine object that is also a package resource: tObject counts the
// references, answers every other interface and reads and writes the record
// (ReadResource, WriteResource); this adds the key. A private copy is a
// copy of the object, with the same key and a count of its own.
template <class tObject> class cCueResource : public tObject, public cCueKeyedResource
{
public:
    explicit cCueResource(const cHBPersistResourceKey& key) : cCueKeyedResource(key) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cICueResource::kIID && iid != cIHBPersistResource::kIID)
            return tObject::QueryInterface(iid, out);
        *out = static_cast<cICueResource*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return tObject::AddRef(); }
    uint32 Release() override { return tObject::Release(); }
    uint32 GetRefCount() const override { return tObject::GetRefCount(); }

    bool Read(cIHBIStream& stream, uint32 flags, cIHBUnknown* context) override
    {
        return tObject::ReadResource(stream, flags, context);
    }
    bool Write(cIHBOStream& stream, uint32 flags, cIHBUnknown* context) override
    {
        return tObject::WriteResource(stream, flags, context);
    }
    bool CreatePrivateCopy(uint32 iid, void** out) override
    {
        cJXAutoRefCount<cICueResource> copy(new cCueResource(*this));
        return copy->QueryInterface(iid, out);
    }

protected:
    cCueResource(const cCueResource& other) = default;
};
