#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The root of every interface: identity by interface ID and a reference count.
// A successful QueryInterface hands out one reference; a failed one leaves
// the out-pointer untouched.
class cIHBUnknown
{
public:
    static constexpr uint32 kIID = 1;

    virtual bool QueryInterface(uint32 iid, void** out) = 0;
    virtual uint32 AddRef() = 0;
    virtual uint32 Release() = 0;

protected:
    virtual ~cIHBUnknown() = default;
};
