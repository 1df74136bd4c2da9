/*
 * Declares the device through which state is set and geometry is drawn. Callers set transforms,
 * viewport, material, render states, textures and stage states, then draw from a vertex buffer,
 * with or without indices. Those operations are pure virtual and must be implemented; the rest
 * have default bodies that return D3D_OK. A success code from a default body therefore tells the
 * caller nothing about whether work was done.
 */
#pragma once
#include "Platform/DirectX/Direct3DTypes.h"
#include "Platform/ZTK/IUnknown.h"

class IDirect3D7;
class IDirect3DVertexBuffer7;
class IDirectDrawSurface7;

using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);

// The Direct3D 7 device. The operations the emulation has no use for
// succeed without effect and leave their outputs untouched.
class IDirect3DDevice7 : public IUnknown
{
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC7* description) = 0;
    virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
    // The default scene brackets do nothing, so an implementation cannot count on them to start or
    // finish a frame.
    virtual HRESULT BeginScene() { return D3D_OK; }
    virtual HRESULT EndScene() { return D3D_OK; }
    // No reference is handed out, so the caller has none to release.
    virtual HRESULT GetDirect3D(IDirect3D7**) { return D3D_OK; }
    virtual HRESULT SetRenderTarget(IDirectDrawSurface7*, DWORD) { return D3D_OK; }
    virtual HRESULT GetRenderTarget(IDirectDrawSurface7** target) = 0;
    virtual HRESULT Clear(DWORD count, void* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) = 0;
    // Unlike render states, matrices cannot be read back through the default body; a caller that
    // needs one later must keep its own copy.
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) { return D3D_OK; }
    virtual HRESULT SetViewport(D3DVIEWPORT7* viewport) = 0;
    // The current matrix stays as it was. A product has to be computed by the caller and passed to
    // SetTransform.
    virtual HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) { return D3D_OK; }
    virtual HRESULT GetViewport(D3DVIEWPORT7* viewport) = 0;
    virtual HRESULT SetMaterial(D3DMATERIAL7* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL7*) { return D3D_OK; }
    virtual HRESULT SetLight(DWORD, void*) { return D3D_OK; }
    virtual HRESULT GetLight(DWORD, void*) { return D3D_OK; }
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    // State blocks record and restore nothing by default. EndStateBlock does not write the handle
    // either, so state changed between capture and apply stays changed.
    virtual HRESULT BeginStateBlock() { return D3D_OK; }
    virtual HRESULT EndStateBlock(DWORD*) { return D3D_OK; }
    virtual HRESULT PreLoad(IDirectDrawSurface7*) { return D3D_OK; }
    // Nothing is drawn from caller memory by default; geometry has to go through the vertex buffer
    // calls below.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE, DWORD, void*, DWORD, DWORD) { return D3D_OK; }
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE, DWORD, void*, DWORD, uint16*, DWORD, DWORD)
    {
        return D3D_OK;
    }
    virtual HRESULT SetClipStatus(void*) { return D3D_OK; }
    virtual HRESULT GetClipStatus(void*) { return D3D_OK; }
    virtual HRESULT DrawPrimitiveStrided(D3DPRIMITIVETYPE, DWORD, void*, DWORD, DWORD) { return D3D_OK; }
    virtual HRESULT DrawIndexedPrimitiveStrided(D3DPRIMITIVETYPE, DWORD, void*, DWORD, uint16*, DWORD, DWORD)
    {
        return D3D_OK;
    }
    // The start and count are in vertices, not bytes: a triangle list with a count of 6 makes two
    // triangles.
    virtual HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD startVertex,
                                    DWORD vertexCount, DWORD flags) = 0;
    // The indices are 16 bits wide, so one call can tell apart at most 65536 vertices.
    virtual HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer,
                                           DWORD startVertex, DWORD vertexCount, uint16* indices,
                                           DWORD indexCount, DWORD flags) = 0;
    // The visibility results are not filled in, so culling by them would act on whatever the array
    // held before.
    virtual HRESULT ComputeSphereVisibility(void*, float*, DWORD, DWORD, DWORD*) { return D3D_OK; }
    virtual HRESULT GetTexture(DWORD, IDirectDrawSurface7**) { return D3D_OK; }
    virtual HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) = 0;
    virtual HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) { return D3D_OK; }
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    // The pass count is left unwritten, so success is no proof that the stage set-up can be drawn.
    virtual HRESULT ValidateDevice(DWORD*) { return D3D_OK; }
    virtual HRESULT ApplyStateBlock(DWORD) { return D3D_OK; }
    virtual HRESULT CaptureStateBlock(DWORD) { return D3D_OK; }
    virtual HRESULT DeleteStateBlock(DWORD) { return D3D_OK; }
    virtual HRESULT CreateStateBlock(DWORD, DWORD*) { return D3D_OK; }
    // No pixels are copied between the two textures.
    virtual HRESULT Load(IDirectDrawSurface7*, void*, IDirectDrawSurface7*, RECT*, DWORD) { return D3D_OK; }
    virtual HRESULT LightEnable(DWORD, int32) { return D3D_OK; }
    virtual HRESULT GetLightEnable(DWORD, int32*) { return D3D_OK; }
    virtual HRESULT SetClipPlane(DWORD, float*) { return D3D_OK; }
    virtual HRESULT GetClipPlane(DWORD, float*) { return D3D_OK; }
    virtual HRESULT GetInfo(DWORD, void*, DWORD) { return D3D_OK; }
};
