/*
 * Declares an object whose reference count decides its lifetime: construction takes the first
 * reference and the last Release deletes it.
 */
#pragma once
#include "Platform/DirectX/IDirectDraw7.h"

// The DirectDraw object: it makes surfaces and hands out the Direct3D
// object.
class CDirectDraw7 : public IDirectDraw7
{
public:
    CDirectDraw7();
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface,
                          IUnknown* outer) override;
    HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) override;
    HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, DWORD flags) override;

protected:
    // Protected, so outside code cannot delete the object directly and has to go through Release.
    ~CDirectDraw7() override = default;

private:
    uint32 mRefCount = 0;
};
