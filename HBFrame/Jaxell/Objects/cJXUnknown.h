#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The usual implementation of cIHBUnknown: a plain count, destroyed by the
// release that finds fewer than two references.
class cJXUnknown : public cIHBUnknown
{
public:
    cJXUnknown() = default;
    cJXUnknown(const cJXUnknown&) {}
    cJXUnknown& operator=(const cJXUnknown&) { return *this; }

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    ~cJXUnknown() override = default;

    virtual uint32 RemoveRef();
    virtual uint32 RefCount() const;

protected:
    uint32 mRefCount = 0;
};
