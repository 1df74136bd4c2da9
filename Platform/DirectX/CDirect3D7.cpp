/*
 * Counts references for the Direct3D object and hands new vertex buffers to the caller.
 */
#include "Platform/DirectX/CDirect3D7.h"

#include "Platform/DirectX/CDirect3DVertexBuffer7.h"

CDirect3D7::CDirect3D7()
{
    // The creator starts with one reference, so a single Release deletes an object nobody else
    // holds.
    AddRef();
}

HRESULT CDirect3D7::QueryInterface(REFIID, void** object)
{
    AddRef();
    *object = static_cast<IDirect3D7*>(this);
    return D3D_OK;
}

ULONG CDirect3D7::AddRef()
{
    return ++mRefCount;
}

ULONG CDirect3D7::Release()
{
    if (--mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return mRefCount;
}

HRESULT CDirect3D7::CreateVertexBuffer(D3DVERTEXBUFFERDESC* description, IDirect3DVertexBuffer7** buffer,
                                       DWORD)
{
    *buffer = new CDirect3DVertexBuffer7(*description);
    return D3D_OK;
}
