#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cIKGLDX7D3DX.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

// The Direct3D context of the emulation: DirectDraw, Direct3D and the
// device with its front, back and depth surfaces on the OpenGL context of
// the display layer.
class cKGLDX7D3DX : public cIKGLDX7D3DX, public cJXRefCount
{
public:
    struct sArguments
    {
        uint32 deviceNumber = 0;
        bool fullScreen = false;
        bool flag = false;
        void* window = nullptr;
        int32 bitsPerPixel = 32;
        int32 ignored = 0;
        int32 width = 0;
        int32 height = 0;
    };

    cKGLDX7D3DX() = default;
    ~cKGLDX7D3DX() override;

    // Counts by hand: the count is cJXRefCount's, which also offers RemoveRef and RefCount.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    IDirectDraw7* GetDD() override { return mpDirectDraw; }
    IDirect3D7* GetD3D() override { return mpDirect3D; }
    IDirect3DDevice7* GetD3DDevice() override { return mpDevice; }
    IDirectDrawSurface7* GetPrimary() override { return mpPrimary; }
    IDirectDrawSurface7* GetZBuffer() override { return mpZBuffer; }
    HRESULT ReinitDevice() override;
    void ShutdownDevice() override;
    HRESULT UpdateFrame(uint32 flags) override;
    HRESULT RestoreSurfaces() override;

    // DirectDraw alone, refused when it cannot draw in 3D.
    HRESULT CreateDirectDraw();
    HRESULT CreateWithDevice(const sArguments& arguments);

private:
    IDirectDraw7* mpDirectDraw = nullptr;
    IDirect3D7* mpDirect3D = nullptr;
    IDirect3DDevice7* mpDevice = nullptr;
    IDirectDrawSurface7* mpPrimary = nullptr;
    IDirectDrawSurface7* mpBackBuffer = nullptr;
    IDirectDrawSurface7* mpZBuffer = nullptr;
    sArguments mArguments;
    bool mbDeviceBuilt = false;
    bool mbDeviceOwned = false;
};

// A context with DirectDraw only, for describing the device; null on failure.
HRESULT CreateKGLD3DXContextInfoOnly(cIKGLDX7D3DX** out);
HRESULT CreateKGLD3DXContext(uint32 deviceNumber, bool fullScreen, bool flag, void* window,
                             int32 bitsPerPixel, int32 ignored, int32 width, int32 height,
                             cIKGLDX7D3DX** out);
