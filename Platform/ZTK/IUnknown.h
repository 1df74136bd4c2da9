#pragma once
#include "Platform/ZTK/ZTKCOMTypes.h"

// The root of the emulated DirectX interfaces.
class IUnknown
{
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
