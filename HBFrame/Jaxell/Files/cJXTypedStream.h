#pragma once
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// What the input and output bases share: identity, the reference count, the
// byte-order flag (true: little-endian) and the user data, of which one
// reference is held.
template <class tInterface> class cJXTypedStream : public cJXCountedInterface<tInterface>
{
public:
    void SetUserData(cIHBVariant* data) override { mpUserData = data; }
    cIHBVariant* GetUserData() override { return mpUserData; }

    ~cJXTypedStream() override = default;
    virtual bool Init(bool byteOrder)
    {
        mByteOrder = byteOrder;
        return true;
    }
    virtual bool Shutdown() { return true; }

protected:
    bool mByteOrder = false;
    cJXAutoRefCount<cIHBVariant> mpUserData;
};
