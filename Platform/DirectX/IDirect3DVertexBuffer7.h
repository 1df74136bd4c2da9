/*
 * Declares the vertex storage that the device draws from: callers lock it to reach the memory,
 * fill it and unlock it again.
 */
#pragma once
#include "Platform/DirectX/Direct3DTypes.h"
#include "Platform/ZTK/IUnknown.h"

class IDirect3DDevice7;

// A Direct3D 7 vertex buffer.
class IDirect3DVertexBuffer7 : public IUnknown
{
public:
    virtual HRESULT Lock(DWORD flags, void** data, DWORD* size) = 0;
    virtual HRESULT Unlock() = 0;
    // The destination buffer receives no vertices, so a later draw from it uses what it already
    // held.
    virtual HRESULT ProcessVertices(DWORD, DWORD, DWORD, IDirect3DVertexBuffer7*, DWORD, IDirect3DDevice7*,
                                    DWORD)
    {
        return D3D_OK;
    }
    virtual HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* description) = 0;
    virtual HRESULT Optimize(IDirect3DDevice7*, DWORD) { return D3D_OK; }
    virtual HRESULT ProcessVerticesStrided(DWORD, DWORD, DWORD, void*, DWORD, IDirect3DDevice7*, DWORD)
    {
        return D3D_OK;
    }
};
