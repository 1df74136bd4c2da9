/*
 * Stands in for a Direct3D device where only the reference count matters. AddRef and Release move
 * mRefCount, and the other methods report success without doing anything.
 */
#pragma once
#include "Platform/DirectX/IDirect3DDevice7.h"

// A device that only counts its references: the texture store holds it
// and never calls it.
class FakeTextureDevice : public IDirect3DDevice7
{
public:
    HRESULT QueryInterface(REFIID, void**) override { return D3D_OK; }
    ULONG AddRef() override { return ++mRefCount; }
    // Reaching 0 deletes nothing, so the object can live on the stack and a test can read the
    // count after the store has let go.
    ULONG Release() override { return --mRefCount; }
    // Success is reported but the output is left unwritten, here and in the other getters, so a
    // caller must not read the result.
    HRESULT GetCaps(D3DDEVICEDESC7*) override { return D3D_OK; }
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK, void*) override { return D3D_OK; }
    HRESULT GetRenderTarget(IDirectDrawSurface7**) override { return D3D_OK; }
    HRESULT Clear(DWORD, void*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) override { return D3D_OK; }
    HRESULT SetViewport(D3DVIEWPORT7*) override { return D3D_OK; }
    HRESULT GetViewport(D3DVIEWPORT7*) override { return D3D_OK; }
    HRESULT SetMaterial(D3DMATERIAL7*) override { return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return D3D_OK; }
    HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE, IDirect3DVertexBuffer7*, DWORD, DWORD, DWORD) override
    {
        return D3D_OK;
    }
    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE, IDirect3DVertexBuffer7*, DWORD, DWORD, uint16*, DWORD,
                                   DWORD) override
    {
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD, IDirectDrawSurface7*) override { return D3D_OK; }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return D3D_OK; }

    // The 1 is the creator's own reference: a holder that balances its calls brings the count back
    // to 1.
    ULONG mRefCount = 1;
};
