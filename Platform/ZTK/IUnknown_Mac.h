#pragma once
#include "Platform/ZTK/IUnknown.h"

// Reference counting for emulated objects; the count starts at 0 and the
// object deletes itself when Release brings it back to 0.
class IUnknown_Mac : public IUnknown
{
public:
    ULONG AddRef() override;
    ULONG Release() override;
    virtual ~IUnknown_Mac() = default;

private:
    uint32 mRefCount = 0;
};
