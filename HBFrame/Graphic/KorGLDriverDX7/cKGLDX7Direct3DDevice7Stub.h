#pragma once
#include "Platform/DirectX/IDirect3DDevice7.h"

// Stands in for the device while it is lost: accepts every call and draws
// nothing. Queries of state answer "not implemented" and write nothing.
class cKGLDX7Direct3DDevice7Stub : public IDirect3DDevice7
{
public:
    // Counts by hand: it answers the Direct3D device interface, not cIHBUnknown.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetCaps(D3DDEVICEDESC7*) override { return D3D_OK; }
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK, void*) override { return D3D_OK; }
    HRESULT GetRenderTarget(IDirectDrawSurface7**) override { return D3D_OK; }
    HRESULT Clear(DWORD, void*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) override { return D3D_OK; }
    HRESULT SetViewport(D3DVIEWPORT7*) override { return D3D_OK; }
    HRESULT GetViewport(D3DVIEWPORT7*) override { return D3D_OK; }
    HRESULT SetMaterial(D3DMATERIAL7*) override { return D3D_OK; }
    HRESULT GetMaterial(D3DMATERIAL7*) override;
    HRESULT GetLight(DWORD, void*) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override;
    HRESULT GetClipStatus(void*) override;
    HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE, IDirect3DVertexBuffer7*, DWORD, DWORD, DWORD) override
    {
        return D3D_OK;
    }
    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE, IDirect3DVertexBuffer7*, DWORD, DWORD, uint16*, DWORD,
                                   DWORD) override
    {
        return D3D_OK;
    }
    HRESULT GetTexture(DWORD, IDirectDrawSurface7**) override;
    HRESULT SetTexture(DWORD, IDirectDrawSurface7*) override { return D3D_OK; }
    HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override;
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT CaptureStateBlock(DWORD) override;
    HRESULT DeleteStateBlock(DWORD) override;
    HRESULT CreateStateBlock(DWORD, DWORD*) override;
    HRESULT GetClipPlane(DWORD, float*) override;
    HRESULT GetInfo(DWORD, void*, DWORD) override;

private:
    ULONG mRefCount = 0;
};

namespace nKGLDX7
{
// A new placeholder device with no references.
IDirect3DDevice7* CreateDeviceStub();
} // namespace nKGLDX7
