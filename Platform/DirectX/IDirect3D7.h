/*
 * Declares the Direct3D object, whose one operation left for an implementation to supply is the
 * creation of vertex buffers.
 */
#pragma once
#include "Platform/DirectX/Direct3DTypes.h"
#include "Platform/ZTK/IUnknown.h"

class IDirect3DDevice7;
class IDirect3DVertexBuffer7;
class IDirectDrawSurface7;

// The Direct3D 7 object; the device is made by the display set-up, not here.
class IDirect3D7 : public IUnknown
{
public:
    virtual HRESULT EnumDevices(void*, void*) { return D3D_OK; }
    // Success here does not mean a device exists: the output pointer is not written, so it must
    // not be used on the strength of D3D_OK.
    virtual HRESULT CreateDevice(REFGUID, IDirectDrawSurface7*, IDirect3DDevice7**) { return D3D_OK; }
    virtual HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* description, IDirect3DVertexBuffer7** buffer,
                                       DWORD flags) = 0;
    virtual HRESULT EnumZBufferFormats(REFGUID, void*, void*) { return D3D_OK; }
    virtual HRESULT EvictManagedTextures() { return D3D_OK; }
};
