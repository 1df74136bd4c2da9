/*
 * Hands out a new device on each successful call, ignoring the device id and outer object.
 */
#include "Platform/Emulation/DirectSoundCreate.h"

#include "Platform/Emulation/IDirectSound_Mac.h"

HRESULT DirectSoundCreate(const GUID*, IDirectSound** out, IUnknown*)
{
    if (out == nullptr)
        return DSERR_INVALIDPARAM;
    auto* device = new IDirectSound_Mac;
    device->AddRef();
    *out = device;
    return DS_OK;
}
