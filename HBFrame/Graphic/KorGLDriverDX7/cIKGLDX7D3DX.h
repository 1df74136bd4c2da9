#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Platform/ZTK/ZTKCOMTypes.h"

class IDirectDraw7;
class IDirect3D7;
class IDirect3DDevice7;
class IDirectDrawSurface7;

// The Direct3D objects of one display mode, made and remade together. The
// getters hand out no reference: a holder adds its own.
class cIKGLDX7D3DX : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49D3D984;

    virtual IDirectDraw7* GetDD() = 0;
    virtual IDirect3D7* GetD3D() = 0;
    virtual IDirect3DDevice7* GetD3DDevice() = 0;
    virtual IDirectDrawSurface7* GetPrimary() = 0;
    virtual IDirectDrawSurface7* GetZBuffer() = 0;
    // Builds the device and its surfaces anew.
    virtual HRESULT ReinitDevice() = 0;
    virtual void ShutdownDevice() = 0;
    // Presents the frame.
    virtual HRESULT UpdateFrame(uint32 flags) = 0;
    virtual HRESULT RestoreSurfaces() = 0;
};
