#pragma once
#include "Platform/Emulation/DirectSoundTypes.h"

// The shape of every emulated getter: an output that must be given.
template <typename Value> HRESULT DSCopyOut(Value* out, const Value& value)
{
    if (out == nullptr)
        return DSERR_INVALIDPARAM;
    *out = value;
    return DS_OK;
}

// The answer of the objects that offer no further interface.
inline HRESULT DSNoInterface(void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return E_NOINTERFACE;
}
