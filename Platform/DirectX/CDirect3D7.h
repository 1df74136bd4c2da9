#pragma once
#include "Platform/DirectX/IDirect3D7.h"

// The Direct3D object: it makes vertex buffers; the device comes from the
// display set-up.
class CDirect3D7 : public IDirect3D7
{
public:
    CDirect3D7();
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* description, IDirect3DVertexBuffer7** buffer,
                               DWORD flags) override;

protected:
    ~CDirect3D7() override = default;

private:
    uint32 mRefCount = 0;
};
